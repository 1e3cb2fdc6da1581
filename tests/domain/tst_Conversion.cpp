// SPDX-License-Identifier: GPL-3.0-or-later
#include "Conversion.h"
#include "ConversionModel.h"
#include "DayRates.h"
#include "ExchangeRate.h"
#include "RatesInUse.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <gmpxx.h>

#include <functional>
#include <memory>
#include <string>

namespace F = AmountFormulas;

// Declared as a metatype so that AmountFormulas::Field can be a QTest column type and taken back
// by QFETCH.
Q_DECLARE_METATYPE(AmountFormulas::Field)

namespace {

// "-2.675" as the exact fraction -2675/1000, read here digit by digit so that
// the expectations do not go through the program's own reader.
mpq_class decimal(const QString& text) {
    // digits collects every character except the point, sign included, and places counts those
    // after the point; the text must hold only digits, an optional leading minus and at most one
    // point, or the mpz_class constructor throws.
    std::string digits;
    int places = 0;
    bool point = false;
    for (QChar c : text) {
        if (c == u'.') {
            point = true;
            continue;
        }
        // The cast keeps only the low byte of each code unit, which is enough for the ASCII digits
        // and minus sign these texts use.
        digits += static_cast<char>(c.unicode());
        if (point)
            ++places;
    }
    // scale reaches 10 to the power places: "-2.675" gives digits "-2675", places 3 and scale
    // 1000.
    mpz_class scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    // mpz_class parses the sign itself, so a negative text gives a negative numerator over a
    // positive scale.
    mpq_class value(mpz_class(digits, 10), scale);
    // A quotient built from a numerator and a denominator is not reduced on its own; canonicalize
    // turns 2675/1000 into 107/40 and "2.50" into 5/2, so equal amounts compare equal.
    value.canonicalize();
    return value;
}

ExchangeRate rate(const char* code, const char* text) {
    // The result of fromText is dereferenced unchecked, so each code and text passed here must be
    // one fromText accepts.
    return *ExchangeRate::fromText(QString::fromLatin1(code), QString::fromLatin1(text));
}

// Sunday falls between the two publications and has none of its own; it serves as a date asked
// that Friday's rates answer.
const QDate kFriday(2025, 11, 7);
const QDate kSunday(2025, 11, 9);
const QDate kMonday(2025, 11, 10);

// Friday's and Monday's publications: Monday has another USD and no JPY.
const DayRates kFridayRates{kFriday, {rate("USD", "1.1770"), rate("JPY", "177.03")}};
// GBP is published only on Monday, so choosing it against Friday's rates leaves the model with no
// conversion.
const DayRates kMondayRates{kMonday, {rate("USD", "1.1560"), rate("GBP", "0.87995")}};

using Step = std::function<void(RatesInUse&, ConversionModel&)>;

} // namespace

// Checks the exact figures a Conversion derives in cents, the inputs it keeps, its equality, and
// when ConversionModel emits changed as its inputs and its rates move.
class TestConversion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cents_data();
    void cents();
    void keepsWhatMakesIt();
    void equality_data();
    void equality();
    void modelSignals_data();
    void modelSignals();
    void modelWithoutItsRates();
};

// The amount, the VAT rate and the exchange rate are given as decimal texts and read exactly
// through decimal(), so no expectation passes through a double. The six cents follow the order of
// the fields: euro net, euro VAT, euro total, then the same three in the currency, each currency
// figure being the euro one times the rate.
void TestConversion::cents_data() {
    QTest::addColumn<F::Field>("field");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("rate");
    // The six figures in cents, in the order of the fields; "" for none.
    QTest::addColumn<QStringList>("cents");

    // Worked out by hand: 10 % of 0,15 is 0,015 exactly, which shows 0,02
    // (the double nearest 0.015 lies below it, and would show 0,01).
    QTest::newRow("10 % of 0,15") << F::EuroNet << "0.15"
                                  << "10"
                                  << "1" << QStringList{"15", "2", "17", "15", "2", "17"};
    // With VAT at 0 and the rate at 1, every net and total equals the typed amount and every VAT
    // figure is 0, so the row isolates the rounding of 2,675 to 268 cents.
    QTest::newRow("2,675 shows 2,68") << F::EuroNet << "2.675"
                                      << "0"
                                      << "1" << QStringList{"268", "0", "268", "268", "0", "268"};
    QTest::newRow("1,005 shows 1,01") << F::CurrencyNet << "1.005"
                                      << "0"
                                      << "1" << QStringList{"101", "0", "101", "101", "0", "101"};
    QTest::newRow("half away from zero below zero")
        << F::EuroNet << "-2.675"
        << "0"
        << "1" << QStringList{"-268", "0", "-268", "-268", "0", "-268"};
    // 5,885 + 1,177 = 7,062: each figure rounded once, so 5,89 + 1,18 beside
    // a total of 7,06.
    QTest::newRow("5 € excluding VAT, USD at 1.1770")
        << F::EuroNet << "5"
        << "20"
        << "1.1770" << QStringList{"500", "100", "600", "589", "118", "706"};
    // 100/1.2 = 83.333…, 16.666…; × 1.177: 98.083…, 19.616…
    QTest::newRow("typed: euro total")
        << F::EuroTotal << "100"
        << "20"
        << "1.1770" << QStringList{"8333", "1667", "10000", "9808", "1962", "11770"};
    // 20 of VAT at 20 % makes the net 100 and the total 120; at 1.1770 these are 117,70, 23,54 and
    // 141,24 in the currency. The currency-net row below types 117.70 and comes back to the same
    // six figures.
    QTest::newRow("typed: euro VAT")
        << F::EuroVat << "20"
        << "20"
        << "1.1770" << QStringList{"10000", "2000", "12000", "11770", "2354", "14124"};
    QTest::newRow("typed: currency net")
        << F::CurrencyNet << "117.70"
        << "20"
        << "1.1770" << QStringList{"10000", "2000", "12000", "11770", "2354", "14124"};
    // 10/0.055 = 181.8181…; / 2: 90.9090…
    QTest::newRow("typed: currency VAT at 5,5 %")
        << F::CurrencyVat << "10"
        << "5.5"
        << "2" << QStringList{"9091", "500", "9591", "18182", "1000", "19182"};
    // 1/1.2 = 0.8333…, 0.1666…; / 3: 0.2777…, 0.0555…, 0.3333…
    QTest::newRow("typed: currency total")
        << F::CurrencyTotal << "1"
        << "20"
        << "3" << QStringList{"28", "6", "33", "83", "17", "100"};
    // A VAT rate of zero: the figures got by dividing by it have no value.
    QTest::newRow("zero VAT rate, typed: euro VAT")
        << F::EuroVat << "5"
        << "0"
        << "1.1770" << QStringList{"", "500", "", "", "589", ""};
    // With a zero VAT rate, 5.885 of currency VAT at 1.1770 gives 5 of euro VAT, while both nets
    // and both totals have no value.
    QTest::newRow("zero VAT rate, typed: currency VAT")
        << F::CurrencyVat << "5.885"
        << "0"
        << "1.1770" << QStringList{"", "500", "", "", "589", ""};
    // A total at -100 % divides by 1 + r/100 = 0.
    QTest::newRow("-100 %, typed: euro total") << F::EuroTotal << "1"
                                               << "-100"
                                               << "2" << QStringList{"", "", "100", "", "", "200"};
    // Beyond a double's 15 to 17 digits: the cents of every figure stay exact.
    QTest::newRow("beyond a double's digits")
        << F::EuroNet << "12345678901234.57"
        << "20"
        << "1.1" << QStringList{"1234567890123457", "246913578024691", "1481481468148148",
                                "1358024679135803", "271604935827161", "1629629614962963"};
}

// The conversion is built with no date asked and LatestRates, the pairing the model rows also
// expect when no date is asked.
void TestConversion::cents() {
    QFETCH(F::Field, field);
    QFETCH(QString, amount);
    QFETCH(QString, vat);
    QFETCH(QString, rate);
    QFETCH(QStringList, cents);

    const ExchangeRate k = *ExchangeRate::fromText(QStringLiteral("USD"), rate);
    const Conversion conversion(field, decimal(amount), decimal(vat), k, kFriday, QDate(),
                                PublicationRule::LatestRates);
    // The typed field's figure is the typed amount itself, exact and not rounded to cents.
    QCOMPARE(conversion.figure(field), std::optional<mpq_class>(decimal(amount)));
    const auto all = conversion.allCents();
    // Casting 0 to kFieldCount - 1 to Field relies on the fields being numbered from 0 in the
    // order of the cents column.
    for (int f = 0; f < F::kFieldCount; ++f) {
        const QString expected = cents.at(f);
        const Conversion::Cents got = conversion.cents(static_cast<F::Field>(f));
        // A figure with no value must have no cents as well, and the field index is the message,
        // so a failure names the figure.
        QVERIFY2(got.has_value() == !expected.isEmpty(), qPrintable(QString::number(f)));
        QVERIFY2(conversion.figure(static_cast<F::Field>(f)).has_value() == got.has_value(),
                 qPrintable(QString::number(f)));
        // allCents must agree with cents asked field by field.
        QCOMPARE(all[static_cast<size_t>(f)], got);
        // get_str writes the integer in base 10 with its minus sign, so -268 cents compares with
        // "-268".
        if (got)
            QCOMPARE(QString::fromStdString(got->get_str()), expected);
    }
}

// 12.5 and 5.5 come back as the fractions 25/2 and 11/2, and the rate keeps its published text
// "1.1050" with four decimals rather than 1.105.
void TestConversion::keepsWhatMakesIt() {
    const Conversion c(F::CurrencyTotal, decimal(QStringLiteral("12.5")),
                       decimal(QStringLiteral("5.5")), rate("USD", "1.1050"), kFriday, kSunday,
                       PublicationRule::DayOrLatestBefore);
    QCOMPARE(c.typedField(), F::CurrencyTotal);
    QCOMPARE(c.typedAmount(), mpq_class(25, 2));
    QCOMPARE(c.vatRate(), mpq_class(11, 2));
    // The rate as published, its decimals kept.
    QCOMPARE(c.rate().text(), QStringLiteral("1.1050"));
    QCOMPARE(c.rate().decimals(), 4);
    QCOMPARE(c.rate().isoCode(), QStringLiteral("USD"));
    QCOMPARE(c.published(), kFriday);
    QCOMPARE(c.asked(), kSunday);
    QCOMPARE(c.rule(), PublicationRule::DayOrLatestBefore);
}

// Each row holds a conversion that differs from the one built in equality() in a single input, or
// in none.
void TestConversion::equality_data() {
    QTest::addColumn<std::shared_ptr<Conversion>>("other");
    QTest::addColumn<bool>("equal");

    const ExchangeRate usd = rate("USD", "1.105");
    // The lambda only forwards its arguments to the Conversion constructor inside a shared_ptr.
    const auto make = [&](F::Field field, mpq_class amount, mpq_class vat, ExchangeRate k,
                          QDate published, QDate asked, PublicationRule rule) {
        return std::make_shared<Conversion>(field, std::move(amount), std::move(vat), std::move(k),
                                            published, asked, rule);
    };
    const mpq_class five(5);
    const mpq_class twenty(20);
    const auto rule = PublicationRule::DayOrLatestBefore;

    QTest::newRow("the same") << make(F::EuroNet, five, twenty, usd, kFriday, kSunday, rule)
                              << true;
    // 10/2 is 5: a fraction not yet reduced is the same amount.
    QTest::newRow("the same amount unreduced")
        << make(F::EuroNet, mpq_class(10, 2), mpq_class(40, 2), usd, kFriday, kSunday, rule)
        << true;
    QTest::newRow("another field")
        << make(F::CurrencyNet, five, twenty, usd, kFriday, kSunday, rule) << false;
    // Amounts are compared as exact fractions, so a millionth more is another conversion.
    QTest::newRow("another amount by a millionth")
        << make(F::EuroNet, mpq_class(5000001, 1000000), twenty, usd, kFriday, kSunday, rule)
        << false;
    QTest::newRow("another VAT rate")
        << make(F::EuroNet, five, mpq_class(201, 10), usd, kFriday, kSunday, rule) << false;
    QTest::newRow("another rate") << make(F::EuroNet, five, twenty, rate("USD", "1.1051"), kFriday,
                                          kSunday, rule)
                                  << false;
    // 1.1050 and 1.105 are the same number, yet the conversions differ, so equality takes in the
    // rate's decimals as well as its value; the currency code, the two dates and the rule count
    // too, as the rows below show.
    QTest::newRow("the same rate with other decimals")
        << make(F::EuroNet, five, twenty, rate("USD", "1.1050"), kFriday, kSunday, rule) << false;
    QTest::newRow("another currency at the same rate")
        << make(F::EuroNet, five, twenty, rate("CAD", "1.105"), kFriday, kSunday, rule) << false;
    QTest::newRow("another publication")
        << make(F::EuroNet, five, twenty, usd, kMonday, kSunday, rule) << false;
    QTest::newRow("another date asked")
        << make(F::EuroNet, five, twenty, usd, kFriday, kFriday, rule) << false;
    QTest::newRow("another rule") << make(F::EuroNet, five, twenty, usd, kFriday, kSunday,
                                          PublicationRule::LatestRates)
                                  << false;
}

// Each row is checked in both directions and against itself, so an operator== that is not
// symmetric fails here.
void TestConversion::equality() {
    QFETCH(std::shared_ptr<Conversion>, other);
    QFETCH(bool, equal);
    const Conversion one(F::EuroNet, mpq_class(5), mpq_class(20), rate("USD", "1.105"), kFriday,
                         kSunday, PublicationRule::DayOrLatestBefore);
    QCOMPARE(one == *other, equal);
    QCOMPARE(*other == one, equal);
    QVERIFY(*other == *other);
}

// before runs ahead of the spy and step after it, so signals counts only what step emits; rateText
// empty means no conversion is expected after the step.
void TestConversion::modelSignals_data() {
    QTest::addColumn<Step>("before");
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("signals");
    // The conversion expected after the step; none for "".
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<QDate>("published");
    QTest::addColumn<QDate>("asked");

    const Step nothing = [](RatesInUse&, ConversionModel&) {};
    // Brings the model to a full conversion: Friday's rates for no date asked and marked certain,
    // USD, VAT at 20 % and 5 € typed as the net.
    const Step usdOnFriday = [](RatesInUse& r, ConversionModel& m) {
        r.setPublication(QDate(), kFridayRates, true);
        r.setCurrency(QStringLiteral("USD"));
        m.setVatRate(mpq_class(20));
        m.setTyped(F::EuroNet, mpq_class(5));
    };
    const QString usdFriday = QStringLiteral("1.1770");
    const QString usdMonday = QStringLiteral("1.1560");

    // An amount alone makes no conversion yet emits once, as a VAT rate alone does below.
    QTest::newRow("an amount alone") << nothing << Step([](RatesInUse&, ConversionModel& m) {
        m.setTyped(F::EuroNet, mpq_class(5));
    }) << 1 << QString() << QDate() << QDate();
    QTest::newRow("a VAT rate alone")
        << nothing << Step([](RatesInUse&, ConversionModel& m) { m.setVatRate(mpq_class(20)); })
        << 1 << QString() << QDate() << QDate();
    // A publication with no currency chosen makes the model emit nothing.
    QTest::newRow("rates without the currency")
        << nothing << Step([](RatesInUse& r, ConversionModel&) {
               r.setPublication(QDate(), kFridayRates, true);
           })
        << 0 << QString() << QDate() << QDate();
    // The third input to arrive completes the conversion, with a single signal.
    QTest::newRow("the last of the three") << Step([](RatesInUse& r, ConversionModel& m) {
        r.setPublication(QDate(), kFridayRates, true);
        r.setCurrency(QStringLiteral("USD"));
        m.setTyped(F::EuroNet, mpq_class(5));
    }) << Step([](RatesInUse&, ConversionModel& m) { m.setVatRate(mpq_class(20)); })
                                           << 1 << usdFriday << kFriday << QDate();
    // 10/2 is the amount already held, and 40/2 below the VAT rate already held, so neither emits.
    QTest::newRow("the same amount again")
        << usdOnFriday
        << Step([](RatesInUse&, ConversionModel& m) { m.setTyped(F::EuroNet, mpq_class(10, 2)); })
        << 0 << usdFriday << kFriday << QDate();
    QTest::newRow("the same VAT rate again")
        << usdOnFriday
        << Step([](RatesInUse&, ConversionModel& m) { m.setVatRate(mpq_class(40, 2)); }) << 0
        << usdFriday << kFriday << QDate();
    // The field the amount is typed in is part of the conversion, so the same 5 in another field
    // emits.
    QTest::newRow("the same amount in another field")
        << usdOnFriday
        << Step([](RatesInUse&, ConversionModel& m) { m.setTyped(F::EuroTotal, mpq_class(5)); })
        << 1 << usdFriday << kFriday << QDate();
    QTest::newRow("another amount") << usdOnFriday << Step([](RatesInUse&, ConversionModel& m) {
        m.setTyped(F::EuroNet, mpq_class(6));
    }) << 1 << usdFriday << kFriday << QDate();
    QTest::newRow("another VAT rate") << usdOnFriday << Step([](RatesInUse&, ConversionModel& m) {
        m.setVatRate(mpq_class(11, 2));
    }) << 1 << usdFriday << kFriday << QDate();
    QTest::newRow("no VAT rate") << usdOnFriday << Step([](RatesInUse&, ConversionModel& m) {
        m.setVatRate(std::nullopt);
    }) << 1 << QString() << QDate()
                                 << QDate();
    QTest::newRow("cleared") << usdOnFriday
                             << Step([](RatesInUse&, ConversionModel& m) { m.clear(); }) << 1
                             << QString() << QDate() << QDate();
    // The second clear finds nothing left to change and emits nothing.
    QTest::newRow("cleared twice") << usdOnFriday << Step([](RatesInUse&, ConversionModel& m) {
        m.clear();
        m.clear();
    }) << 1 << QString() << QDate() << QDate();
    QTest::newRow("another currency")
        << usdOnFriday
        << Step([](RatesInUse& r, ConversionModel&) { r.setCurrency(QStringLiteral("JPY")); }) << 1
        << QStringLiteral("177.03") << kFriday << QDate();
    // GBP has no rate on Friday, so the conversion goes and one signal tells it.
    QTest::newRow("a currency not published that day")
        << usdOnFriday
        << Step([](RatesInUse& r, ConversionModel&) { r.setCurrency(QStringLiteral("GBP")); }) << 1
        << QString() << QDate() << QDate();
    QTest::newRow("another publication")
        << usdOnFriday << Step([](RatesInUse& r, ConversionModel&) {
               r.setPublication(QDate(), kMondayRates, true);
           })
        << 1 << usdMonday << kMonday << QDate();
    // A date asked that the day before answers gives a conversion published on Friday and asked
    // for Sunday, with the rule DayOrLatestBefore.
    QTest::newRow("a date answered by the day before")
        << usdOnFriday << Step([](RatesInUse& r, ConversionModel&) {
               r.setPublication(kSunday, kFridayRates, true);
           })
        << 1 << usdFriday << kFriday << kSunday;
    // The same rate written with other decimals is another conversion.
    QTest::newRow("the same rate, other decimals")
        << usdOnFriday
        << Step([](RatesInUse& r, ConversionModel&) { r.setRates({rate("USD", "1.177")}); }) << 1
        << QStringLiteral("1.177") << kFriday << QDate();
    // What the conversion does not hold changes nothing.
    QTest::newRow("the certainty of the rates")
        << usdOnFriday << Step([](RatesInUse& r, ConversionModel&) { r.setCertain(false); }) << 0
        << usdFriday << kFriday << QDate();
    // Changing only a rate not in use leaves the conversion as it was and emits nothing, like the
    // change of certainty above.
    QTest::newRow("another currency's rate")
        << usdOnFriday << Step([](RatesInUse& r, ConversionModel&) {
               r.setRates({rate("USD", "1.1770"), rate("JPY", "180")});
           })
        << 0 << usdFriday << kFriday << QDate();
    // Clearing the rates removes the conversion, with one signal.
    QTest::newRow("rates cleared")
        << usdOnFriday << Step([](RatesInUse& r, ConversionModel&) { r.clear(); }) << 1 << QString()
        << QDate() << QDate();
}

void TestConversion::modelSignals() {
    QFETCH(Step, before);
    QFETCH(Step, step);
    QFETCH(int, signals);
    QFETCH(QString, rateText);
    QFETCH(QDate, published);
    QFETCH(QDate, asked);

    RatesInUse rates;
    ConversionModel model(&rates);
    before(rates, model);
    // Created after before has run, so what before emits is not counted.
    const QSignalSpy changed(&model, &ConversionModel::changed);
    step(rates, model);
    QCOMPARE(changed.count(), signals);
    const std::optional<Conversion>& conversion = model.conversion();
    QCOMPARE(conversion.has_value(), !rateText.isEmpty());
    if (!conversion)
        return;
    QCOMPARE(conversion->rate().text(), rateText);
    QCOMPARE(conversion->published(), published);
    QCOMPARE(conversion->asked(), asked);
    // The rule is expected to be DayOrLatestBefore exactly when a date was asked, and LatestRates
    // otherwise.
    QCOMPARE(conversion->rule(),
             asked.isValid() ? PublicationRule::DayOrLatestBefore : PublicationRule::LatestRates);
    // The conversion holds the model's own typed field, amount and VAT rate, dereferenced here
    // since a conversion implies that both are set.
    QCOMPARE(conversion->typedField(), model.typedField());
    QCOMPARE(conversion->typedAmount(), *model.typedAmount());
    QCOMPARE(conversion->vatRate(), *model.vatRate());
    // The model's conversion is the one made of the same values.
    QVERIFY(*conversion == Conversion(model.typedField(), *model.typedAmount(), *model.vatRate(),
                                      *rates.rate(), rates.published(), rates.asked(),
                                      conversion->rule()));
}

// The RatesInUse is destroyed while the model that points to it lives on; the model must then emit
// once, drop its conversion, and keep its amount and VAT rate.
void TestConversion::modelWithoutItsRates() {
    auto rates = std::make_unique<RatesInUse>();
    ConversionModel model(rates.get());
    rates->setPublication(QDate(), kFridayRates, true);
    rates->setCurrency(QStringLiteral("USD"));
    model.setVatRate(mpq_class(20));
    model.setTyped(F::EuroNet, mpq_class(5));
    QVERIFY(model.conversion());
    const QSignalSpy changed(&model, &ConversionModel::changed);
    // Destroying the rates is the step under test; the signal counted comes from the model
    // noticing it.
    rates.reset();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!model.conversion());
    // The amount and the VAT rate stay; without rates there is no conversion.
    model.setTyped(F::EuroNet, mpq_class(7));
    QCOMPARE(changed.count(), 2);
    QVERIFY(!model.conversion());
}

// Runs the slots under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestConversion)
#include "tst_Conversion.moc"
