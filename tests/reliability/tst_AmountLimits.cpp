// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountText.h"

#include <QTest>

#include <cmath>
#include <limits>

// The amount reader at the edges of what a double holds.
class AmountLimitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readingExtremes_data();
    void readingExtremes();
};

void AmountLimitsTest::readingExtremes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // With 340 zeros, a digit after them falls below the smallest subnormal double (about 5e-324),
    // and a digit before them lies above the largest (about 1.8e308).
    const QString zeros(340, u'0');
    const double infinity = std::numeric_limits<double>::infinity();

    // The French locale reads the comma as the decimal point. "0," then 340 zeros then 1 is
    // 1e-341, which underflows to 0.
    QTest::newRow("too small, reads as zero") << QStringLiteral("0,") + zeros + u'1' << 0.0;
    QTest::newRow("too small, no leading zero") << u',' + zeros + u'7' << 0.0;
    QTest::newRow("too small and negative") << QStringLiteral("-0,") + zeros + u'1' << -0.0;
    // U+202F, the narrow no-break space, groups the thousands in French.
    QTest::newRow("too small, zeros grouped")
        << QStringLiteral("0\u202f000,") + zeros + u'5' << 0.0;
    // 323 zeros then 5 is exactly 5e-324, the smallest subnormal, which must not be rounded to
    // zero.
    QTest::newRow("smallest double written out")
        << QStringLiteral("0,") + QString(323, u'0') + QStringLiteral("5") << 5e-324;
    // 1 followed by 340 zeros is 1e340, which overflows to infinity.
    QTest::newRow("too large") << u'1' + zeros << infinity;
    QTest::newRow("too large and negative") << QStringLiteral("-1") + zeros << -infinity;
    QTest::newRow("too large, after leading zeros")
        << QStringLiteral("000") + u'9' + zeros + QStringLiteral(",5") << infinity;
    // 18 digits plus 291 zeros make 309 digits, which is 1.7976931348623157e308, the largest
    // finite double.
    QTest::newRow("largest double written out")
        << QStringLiteral("179769313486231570") + QString(291, u'0')
        << std::numeric_limits<double>::max();
}

void AmountLimitsTest::readingExtremes() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const double read = AmountText::read(text, QLocale(QLocale::French, QLocale::France));
    QCOMPARE(read, value);
    // Comparing the values alone would let -0.0 pass for 0.0, so the sign bit is checked
    // separately.
    QCOMPARE(std::signbit(read), std::signbit(value));
}

QTEST_MAIN(AmountLimitsTest)
#include "tst_AmountLimits.moc"
