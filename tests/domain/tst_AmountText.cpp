// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountText.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The name "C" is sent to QLocale::c() and any other name, such as "fr_FR" or "de_CH", to the
// QLocale constructor, so each row can name its locale as a plain string.
QLocale localeNamed(const QString& name) {
    return name == u"C" ? QLocale::c() : QLocale(name);
}

// French texts are written here with "_" where the locale puts its narrow
// no-break space (U+202F) between digit groups.
QString fr(const char* text) {
    // Every underscore is replaced, so fr("1_234,50") gives 1, U+202F, 234,50; a text that needs a
    // real underscore cannot be written through this helper.
    return QString::fromUtf8(text).replace(u'_', QChar(0x202F));
}

} // namespace

// Data-driven tests: QtTest runs each slot once per row that its paired _data slot adds, and the
// row name is what a failure reports.
class TestAmountText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void format_data();
    void format();
    void read_data();
    void read();
    void readPlain_data();
    void readPlain();
    void reformat_data();
    void reformat();
    void separatorsOfTheLocale();
};

// Each row gives a locale name, a double, a pattern and the exact text expected; the patterns come
// from the AmountText constants, so the rows follow whatever those constants hold.
void TestAmountText::format_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    const QString display = AmountText::kDisplayPattern.toString();
    const QString editing = AmountText::kEditingPattern.toString();
    const QString rate = AmountText::kRatePattern.toString();
    const QString exchange = AmountText::kExchangeRatePattern.toString();
    // Infinity and NaN rows expect an empty string, not a text such as "inf" or "nan".
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // Display form.
    QTest::newRow("fr display zero") << "fr_FR" << 0.0 << display << ",00";
    // The display form drops a lone zero before the separator: 0.5 gives ",50" and zero gives
    // ",00".
    QTest::newRow("fr display below one") << "fr_FR" << 0.5 << display << ",50";
    QTest::newRow("fr display grouped") << "fr_FR" << 1234.5 << display << fr("1_234,50");
    QTest::newRow("fr display no group below 1000") << "fr_FR" << 999.0 << display << "999,00";
    // 0.125 is exact in binary, so this row checks only that an exact half rounds up.
    QTest::newRow("fr display exact half up") << "fr_FR" << 0.125 << display << ",13";
    // Halves as the figures read, whatever side of them their doubles lie.
    QTest::newRow("fr display half whose double is below it")
        << "fr_FR" << 2.675 << display << "2,68";
    QTest::newRow("fr display half whose double is above it")
        << "fr_FR" << 0.005 << display << ",01";
    // The double nearest 1.005 lies just below it, yet ",01" is expected, so rounding goes by the
    // decimal figures the value reads as, not by its binary value.
    QTest::newRow("fr display 1.005") << "fr_FR" << 1.005 << display << "1,01";
    // The value is computed in double arithmetic, as the row name reads, so ",02" holds only if
    // the formatter rounds the 0,015 the product stands for.
    QTest::newRow("fr display 10 % of 0,15") << "fr_FR" << 0.15 * 10 / 100 << display << ",02";
    QTest::newRow("fr display 10 % of 2,15") << "fr_FR" << 2.15 * 10 / 100 << display << ",22";
    // These rows pin the other side: a value short of a half by a few digits, or by 1e-12, still
    // rounds down, so the handling of halves must not take in values merely close to one.
    QTest::newRow("fr display just below half") << "fr_FR" << 1.00499 << display << "1,00";
    QTest::newRow("fr display below half by 1e-12")
        << "fr_FR" << 0.004999999999 << display << ",00";
    // Too many integer digits for 15 significant ones to reach the cents:
    // the digits the double has are kept.
    QTest::newRow("fr display cents of a 14-digit amount")
        << "fr_FR" << 18531000000000.37 << display << fr("18_531_000_000_000,37");
    // 999.995 rounds up into the thousands, so a group separator appears that the integer part 999
    // did not need.
    QTest::newRow("fr display carry into a new group")
        << "fr_FR" << 999.995 << display << fr("1_000,00");
    // Twelve integer digits leave few significant digits for the cents; the ",80" comes out padded
    // with a zero.
    QTest::newRow("fr display more digits than positions")
        << "fr_FR" << 119999999998.8 << display << fr("119_999_999_998,80");
    // Negative halves round away from zero, and the leading zero is dropped after the minus sign
    // too: -0.125 gives "-,13".
    QTest::newRow("fr display negative half away from zero")
        << "fr_FR" << -0.125 << display << "-,13";
    QTest::newRow("fr display rounds to zero") << "fr_FR" << 0.004 << display << ",00";
    QTest::newRow("fr display infinity") << "fr_FR" << inf << display << "";
    QTest::newRow("fr display nan") << "fr_FR" << nan << display << "";
    QTest::newRow("en display grouped") << "en_US" << 1234.5 << display << "1,234.50";
    QTest::newRow("en display below one") << "en_US" << 0.5 << display << ".50";
    QTest::newRow("en display half") << "en_US" << 0.125 << display << ".13";
    QTest::newRow("en display huge")
        << "en_US" << 119999999998.8 << display << "119,999,999,998.80";
    // The C locale groups with a comma in the display form; 1234567.891 rounds down to .89.
    QTest::newRow("C display grouped") << "C" << 1234567.891 << display << "1,234,567.89";
    QTest::newRow("C display zero") << "C" << 0.0 << display << ".00";

    // Editing form.
    QTest::newRow("fr editing ungrouped") << "fr_FR" << 1234.5 << editing << "1234,50";
    QTest::newRow("fr editing zero") << "fr_FR" << 0.0 << editing << ",00";
    QTest::newRow("fr editing below one") << "fr_FR" << 0.5 << editing << ",50";
    QTest::newRow("fr editing huge") << "fr_FR" << 119999999998.8 << editing << "119999999998,80";
    QTest::newRow("en editing ungrouped") << "en_US" << 1234.5 << editing << "1234.50";
    QTest::newRow("C editing half") << "C" << 2.675 << editing << "2.68";

    // Rate form.
    QTest::newRow("fr rate whole") << "fr_FR" << 20.0 << rate << "20,0 %";
    QTest::newRow("fr rate decimal") << "fr_FR" << 5.5 << rate << "5,5 %";
    QTest::newRow("fr rate below one") << "fr_FR" << 0.5 << rate << ",5 %";
    // A second decimal where the rate has one, so that the rate shown is the
    // rate applied.
    QTest::newRow("fr rate two decimals") << "fr_FR" << 1.75 << rate << "1,75 %";
    QTest::newRow("fr rate second decimal after a zero") << "fr_FR" << 1.05 << rate << "1,05 %";
    QTest::newRow("fr rate two decimals below one") << "fr_FR" << 0.15 << rate << ",15 %";
    // At most two decimals and no trailing zero beyond the first: 19.60 shows "19,6 %", while
    // 0.125 below rounds its third decimal to ",13 %".
    QTest::newRow("fr rate trailing zero dropped") << "fr_FR" << 19.60 << rate << "19,6 %";
    QTest::newRow("fr rate third decimal rounded") << "fr_FR" << 0.125 << rate << ",13 %";
    QTest::newRow("en rate two decimals") << "en_US" << 1.75 << rate << "1.75 %";
    QTest::newRow("fr rate hundreds") << "fr_FR" << 125.0 << rate << "125,0 %";
    QTest::newRow("en rate decimal") << "en_US" << 2.1 << rate << "2.1 %";
    QTest::newRow("C rate below one") << "C" << 0.5 << rate << ".5 %";

    // Exchange-rate form.
    QTest::newRow("fr exchange four decimals") << "fr_FR" << 1.0866 << exchange << "1,0866";
    QTest::newRow("fr exchange grouped, padded")
        << "fr_FR" << 17234.56 << exchange << fr("17_234,5600");
    QTest::newRow("fr exchange below one") << "fr_FR" << 0.85905 << exchange << ",8591";
    QTest::newRow("fr exchange millions")
        << "fr_FR" << 1234567.89 << exchange << fr("1_234_567,8900");
    QTest::newRow("en exchange grouped") << "en_US" << 17234.56 << exchange << "17,234.5600";
    QTest::newRow("C exchange below one") << "C" << 0.5 << exchange << ".5000";
}

// The comparison is on exact strings, so a plain space where the locale puts U+202F fails the row.
void TestAmountText::format() {
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    QCOMPARE(AmountText::format(value, pattern, localeNamed(locale)), expected);
}

// Each row gives a locale, a text, and the value read from its leading number; 0 stands for no
// number at all, empty text included.
void TestAmountText::read_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("fr grouped with the locale's separator") << "fr_FR" << fr("1_234,50") << 1234.5;
    QTest::newRow("fr grouped with a typed space") << "fr_FR"
                                                   << "1 234,50" << 1234.5;
    QTest::newRow("fr grouped with a no-break space")
        << "fr_FR" << QString::fromUtf8("1\u00A0234,5") << 1234.5;
    QTest::newRow("fr huge") << "fr_FR" << fr("119_999_999_998,80") << 119999999998.8;
    QTest::newRow("fr ungrouped") << "fr_FR"
                                  << "1234,5" << 1234.5;
    QTest::newRow("fr decimals only") << "fr_FR"
                                      << ",5" << 0.5;
    QTest::newRow("fr zero form") << "fr_FR"
                                  << ",00" << 0.0;
    QTest::newRow("fr empty") << "fr_FR"
                              << "" << 0.0;
    QTest::newRow("fr separator alone") << "fr_FR"
                                        << "," << 0.0;
    QTest::newRow("fr not a number") << "fr_FR"
                                     << "abc" << 0.0;
    QTest::newRow("fr letter first") << "fr_FR"
                                     << "x125" << 0.0;
    // A space is accepted between digit groups but not before the first digit, so " 5" reads as 0.
    QTest::newRow("fr leading space is not a number") << "fr_FR"
                                                      << " 5" << 0.0;
    QTest::newRow("fr leading number") << "fr_FR"
                                       << "125x" << 125.0;
    QTest::newRow("fr zero then letter") << "fr_FR"
                                         << "0x" << 0.0;
    // Reading stops at the first character that cannot continue the number: a second separator, a
    // letter, or in French a full stop, so "1.5" reads as 1.
    QTest::newRow("fr second separator ends the number") << "fr_FR"
                                                         << "12,5,3" << 12.5;
    QTest::newRow("fr full stop is not the separator") << "fr_FR"
                                                       << "1.5" << 1.0;
    QTest::newRow("fr letter inside") << "fr_FR"
                                      << "1x25" << 1.0;
    QTest::newRow("en grouped") << "en_US"
                                << "1,234.50" << 1234.5;
    QTest::newRow("en decimals only") << "en_US"
                                      << ".5" << 0.5;
    // In en_US a comma is taken as grouping wherever it stands, with no check of group size, so
    // "1,5" reads as 15; a leading comma, below, gives 0.
    QTest::newRow("en comma is grouping") << "en_US"
                                          << "1,5" << 15.0;
    QTest::newRow("en leading comma is not a number") << "en_US"
                                                      << ",5" << 0.0;
    QTest::newRow("en leading number") << "en_US"
                                       << "125x" << 125.0;
    QTest::newRow("en empty") << "en_US"
                              << "" << 0.0;
    // The C locale reads a number with or without its comma grouping.
    QTest::newRow("C decimal") << "C"
                               << "1234.5" << 1234.5;
    QTest::newRow("C grouped") << "C"
                               << "1,234.5" << 1234.5;
    QTest::newRow("C not a number") << "C"
                                    << "%" << 0.0;
}

void TestAmountText::read() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);

    QCOMPARE(AmountText::read(text, localeNamed(locale)), expected);
}

// readPlain always takes a full stop as the separator and no grouping, so a comma ends the number:
// "1,0866" reads as 1.
void TestAmountText::readPlain_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("rate") << "1.0866" << 1.0866;
    QTest::newRow("large rate") << "17234.56" << 17234.56;
    QTest::newRow("whole") << "160" << 160.0;
    QTest::newRow("comma ends the number") << "1,0866" << 1.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("not a number") << "N/A" << 0.0;
    QTest::newRow("leading number") << "1.5abc" << 1.5;
}

void TestAmountText::readPlain() {
    QFETCH(QString, text);
    QFETCH(double, expected);

    // The plain reader ignores the user's locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const double value = AmountText::readPlain(text);
    // Restored before QCOMPARE, which returns from the slot on failure, so a failing row never
    // leaves the French default in place for the rows after it.
    QLocale::setDefault(saved);
    QCOMPARE(value, expected);
}

// reformat reads the text as the decimal it shows and writes it back in the pattern;
// "2,67499999999999999" has the same nearest double as 2.675, which format shows as 2,68, so the
// expected 2,67 shows the digits were not passed through a double.
void TestAmountText::reformat_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    const QString display = AmountText::kDisplayPattern.toString();
    const QString editing = AmountText::kEditingPattern.toString();
    // A text is read as the decimal it shows, digit for digit, however long.
    QTest::newRow("fr typed half") << "fr_FR"
                                   << "2,675" << display << "2,68";
    QTest::newRow("fr just below a half") << "fr_FR"
                                          << "2,67499999999999999" << display << "2,67";
    QTest::newRow("fr more digits than a double holds")
        << "fr_FR" << fr("195_515_999_999_804,48") << editing << "195515999999804,48";
    QTest::newRow("fr twenty digits")
        << "fr_FR"
        << "123456789012345678,91" << display << fr("123_456_789_012_345_678,91");
    QTest::newRow("fr leading number only") << "fr_FR"
                                            << "125x" << display << "125,00";
    QTest::newRow("fr empty") << "fr_FR"
                              << "" << display << ",00";
    // Grouping is dropped by the editing pattern and the typed half rounds up: 1,234.565 becomes
    // 1234.57.
    QTest::newRow("en grouped") << "en_US"
                                << "1,234.565" << editing << "1234.57";
}

void TestAmountText::reformat() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    QCOMPARE(AmountText::reformat(text, pattern, localeNamed(locale)), expected);
}

// Round trip from the display form through read for four locales; the expected value is rounded
// from the original double, so the check ties what read returns to the value written, not to the
// text itself.
void TestAmountText::separatorsOfTheLocale() {
    // What is written reads back as the rounded value, in every locale.
    for (const char* name : {"fr_FR", "en_US", "C", "de_CH"}) {
        const QLocale locale = localeNamed(QString::fromLatin1(name));
        for (double value : {0.0, 0.5, 1234.5, 119999999998.8, 999.995}) {
            const QString text = AmountText::displayForm(value, locale);
            QCOMPARE(AmountText::read(text, locale), std::round(value * 100) / 100);
        }
    }
}

// Runs the slots under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestAmountText)
#include "tst_AmountText.moc"
