// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountCalculator.h"
#include "AmountFormulas.h"
#include "AmountText.h"
#include "ExchangeRate.h"
#include "TestSupport.h"

#include <QList>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <gmpxx.h>

#include <optional>
#include <string>

namespace F = AmountFormulas;

// Lets AmountFormulas::Field be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(AmountFormulas::Field)

namespace {

QString fieldName(F::Field field) {
    // Indexed by the field's value. This relies on the six fields being numbered 0 to 5 in this
    // order, the same order that expectedFigures uses with `source % 3` and `source < 3`.
    static const char* const names[] = {"EuroValue",     "EuroTVA",     "EuroTotal",
                                        "CurrencyValue", "CurrencyTVA", "CurrencyTotal"};
    return QString::fromLatin1(names[field]);
}

const QLocale& french() {
    // Built once and shared, so every call formats with the same French locale.
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

// An independent exact evaluation, in integers only: a decimal is its digits
// over a power of ten, every figure one fraction of integers worked out by
// hand from the formulas, rounded and written here.
struct Decimal {
    // The number without its separator: "1234,5" keeps 12345 here.
    mpz_class digits;
    mpz_class scale; // a power of ten
};

// Works with exact integers, so a scale such as 10^4 for "1.0866" never loses precision.
mpz_class tenTo(size_t places) {
    mpz_class power = 1;
    for (size_t i = 0; i < places; ++i)
        power *= 10;
    return power;
}

// "1234,5" or "1.0866": digits and at most one separator.
Decimal decimalOf(const std::string& text) {
    // Digits after the first separator are counted as decimal places. "1234,5" gives 12345 over
    // 10, "1.0866" gives 10866 over 10000, and ",5" gives 5 over 10.
    std::string digits;
    size_t places = 0;
    bool decimals = false;
    for (char c : text) {
        if (c == ',' || c == '.') {
            decimals = true;
        } else {
            digits += c;
            places += decimals ? 1 : 0;
        }
    }
    // A text with no digits at all, such as ",", gives 0 over its scale and does not try to parse
    // an empty string.
    return {digits.empty() ? mpz_class(0) : mpz_class(digits, 10), tenTo(places)};
}

struct Fraction {
    // Both parts are kept as exact integers and never reduced, so a zero `den` can stand for a
    // figure that has no value.
    mpz_class num;
    mpz_class den;
};

// The display form of num / den (both >= 0): cents rounded half away from
// zero, French separators; empty when den is 0.
QString displayed(const Fraction& f) {
    // A zero denominator, which happens when dividing by a zero VAT rate or exchange rate, shows
    // up as an empty figure, matching the rows that expect "".
    if (f.den == 0)
        return QString();
    // floor(num × 100 / den + 1/2)
    const mpz_class cents = (f.num * 200 + f.den) / (f.den * 2);
    const mpz_class whole = cents / 100;
    const mpz_class rest = cents % 100;
    // A whole part of zero is left out, giving ",50" rather than "0,50", as the field shows it.
    std::string integer = whole == 0 ? std::string() : whole.get_str();
    QString out;
    for (size_t i = 0; i < integer.size(); ++i) {
        // A narrow no-break space goes before each group of three digits counted from the right.
        // For "1234567" that is before index 1 and before index 4: 1 234 567.
        if (i > 0 && (integer.size() - i) % 3 == 0)
            out += QChar(0x202F);
        out += QLatin1Char(integer[i]);
    }
    const std::string cent = rest.get_str();
    // Cents are padded to two digits, so a remainder of 5 shows as ",05".
    return out + u',' + QString::fromStdString(cent.size() < 2 ? "0" + cent : cent);
}

// The five figures from a typed text, as the tax-row factors show them: with
// the rate r = R / S, a row's amounts excluding tax, tax and total are the
// typed amount times (1, R/100S, (100S+R)/100S) from the amount excluding
// tax, (100S/R, 1, (100S+R)/R) from the tax, (100S/(100S+R), R/(100S+R), 1)
// from the total; the other column is that times k (euro source) or over k.
QStringList expectedFigures(F::Field source, const std::string& typed, const std::string& vat,
                            const std::string& exchange) {
    const Decimal x = decimalOf(typed);
    const Decimal r = decimalOf(vat);
    const Decimal k = decimalOf(exchange);
    // With the rate as R over S, 100·S lets every factor stay a ratio of integers. For "5.5", R is
    // 55, S is 10 and 100·S is 1000, so the tax factor R/100S is 0.055.
    const mpz_class hundredS = 100 * r.scale;
    Fraction value;
    Fraction tax;
    Fraction total;
    // The place of the source within its column: amount excluding tax, tax or total.
    const int row = source % 3;
    if (row == 0) {
        value = {1, 1};
        tax = {r.digits, hundredS};
        total = {hundredS + r.digits, hundredS};
    } else if (row == 1) {
        value = {hundredS, r.digits};
        tax = {1, 1};
        total = {hundredS + r.digits, r.digits};
    } else {
        value = {hundredS, hundredS + r.digits};
        tax = {r.digits, hundredS + r.digits};
        total = {1, 1};
    }
    // The first three fields belong to the euro column. A euro source multiplies the other column
    // by k; a currency source divides by it.
    const bool euroSource = source < 3;
    auto own = [&](const Fraction& factor) {
        return Fraction{x.digits * factor.num, x.scale * factor.den};
    };
    auto other = [&](const Fraction& factor) {
        const Fraction f = own(factor);
        if (euroSource)
            return Fraction{f.num * k.digits, f.den * k.scale};
        // A zero factor denominator stays zero: the figure has no value.
        return Fraction{f.num * k.scale, f.den * k.digits};
    };
    // The output holds the source's own column without the source itself (two figures), then all
    // three figures of the other column, in the same order as the expected field names. From a
    // euro amount of 100 at 20 % with k 1.0866, that gives 20,00, 120,00, 108,66, 21,73 and
    // 130,39.
    const Fraction rows[3] = {value, tax, total};
    QStringList figures;
    for (int i = 0; i < 3; ++i) {
        if (i != row)
            figures.append(displayed(own(rows[i])));
    }
    for (int i = 0; i < 3; ++i)
        figures.append(displayed(other(rows[i])));
    return figures;
}

// Every rate of a genuine feed, as its text.
QStringList feedRates() {
    // Pulls each rate attribute out of the stored feed by its text, so the rates are exactly the
    // decimal strings the feed contains.
    const QString xml = QString::fromUtf8(fixture(QStringLiteral("ecb/feed-2024-02-27.xml")));
    QStringList rates;
    const QRegularExpression rate(QStringLiteral("rate='([0-9.]+)'"));
    for (const QRegularExpressionMatch& match : rate.globalMatch(xml))
        rates.append(match.captured(1));
    return rates;
}

// A text of 1 to 12 characters as a user types it: digits, and at most one
// comma anywhere.
std::string randomTyped(QRandomGenerator& random) {
    // bounded(1, 13) gives a length from 1 to 12.
    const int length = random.bounded(1, 13);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>('0' + random.bounded(10));
    // Two draws out of three put a comma over one of the digits, and it may land first or last
    // (",5", "12,"). Otherwise the text is digits only.
    if (random.bounded(3) > 0)
        text[static_cast<size_t>(random.bounded(length))] = ',';
    return text;
}

} // namespace

// The texts show the figures a user sees: each the exact value of its
// formula, rounded once, to the cent, half away from zero.
class TestAmountFormulas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compute_data();
    void compute();
    void matchesAnExactEvaluation();
};

// `written` lists the field names in the order the figures are returned, and `texts` the figures
// with "_" for the group separator. `r` is a VAT percentage and `k` the exchange rate.
void TestAmountFormulas::compute_data() {
    QTest::addColumn<F::Field>("source");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("k");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("worked example")
        << F::EuroNet << QStringLiteral("100") << 20.0 << 1.0866
        << QStringList{"EuroTVA", "EuroTotal", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"20,00", "120,00", "108,66", "21,73", "130,39"};
    QTest::newRow("tax times rate then divided")
        << F::EuroNet << QStringLiteral("30972,45") << 10.0 << 162.93
        << QStringList{"EuroTVA", "EuroTotal", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"3_097,25", "34_069,70", "5_046_341,28", "504_634,13", "5_550_975,41"};
    QTest::newRow("below one") << F::EuroNet << QStringLiteral("0,5") << 20.0 << 1.0866
                               << QStringList{"EuroTVA", "EuroTotal", "CurrencyValue",
                                              "CurrencyTVA", "CurrencyTotal"}
                               << QStringList{",10", ",60", ",54", ",11", ",65"};
    QTest::newRow("tax source") << F::EuroVat << QStringLiteral("20") << 20.0 << 1.0866
                                << QStringList{"EuroValue", "EuroTotal", "CurrencyValue",
                                               "CurrencyTVA", "CurrencyTotal"}
                                << QStringList{"100,00", "120,00", "108,66", "21,73", "130,39"};
    QTest::newRow("total source") << F::EuroTotal << QStringLiteral("120") << 20.0 << 1.0866
                                  << QStringList{"EuroValue", "EuroTVA", "CurrencyValue",
                                                 "CurrencyTVA", "CurrencyTotal"}
                                  << QStringList{"100,00", "20,00", "108,66", "21,73", "130,39"};
    // Each figure is rounded from its own exact value, never from another rounded figure: 100 /
    // 1,2 = 83,333… gives 83,33 and the tax 16,666… gives 16,67.
    QTest::newRow("total of 100") << F::EuroTotal << QStringLiteral("100") << 20.0 << 1.0866
                                  << QStringList{"EuroValue", "EuroTVA", "CurrencyValue",
                                                 "CurrencyTVA", "CurrencyTotal"}
                                  << QStringList{"83,33", "16,67", "90,55", "18,11", "108,66"};
    QTest::newRow("total at 5.5") << F::EuroTotal << QStringLiteral("211") << 5.5 << 1.0866
                                  << QStringList{"EuroValue", "EuroTVA", "CurrencyValue",
                                                 "CurrencyTVA", "CurrencyTotal"}
                                  << QStringList{"200,00", "11,00", "217,32", "11,95", "229,27"};
    QTest::newRow("euro tax from the rate")
        << F::EuroTotal << QStringLiteral("51379,11") << 20.0 << 1.0866
        << QStringList{"EuroValue", "EuroTVA", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"42_815,93", "8_563,19", "46_523,78", "9_304,76", "55_828,54"};
    QTest::newRow("currency tax from the difference")
        << F::EuroTotal << QStringLiteral("73309") << 20.0 << 162.93
        << QStringList{"EuroValue", "EuroTVA", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"61_090,83", "12_218,17", "9_953_529,48", "1_990_705,90", "11_944_235,37"};
    QTest::newRow("currency source")
        << F::CurrencyNet << QStringLiteral("108,66") << 20.0 << 1.0866
        << QStringList{"CurrencyTVA", "CurrencyTotal", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"21,73", "130,39", "100,00", "20,00", "120,00"};
    QTest::newRow("euro total from the currency total")
        << F::CurrencyNet << QStringLiteral("65465,01") << 2.1 << 7.4604
        << QStringList{"CurrencyTVA", "CurrencyTotal", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"1_374,77", "66_839,78", "8_775,00", "184,28", "8_959,28"};
    // From a currency tax of 21,73, the amount excluding tax is exactly 108,65 and the euro amount
    // 108,65 / 1,0866 = 99,990… gives 99,99. These are not the rounded figures of the row that
    // starts from a euro amount of 100.
    QTest::newRow("currency tax source")
        << F::CurrencyVat << QStringLiteral("21,73") << 20.0 << 1.0866
        << QStringList{"CurrencyValue", "CurrencyTotal", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"108,65", "130,38", "99,99", "20,00", "119,99"};
    QTest::newRow("currency tax as the difference")
        << F::CurrencyTotal << QStringLiteral("33633,99") << 20.0 << 25.121
        << QStringList{"CurrencyValue", "CurrencyTVA", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"28_028,33", "5_605,67", "1_115,73", "223,15", "1_338,88"};
    QTest::newRow("currency total source")
        << F::CurrencyTotal << QStringLiteral("130,39") << 20.0 << 1.0866
        << QStringList{"CurrencyValue", "CurrencyTVA", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"108,66", "21,73", "100,00", "20,00", "120,00"};
    // A VAT rate of 0 makes the other figures of the tax row divide by zero, so they are empty.
    // Only the currency tax, 20 × 1,0866 = 21,732, shows as 21,73; the reverse row gives 20 /
    // 1,0866 = 18,41.
    QTest::newRow("VAT rate 0") << F::EuroVat << QStringLiteral("20") << 0.0 << 1.0866
                                << QStringList{"EuroValue", "EuroTotal", "CurrencyValue",
                                               "CurrencyTVA", "CurrencyTotal"}
                                << QStringList{"", "", "", "21,73", ""};
    QTest::newRow("VAT rate 0 from currency")
        << F::CurrencyVat << QStringLiteral("20") << 0.0 << 1.0866
        << QStringList{"CurrencyValue", "CurrencyTotal", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"", "", "", "18,41", ""};
    // A zero exchange rate makes the whole euro column divide by zero, so it is empty, while the
    // currency column is still worked out.
    QTest::newRow("exchange rate 0")
        << F::CurrencyNet << QStringLiteral("100") << 20.0 << 0.0
        << QStringList{"CurrencyTVA", "CurrencyTotal", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{"20,00", "120,00", "", "", ""};
    // A zero amount still shows as ",00" in its own column; over a zero rate the figures are
    // empty, not zero.
    QTest::newRow("nothing over nothing")
        << F::CurrencyTotal << QStringLiteral("0") << 20.0 << 0.0
        << QStringList{"CurrencyValue", "CurrencyTVA", "EuroValue", "EuroTVA", "EuroTotal"}
        << QStringList{",00", ",00", "", "", ""};
    QTest::newRow("largest typed amount")
        << F::EuroNet << QStringLiteral("999999999999") << 20.0 << 162.93
        << QStringList{"EuroTVA", "EuroTotal", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"199_999_999_999,80", "1_199_999_999_998,80", "162_929_999_999_837,07",
                       "32_585_999_999_967,41", "195_515_999_999_804,48"};
    // Exact to the last step: the rounding of a value of the size of these
    // is the only one, so a total that lies just below a half cent is not
    // pushed over it by an earlier rounding.
    QTest::newRow("IDR total just below half a cent")
        << F::EuroNet << QStringLiteral("99101,05") << 5.5 << 19085.29
        << QStringList{"EuroTVA", "EuroTotal", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"5_450,56", "104_551,61", "1_891_372_278,55", "104_025_475,32",
                       "1_995_397_753,87"};
    QTest::newRow("INR total from the tax")
        << F::EuroVat << QStringLiteral("142915,79") << 5.5 << 101.0355
        << QStringList{"EuroValue", "EuroTotal", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{"2_598_468,91", "2_741_384,70", "262_537_605,46", "14_439_568,30",
                       "276_977_173,76"};
    // 0,15 × 10 % is exactly 1,5 cents, which rounds half away from zero to ",02". The total of
    // 0,165 rounds to ",17".
    QTest::newRow("10 % of 0,15 is a half cent")
        << F::EuroNet << QStringLiteral("0,15") << 10.0 << 1.0866
        << QStringList{"EuroTVA", "EuroTotal", "CurrencyValue", "CurrencyTVA", "CurrencyTotal"}
        << QStringList{",02", ",17", ",16", ",02", ",18"};
}

void TestAmountFormulas::compute() {
    QFETCH(F::Field, source);
    QFETCH(QString, typed);
    QFETCH(double, r);
    QFETCH(double, k);
    QFETCH(QStringList, written);
    QFETCH(QStringList, texts);

    // "_" stands for the French digit-group separator.
    QStringList names;
    QStringList shown;
    // AmountCalculator::figures is given the French locale directly, so these figures do not
    // depend on the default locale.
    for (const AmountCalculator::Figure& figure :
         AmountCalculator::figures(source, typed, r, AmountText::exact(k), french())) {
        names.append(fieldName(figure.field));
        shown.append(QString(figure.text).replace(QChar(0x202F), u'_'));
    }
    QCOMPARE(names, written);
    QCOMPARE(shown, texts);
    // The oracle below agrees on the worked examples.
    if (r != 0 && k != 0) {
        // k is written with ten significant digits so rates such as 19085.29 and 101.0355 keep
        // every digit. The default six would be enough for VAT rates such as 5.5.
        QCOMPARE(expectedFigures(source, typed.toStdString(), QByteArray::number(r).toStdString(),
                                 QByteArray::number(k, 'g', 10).toStdString())
                     .join(u'|')
                     .replace(QChar(0x202F), u'_'),
                 texts.join(u'|'));
    }
}

void TestAmountFormulas::matchesAnExactEvaluation() {
    // Random typed amounts, every default VAT rate and 1,75, every rate of a
    // genuine feed, all six sources.
    const QStringList vatRates{"2.1", "5.5", "10", "20", "1.75"};
    const QStringList exchangeRates = feedRates();
    // Guards against a fixture that failed to load or parse, which would otherwise let the loops
    // below pass without checking anything.
    QVERIFY(exchangeRates.size() > 20);
    // A new seed on each run, reported in the failure message, so a failing case can be replayed
    // with the same generator.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    // Sixty amounts for each pair of VAT rate and feed rate, each tried from all six source
    // fields.
    constexpr int kAmountsPerPair = 60;
    for (const QString& vat : vatRates) {
        for (const QString& exchange : exchangeRates) {
            for (int n = 0; n < kAmountsPerPair; ++n) {
                const std::string typed = randomTyped(random);
                for (int s = 0; s < F::kFieldCount; ++s) {
                    const auto source = static_cast<F::Field>(s);
                    const QStringList expected =
                        expectedFigures(source, typed, vat.toStdString(), exchange.toStdString());
                    QStringList shown;
                    for (const AmountCalculator::Figure& figure : AmountCalculator::figures(
                             source, QString::fromStdString(typed), vat.toDouble(),
                             ExchangeRate::fromText(QString(), exchange)->value(), french()))
                        shown.append(figure.text);
                    // The first mismatch stops the test. The message holds everything needed to
                    // repeat that case: seed, typed text, source field and both rates.
                    if (shown != expected) {
                        QFAIL(qPrintable(QStringLiteral("seed %1, %2 typed in %3, VAT %4, rate %5: "
                                                        "%6 instead of %7")
                                             .arg(seed)
                                             .arg(QString::fromStdString(typed), fieldName(source),
                                                  vat, exchange, shown.join(u'|'),
                                                  expected.join(u'|'))));
                    }
                }
            }
        }
    }
}

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAmountFormulas)
#include "tst_AmountFormulas.moc"
