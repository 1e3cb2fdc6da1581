/*
 * Checks AmountFormulas::compute, which turns one typed amount into the five other tax and
 * currency fields, against a single data table shared by two tests. Each row gives the field typed
 * in, the amount x, the VAT rate r in percent and the exchange rate k, then the five other fields
 * in the order compute returns them and their French display texts. compute checks that order and
 * the texts through AmountText::displayForm. valuesAsWritten reruns the same rows and compares
 * each value bit for bit with asWritten, which spells out the formulas in a fixed order of
 * operations.
 */
#include "AmountFormulas.h"
#include "AmountText.h"

#include <QList>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include <bit>
#include <cmath>

namespace F = AmountFormulas;

// Registers Field with the meta-type system so that addColumn<F::Field> and QFETCH can carry it in
// the data table.
Q_DECLARE_METATYPE(AmountFormulas::Field)

namespace {

QString fieldName(F::Field field) {
    // Indexed by the enum's numeric value, so this order must match the order of the Field
    // enumerators.
    static const char* const names[] = {"EuroValue",     "EuroTVA",     "EuroTotal",
                                        "CurrencyValue", "CurrencyTVA", "CurrencyTotal"};
    return QString::fromLatin1(names[field]);
}

} // namespace

namespace {

// The formulas as the computation's table writes them, left to right.
QList<double> asWritten(F::Field source, double x, double r, double k) {
    // Each case returns the five other fields in the same order as the "written" column of the
    // matching rows. With EuroValue, x = 100, r = 20 and k = 1.0866, this gives 20, 120, 108.66,
    // 21.732 and 130.392.
    switch (source) {
    case F::EuroValue: {
        const double t = x * r / 100;
        return {t, x + t, x * k, k * t, (x + t) * k};
    }
    case F::EuroTVA: {
        const double h = 100 * x / r;
        return {h, x + h, k * h, x * k, (x + h) * k};
    }
    // The euro tax comes from the rate (r / 100 * h), while the currency tax is the difference (x
    // - h) * k; the two "from the rate" and "from the difference" rows pin down exactly this mix.
    case F::EuroTotal: {
        const double h = x / (1 + 0.01 * r);
        return {h, r / 100 * h, k * h, (x - h) * k, x * k};
    }
    case F::CurrencyValue: {
        const double t = x * r / 100;
        return {t, x + t, x / k, t / k, (x + t) / k};
    }
    case F::CurrencyTVA: {
        const double h = 100 * x / r;
        return {h, x + h, h / k, x / k, (x + h) / k};
    }
    // Unlike EuroTotal, the euro-side tax here is the difference x - h and the currency tax comes
    // from the rate.
    case F::CurrencyTotal: {
        const double h = x / (1 + 0.01 * r);
        return {h, x - h, h / k, r / 100 * h / k, x / k};
    }
    }
    // Not reached for any valid Field; it only keeps every path of the function returning a value.
    return {};
}

} // namespace

// The texts show the figures a user sees; the values themselves are compared
// bit for bit with the formulas as written, so that another order of the same
// operations (x * (r / 100), the tax as a difference instead of from the
// rate, (x + t) / k split in two) is caught even where it shows the same cent.
class TestAmountFormulas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fills the table that both tests read; valuesAsWritten_data calls it, so a row added here is
    // checked both ways.
    void compute_data();
    void compute();
    void valuesAsWritten_data() { compute_data(); }
    void valuesAsWritten();
};

void TestAmountFormulas::compute_data() {
    QTest::addColumn<F::Field>("source");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("k");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("texts");

    // 21.732 and 130.392 show as "21,73" and "130,39": the texts are rounded to the cent, while
    // valuesAsWritten still sees the full doubles.
    QTest::newRow("worked example")
        << F::EuroValue << 100.0 << 20.0 << 1.0866
        << QStringList{"EuroTVA", "EuroTotal", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"20,00", "120,00", "108,66", "21,73", "130,39"};
    QTest::newRow("tax times rate then divided")
        << F::EuroValue << 30972.45 << 10.0 << 162.93
        << QStringList{"EuroTVA", "EuroTotal", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"3_097,25", "34_069,70", "5_046_341,28", "504_634,13", "5_550_975,41"};
    // Amounts below one show with no leading zero, as ",10".
    QTest::newRow("below one") << F::EuroValue << 0.5 << 20.0 << 1.0866
                               << QStringList{"EuroTVA", "EuroTotal", "CurrencyValue",
                                              "CurrencyTVA", "CurrencyTotal"}
                               << QStringList{",10", ",60", ",54", ",11", ",65"};
    QTest::newRow("tax source") << F::EuroTVA << 20.0 << 20.0 << 1.0866
                                << QStringList{"EuroValue", "EuroTotal", "CurrencyValue",
                                               "CurrencyTVA", "CurrencyTotal"}
                                << QStringList{"100,00", "120,00", "108,66", "21,73", "130,39"};
    QTest::newRow("total source") << F::EuroTotal << 120.0 << 20.0 << 1.0866
                                  << QStringList{"EuroValue", "EuroTVA", "CurrencyValue",
                                                 "CurrencyTVA", "CurrencyTotal"}
                                  << QStringList{"100,00", "20,00", "108,66", "21,73", "130,39"};
    QTest::newRow("total of 100") << F::EuroTotal << 100.0 << 20.0 << 1.0866
                                  << QStringList{"EuroValue", "EuroTVA", "CurrencyValue",
                                                 "CurrencyTVA", "CurrencyTotal"}
                                  << QStringList{"83,33", "16,67", "90,55", "18,11", "108,66"};
    QTest::newRow("total at 5.5") << F::EuroTotal << 211.0 << 5.5 << 1.0866
                                  << QStringList{"EuroValue", "EuroTVA", "CurrencyValue",
                                                 "CurrencyTVA", "CurrencyTotal"}
                                  << QStringList{"200,00", "11,00", "217,32", "11,95", "229,27"};
    QTest::newRow("euro tax from the rate")
        << F::EuroTotal << 51379.11 << 20.0 << 1.0866
        << QStringList{"EuroValue", "EuroTVA", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"42_815,93", "8_563,19", "46_523,78", "9_304,76", "55_828,54"};
    QTest::newRow("currency tax from the difference")
        << F::EuroTotal << 73309.0 << 20.0 << 162.93
        << QStringList{"EuroValue", "EuroTVA", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"61_090,83", "12_218,17", "9_953_529,48", "1_990_705,90", "11_944_235,37"};
    QTest::newRow("currency source")
        << F::CurrencyValue << 108.66 << 20.0 << 1.0866
        << QStringList{"CurrencyTVA", "CurrencyTotal", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"21,73", "130,39", "100,00", "20,00", "120,00"};
    QTest::newRow("euro total from the currency total")
        << F::CurrencyValue << 65465.01 << 2.1 << 7.4604
        << QStringList{"CurrencyTVA", "CurrencyTotal", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"1_374,77", "66_839,78", "8_775,00", "184,28", "8_959,28"};
    // Going back from a rounded currency tax does not recover 100: h = 108.65 and 130.38 / 1.0866
    // gives "119,99".
    QTest::newRow("currency tax source")
        << F::CurrencyTVA << 21.73 << 20.0 << 1.0866
        << QStringList{"CurrencyValue", "CurrencyTotal", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"108,65", "130,38", "99,99", "20,00", "119,99"};
    QTest::newRow("currency tax as the difference")
        << F::CurrencyTotal << 33633.99 << 20.0 << 25.121
        << QStringList{"CurrencyValue", "CurrencyTVA", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"28_028,33", "5_605,67", "1_115,73", "223,15", "1_338,88"};
    QTest::newRow("currency total source")
        << F::CurrencyTotal << 130.39 << 20.0 << 1.0866
        << QStringList{"CurrencyValue", "CurrencyTVA", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"108,66", "21,73", "100,00", "20,00", "120,00"};
    // With r = 0, h = 100 * 20 / 0 is infinite, and so is every field built from it; those show as
    // empty text. Only x * k = 21.732 stays finite.
    QTest::newRow("VAT rate 0") << F::EuroTVA << 20.0 << 0.0 << 1.0866
                                << QStringList{"EuroValue", "EuroTotal", "CurrencyValue",
                                               "CurrencyTVA", "CurrencyTotal"}
                                << QStringList{"", "", "", "21,73", ""};
    QTest::newRow("VAT rate 0 from currency")
        << F::CurrencyTVA << 20.0 << 0.0 << 1.0866
        << QStringList{"CurrencyValue", "CurrencyTotal", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"", "", "", "18,41", ""};
    QTest::newRow("exchange rate 0")
        << F::CurrencyValue << 100.0 << 20.0 << 0.0
        << QStringList{"CurrencyTVA", "CurrencyTotal", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"20,00", "120,00", "", "", ""};
    // Here h = 0 / 1.2 = 0, so the currency fields show ",00", while every division by k = 0 gives
    // 0 / 0, a not-a-number that shows as empty.
    QTest::newRow("nothing over nothing")
        << F::CurrencyTotal << 0.0 << 20.0 << 0.0
        << QStringList{"CurrencyValue", "CurrencyTVA", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{",00", ",00", "", "", ""};
    // Amounts near a trillion still carry their cent digits in a double, so this row checks the
    // grouping and the rounding at the top of the range.
    QTest::newRow("largest typed amount")
        << F::EuroValue << 999999999999.0 << 20.0 << 162.93
        << QStringList{"EuroTVA", "EuroTotal", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"199_999_999_999,80", "1_199_999_999_998,80", "162_929_999_999_837,06",
                       "32_585_999_999_967,41", "195_515_999_999_804,50"};
}

void TestAmountFormulas::compute() {
    QFETCH(F::Field, source);
    QFETCH(double, x);
    QFETCH(double, r);
    QFETCH(double, k);
    QFETCH(QStringList, written);
    QFETCH(QStringList, texts);

    // "_" stands for the French digit-group separator.
    const QLocale french(QLocale::French, QLocale::France);
    QStringList names;
    QStringList shown;
    // The order of compute's outputs is part of what is checked: names must match "written"
    // position by position.
    for (const F::Output& output : F::compute(source, x, r, k)) {
        names.append(fieldName(output.field));
        // Assumes displayForm groups digits with U+202F (narrow no-break space); any other
        // separator leaves it in place and the "_" texts no longer match.
        shown.append(AmountText::displayForm(output.value, french).replace(QChar(0x202F), u'_'));
    }
    QCOMPARE(names, written);
    QCOMPARE(shown, texts);
}

// Rebuilds each expected value from the same row, so no figures are typed in twice. It depends on
// asWritten giving the fields in compute's output order.
void TestAmountFormulas::valuesAsWritten() {
    QFETCH(F::Field, source);
    QFETCH(double, x);
    QFETCH(double, r);
    QFETCH(double, k);
    const QList<double> expected = asWritten(source, x, r, k);
    const auto outputs = F::compute(source, x, r, k);
    // Sizes are compared first, so the loop below never indexes past the end of either list; the
    // cast makes both sides the same type for QCOMPARE.
    QCOMPARE(qsizetype(outputs.size()), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const double value = outputs[size_t(i)].value;
        // Bit for bit (not within a tolerance); both not-a-numbers count as equal.
        QVERIFY2(std::bit_cast<quint64>(value) == std::bit_cast<quint64>(expected[i]) ||
                     (std::isnan(value) && std::isnan(expected[i])),
                 qPrintable(QStringLiteral("output %1: %2 instead of %3")
                                .arg(i)
                                .arg(value, 0, 'g', 17)
                                .arg(expected[i], 0, 'g', 17)));
    }
}

// No GUI is needed here, so the test runs under a core application.
QTEST_GUILESS_MAIN(TestAmountFormulas)
#include "tst_amountformulas.moc"
