// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSetLoadsOnce_data();
    void theSetLoadsOnce();
    void missingOrUnreadableGivesNull_data();
    void missingOrUnreadableGivesNull();
};

using Getter = const QPixmap& (Pictures::*)();
Q_DECLARE_METATYPE(Getter)

void TestPictures::theSetLoadsOnce_data() {
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QSize>("size");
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
    Pictures pictures(QStringLiteral(VANTELO_SOURCE_RESOURCES));
    const QPixmap& first = (pictures.*getter)();
    QVERIFY(!first.isNull());
    QCOMPARE(first.size(), size);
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
    if (!content.isEmpty()) {
        QFile file(folder.filePath(QStringLiteral("Euro.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Pictures pictures(folder.path());
    QVERIFY(pictures.EuroIcon().isNull());
    QVERIFY(pictures.get(QStringLiteral("Euro.png")).isNull());
}

QTEST_MAIN(TestPictures)
#include "tst_Pictures.moc"
