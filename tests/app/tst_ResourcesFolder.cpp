// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourcesFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Trees laid out in a scratch folder: bin/ holds the executable, and the
// folders named in a row exist, those marked with "+" holding the currency list.
class TestResourcesFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choosesTheFirstFolderHoldingTheList_data();
    void choosesTheFirstFolderHoldingTheList();
};

// Each row lists folders relative to the scratch root, "+" marking those given the list file;
// `expected` is the folder, relative to the root, that findResourcesFolder must return, and
// `asksDataFolders` tells whether the data-folder callback must have run.
void TestResourcesFolder::choosesTheFirstFolderHoldingTheList_data() {
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("asksDataFolders");

    // From bin, "../share/vantelo" resolves to share/vantelo, so this row finds the list in the
    // installed place without asking the system's folders.
    QTest::newRow("installed prefix") << QStringList{QStringLiteral("+share/vantelo")}
                                      << QStringLiteral("share/vantelo") << false;
    QTest::newRow("installed before the build tree's")
        << QStringList{QStringLiteral("+share/vantelo"), QStringLiteral("+Resources"),
                       QStringLiteral("+data1/vantelo")}
        << QStringLiteral("share/vantelo") << false;
    QTest::newRow("build tree") << QStringList{QStringLiteral("+Resources"),
                                               QStringLiteral("+data1/vantelo")}
                                << QStringLiteral("Resources") << false;
    QTest::newRow("a folder without the list is passed over")
        << QStringList{QStringLiteral("share/vantelo"), QStringLiteral("+Resources")}
        << QStringLiteral("Resources") << false;
    // Neither share/vantelo nor Resources holds the list, so the callback runs; the expectations
    // show vantelo is looked for under each folder it returns, data1/vantelo is passed over, and
    // data2/vantelo wins although data3/vantelo holds the list too.
    QTest::newRow("system data folders, in their order")
        << QStringList{QStringLiteral("Resources"), QStringLiteral("data1/vantelo"),
                       QStringLiteral("+data2/vantelo"), QStringLiteral("+data3/vantelo")}
        << QStringLiteral("data2/vantelo") << true;
    // share/vantelo is not even created here: with the list nowhere, the installed place is still
    // the answer.
    QTest::newRow("none: the installed place")
        << QStringList{QStringLiteral("Resources"), QStringLiteral("data1/vantelo")}
        << QStringLiteral("share/vantelo") << true;
}

void TestResourcesFolder::choosesTheFirstFolderHoldingTheList() {
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QFETCH(bool, asksDataFolders);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir tree(root.path());
    QVERIFY(tree.mkpath(QStringLiteral("bin")));
    // Each folder is copied out of the row so the leading "+" can be stripped before the path is
    // made.
    for (QString folder : folders) {
        const bool holdsList = folder.startsWith(QLatin1Char('+'));
        if (holdsList)
            folder.remove(0, 1);
        QVERIFY(tree.mkpath(folder));
        if (holdsList) {
            // Nothing is written, so an empty file is enough for these rows to count a folder as
            // holding the list.
            QFile list(tree.filePath(folder + QStringLiteral("/Noms_monnaies.txt")));
            QVERIFY(list.open(QIODevice::WriteOnly));
        }
    }

    bool asked = false;
    // The executable's folder, the installed folder relative to it, and a callback that records
    // being called before handing back three data folders in a fixed order.
    const QString found = findResourcesFolder(
        tree.filePath(QStringLiteral("bin")), QStringLiteral("../share/vantelo"), [&] {
            asked = true;
            return QStringList{tree.filePath(QStringLiteral("data1")),
                               tree.filePath(QStringLiteral("data2")),
                               tree.filePath(QStringLiteral("data3"))};
        });
    // Both sides are full paths under the scratch root, so a folder of the same name elsewhere
    // would not match.
    QCOMPARE(found, tree.filePath(expected));
    // The system's folders are looked up only when the program's own are not there.
    QCOMPARE(asked, asksDataFolders);
}

QTEST_GUILESS_MAIN(TestResourcesFolder)
#include "tst_ResourcesFolder.moc"
