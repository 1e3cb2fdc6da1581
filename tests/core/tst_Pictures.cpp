// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <thread>

// Each test builds its own Pictures over a folder, so nothing decoded in one row is seen by
// another.
class TestPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSetLoadsOnce_data();
    void theSetLoadsOnce();
    void missingOrUnreadableGivesNull_data();
    void missingOrUnreadableGivesNull();
    void decodedAheadElsewhere();
};

using Getter = const QPixmap& (Pictures::*)();
// The pointer-to-member type must be registered as a metatype before a QTest column can carry it.
Q_DECLARE_METATYPE(Getter)

void TestPictures::theSetLoadsOnce_data() {
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QSize>("size");
    // Icons are expected at 32 by 32, Vantel128 at 128 by 128 and Tri at 20 by 20.
    QTest::newRow("CurrencyIcon") << &Pictures::CurrencyIcon << QSize(32, 32);
    QTest::newRow("EuroIcon") << &Pictures::EuroIcon << QSize(32, 32);
    QTest::newRow("Vantel128") << &Pictures::Vantel128 << QSize(128, 128);
    QTest::newRow("ClipboardIcon") << &Pictures::ClipboardIcon << QSize(32, 32);
    QTest::newRow("HelpIcon") << &Pictures::HelpIcon << QSize(32, 32);
    QTest::newRow("Preferences") << &Pictures::Preferences << QSize(32, 32);
    QTest::newRow("DownLoad") << &Pictures::DownLoad << QSize(32, 32);
    QTest::newRow("Tri") << &Pictures::Tri << QSize(20, 20);
}

// Every picture of the shipped set is read, at its size, and the same
// picture comes back on every later request.
void TestPictures::theSetLoadsOnce() {
    QFETCH(Getter, getter);
    QFETCH(QSize, size);
    // Pictures reads from the source resources folder that the build passes in.
    Pictures pictures(QStringLiteral(VANTELO_SOURCE_RESOURCES));
    const QPixmap& first = (pictures.*getter)();
    QVERIFY(!first.isNull());
    QCOMPARE(first.size(), size);
    // An equal cacheKey shows that the second call returned the same pixmap data, not a fresh
    // decode.
    QCOMPARE((pictures.*getter)().cacheKey(), first.cacheKey());
}

void TestPictures::missingOrUnreadableGivesNull_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("not a picture\n");
    QTest::newRow("cut short") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
}

void TestPictures::missingOrUnreadableGivesNull() {
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    // An empty content leaves the folder without a Euro.png at all.
    if (!content.isEmpty()) {
        QFile file(folder.filePath(QStringLiteral("Euro.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Pictures pictures(folder.path());
    QVERIFY(pictures.EuroIcon().isNull());
    // Looking the picture up by file name through get() gives null as well.
    QVERIFY(pictures.get(QStringLiteral("Euro.png")).isNull());
}

// Decoded on another thread while the program starts: get() takes those
// pictures and no longer needs their files; the others are read as before.
void TestPictures::decodedAheadElsewhere() {
    QTemporaryDir folder;
    for (const QString& name : {QStringLiteral("Vantel128.png"), QStringLiteral("Euro.png")})
        QVERIFY(QFile::copy(QStringLiteral(VANTELO_SOURCE_RESOURCES "/") + name,
                            folder.filePath(name)));
    // The future handed to expect() is what get() later draws the decoded images from.
    std::promise<QHash<QString, QImage>> ahead;
    Pictures pictures(folder.path());
    // expect() receives the future before any value is set, as it would while start-up decoding is
    // still running.
    pictures.expect(ahead.get_future());
    std::thread elsewhere([&] {
        ahead.set_value(Pictures::decode(folder.path(), {QStringLiteral("Vantel128.png")}, 1.0));
    });
    // Joining makes sure set_value has finished before the file is removed.
    elsewhere.join();
    // With its file gone, Vantel128 can only come from the image decoded ahead.
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("Vantel128.png"))));
    QCOMPARE(pictures.Vantel128().size(), QSize(128, 128));
    // Euro.png was not in the decoded list, so it is still read from its file.
    QCOMPARE(pictures.EuroIcon().size(), QSize(32, 32));
    // Missing when decoded: null, as a missing file is.
    QVERIFY(Pictures::decode(folder.path(), {QStringLiteral("Vantel128.png")}, 1.0)
                .value(QStringLiteral("Vantel128.png"))
                .isNull());
}

// QTEST_MAIN creates the GUI application that QPixmap needs.
QTEST_MAIN(TestPictures)
#include "tst_Pictures.moc"
