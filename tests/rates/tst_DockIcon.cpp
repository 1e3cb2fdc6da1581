// SPDX-License-Identifier: GPL-3.0-or-later
#include "DockIcon.h"
#include "RatesDateView.h"

#include <QTest>

class DockIconTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dotOnTheIcon_data();
    void dotOnTheIcon();
};

void DockIconTest::dotOnTheIcon_data() {
    QTest::addColumn<QColor>("colour");
    QTest::newRow("green") << RatesDateView::kGreen;
    QTest::newRow("red") << RatesDateView::kRed;
}

void DockIconTest::dotOnTheIcon() {
    QFETCH(QColor, colour);
    QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::white);

    // The test checks that withDot returns a new image and leaves `icon` unchanged.
    const QImage dotted = DockIcon::withDot(icon, colour);

    QCOMPARE(dotted.size(), icon.size());
    // The circle (360, 360, 150 × 150 of 512) covers 90..127 of 128, centre
    // at about 108.
    QCOMPARE(dotted.pixelColor(108, 108), colour);
    // The point (95, 108) is 13.75 from the centre at 108.75, within the radius of 18.75, so it
    // takes the colour.
    QCOMPARE(dotted.pixelColor(95, 108), colour);
    QCOMPARE(dotted.pixelColor(80, 108), QColor(Qt::white));
    // The corner point (92, 92) is about 23.7 from the centre, past the radius of 18.75, so it
    // stays white though inside the dot's bounding square.
    QCOMPARE(dotted.pixelColor(92, 92), QColor(Qt::white)); // corner of the square
    QCOMPARE(icon.pixelColor(108, 108), QColor(Qt::white)); // the original is left alone
}

// QTEST_GUILESS_MAIN runs under QCoreApplication, enough for painting on a QImage.
QTEST_GUILESS_MAIN(DockIconTest)
#include "tst_DockIcon.moc"
