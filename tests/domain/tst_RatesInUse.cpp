// SPDX-License-Identifier: GPL-3.0-or-later
#include "RatesInUse.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Dereferences the optional unchecked, so callers pass only codes and texts that fromText accepts.
ExchangeRate rate(const char* code, const char* text) {
    return *ExchangeRate::fromText(QString::fromLatin1(code), QString::fromLatin1(text));
}

DayRates day(int year, int month, int dayOfMonth, QList<ExchangeRate> rates) {
    return DayRates{QDate(year, month, dayOfMonth), std::move(rates)};
}

// Two publications: the second has no JPY, and another USD.
const DayRates kFriday = day(2025, 11, 7, {rate("USD", "1.1550"), rate("JPY", "177.03")});
// Monday has no JPY and a different USD rate than Friday. A JPY selection therefore has a rate on
// Friday and none on Monday.
const DayRates kMonday = day(2025, 11, 10, {rate("USD", "1.1560"), rate("GBP", "0.87995")});

using Step = std::function<void(RatesInUse&)>;

} // namespace

class TestRatesInUse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsEmpty();
    void changes_data();
    void changes();
    void rateIsTheFeedsExactDecimal();
    void rateWrittenPlainly_data();
    void rateWrittenPlainly();
};

// A default-constructed object has invalid dates, is not certain, has no currency and has no rate.
void TestRatesInUse::startsEmpty() {
    const RatesInUse rates;
    QVERIFY(!rates.asked().isValid());
    QVERIFY(!rates.published().isValid());
    QVERIFY(!rates.certain());
    QVERIFY(rates.currencyCode().isEmpty());
    QVERIFY(!rates.rate());
}

// Each row runs "before" as setup, then "step" under a signal spy. "signals" is the number of
// changed emissions caused by step alone, and the remaining columns give the expected state
// afterwards. An empty rateText means no rate is expected.
void TestRatesInUse::changes_data() {
    QTest::addColumn<Step>("before");
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("signals");
    QTest::addColumn<QDate>("asked");
    QTest::addColumn<QDate>("published");
    QTest::addColumn<bool>("certain");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("rateText");

    const Step nothing = [](RatesInUse&) {};
    // An invalid asked date stands for the latest publication; JPY is then chosen, giving a rate
    // of 177.03.
    const Step latestFriday = [](RatesInUse& r) {
        r.setPublication(QDate(), kFriday, true);
        r.setCurrency(QStringLiteral("JPY"));
    };
    const QDate friday = kFriday.date;
    const QDate monday = kMonday.date;
    const QDate sunday(2025, 11, 9);

    QTest::newRow("latest publication")
        << nothing << Step([](RatesInUse& r) { r.setPublication(QDate(), kFriday, true); }) << 1
        << QDate() << friday << true << QString() << QString();
    // Lower-case "usd" is stored as "USD", and with no publication set there is no rate yet.
    QTest::newRow("currency before any rate")
        << nothing << Step([](RatesInUse& r) { r.setCurrency(QStringLiteral("usd")); }) << 1
        << QDate() << QDate() << false << QStringLiteral("USD") << QString();
    QTest::newRow("currency then publication")
        << Step([](RatesInUse& r) { r.setCurrency(QStringLiteral("USD")); })
        << Step([](RatesInUse& r) { r.setPublication(QDate(), kMonday, false); }) << 1 << QDate()
        << monday << false << QStringLiteral("USD") << QStringLiteral("1.1560");
    // Setting a state equal to the current one emits nothing.
    QTest::newRow("same publication again")
        << latestFriday << Step([](RatesInUse& r) { r.setPublication(QDate(), kFriday, true); })
        << 0 << QDate() << friday << true << QStringLiteral("JPY") << QStringLiteral("177.03");
    // "jpy" upper-cases to the current code, so nothing changes and no signal is sent.
    QTest::newRow("same currency again")
        << latestFriday << Step([](RatesInUse& r) { r.setCurrency(QStringLiteral("jpy")); }) << 0
        << QDate() << friday << true << QStringLiteral("JPY") << QStringLiteral("177.03");
    // Sunday is asked and answered by Friday's publication, so asked and published differ.
    QTest::newRow("a date answered by the day before")
        << latestFriday
        << Step([sunday](RatesInUse& r) { r.setPublication(sunday, kFriday, true); }) << 1 << sunday
        << friday << true << QStringLiteral("JPY") << QStringLiteral("177.03");
    // The code is kept even though Monday has no JPY, so the rate becomes empty.
    QTest::newRow("a day without the currency")
        << latestFriday << Step([](RatesInUse& r) { r.setPublication(QDate(), kMonday, true); })
        << 1 << QDate() << monday << true << QStringLiteral("JPY") << QString();
    QTest::newRow("certainty alone")
        << latestFriday << Step([](RatesInUse& r) { r.setCertain(false); }) << 1 << QDate()
        << friday << false << QStringLiteral("JPY") << QStringLiteral("177.03");
    QTest::newRow("certainty unchanged")
        << latestFriday << Step([](RatesInUse& r) { r.setCertain(true); }) << 0 << QDate() << friday
        << true << QStringLiteral("JPY") << QStringLiteral("177.03");
    // 177.030 equals 177.03 in value, but its text differs, so this counts as a change. It emits
    // one signal and keeps "177.030" as the rate text.
    QTest::newRow("same value, other decimals") << latestFriday << Step([](RatesInUse& r) {
        r.setPublication(QDate(), day(2025, 11, 7, {rate("JPY", "177.030")}), true);
    }) << 1 << QDate() << friday << true << QStringLiteral("JPY")
                                                << QStringLiteral("177.030");
    // Asked, published, certainty and rate all change in one call, yet only one signal is sent.
    QTest::newRow("several changes at once, one signal")
        << latestFriday
        << Step([sunday](RatesInUse& r) { r.setPublication(sunday, kMonday, false); }) << 1
        << sunday << monday << false << QStringLiteral("JPY") << QString();
    // Only the dates and certainty change: the published date becomes Sunday while Friday's JPY
    // rate is kept.
    QTest::newRow("the date alone keeps the rates")
        << latestFriday << Step([sunday](RatesInUse& r) { r.setDate(sunday, sunday, true); }) << 1
        << sunday << sunday << true << QStringLiteral("JPY") << QStringLiteral("177.03");
    QTest::newRow("the same date again")
        << latestFriday << Step([friday](RatesInUse& r) { r.setDate(QDate(), friday, true); }) << 0
        << QDate() << friday << true << QStringLiteral("JPY") << QStringLiteral("177.03");
    // Replacing only the rates keeps Friday as the published date, and JPY now has no rate.
    QTest::newRow("the rates alone keep the date")
        << latestFriday << Step([](RatesInUse& r) { r.setRates(kMonday.rates); }) << 1 << QDate()
        << friday << true << QStringLiteral("JPY") << QString();
    QTest::newRow("the same rates again")
        << latestFriday << Step([](RatesInUse& r) { r.setRates(kFriday.rates); }) << 0 << QDate()
        << friday << true << QStringLiteral("JPY") << QStringLiteral("177.03");
    // Clearing also drops the currency code, so the state matches a fresh object.
    QTest::newRow("cleared") << latestFriday << Step([](RatesInUse& r) { r.clear(); }) << 1
                             << QDate() << QDate() << false << QString() << QString();
}

void TestRatesInUse::changes() {
    QFETCH(Step, before);
    QFETCH(Step, step);
    QFETCH(int, signals);
    QFETCH(QDate, asked);
    QFETCH(QDate, published);
    QFETCH(bool, certain);
    QFETCH(QString, code);
    QFETCH(QString, rateText);

    RatesInUse rates;
    before(rates);
    // The spy is created after the setup step, so emissions from setup are not counted.
    const QSignalSpy changed(&rates, &RatesInUse::changed);
    step(rates);
    QCOMPARE(changed.count(), signals);
    QCOMPARE(rates.asked(), asked);
    QCOMPARE(rates.published(), published);
    QCOMPARE(rates.certain(), certain);
    QCOMPARE(rates.currencyCode(), code);
    QCOMPARE(rates.rate().has_value(), !rateText.isEmpty());
    if (rates.rate()) {
        QCOMPARE(rates.rate()->text(), rateText);
        // The rate carries the same ISO code as the selected currency.
        QCOMPARE(rates.rate()->isoCode(), code);
    }
}

void TestRatesInUse::rateIsTheFeedsExactDecimal() {
    RatesInUse rates;
    rates.setCurrency(QStringLiteral("GBP"));
    rates.setPublication(QDate(), kMonday, true);
    QVERIFY(rates.rate());
    // 0.87995 exactly, which no double is.
    mpq_class expected(87995, 100000);
    // GMP compares rationals correctly only in canonical form, and canonicalize reduces
    // 87995/100000 to 17599/20000.
    expected.canonicalize();
    QCOMPARE(rates.rate()->value(), expected);
    // The decimal count comes from the feed text "0.87995", which has five digits after the point.
    QCOMPARE(rates.rate()->decimals(), 5);
}

// Each row gives a stored double, the plain text expected for it with no exponent, and the number
// of decimals fromText finds in that text. For example, 1.5e-5 gives "0.000015", which has 6
// decimals.
void TestRatesInUse::rateWrittenPlainly_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("decimals");
    QTest::newRow("four decimals") << 1.1415 << QStringLiteral("1.1415") << 4;
    QTest::newRow("whole") << 7.0 << QStringLiteral("7") << 0;
    QTest::newRow("smallest") << 1e-6 << QStringLiteral("0.000001") << 6;
    QTest::newRow("small") << 1.5e-5 << QStringLiteral("0.000015") << 6;
    QTest::newRow("largest") << 1e7 << QStringLiteral("10000000") << 0;
    QTest::newRow("round thousands") << 100000.0 << QStringLiteral("100000") << 0;
    QTest::newRow("genuine IDR") << 20565.38 << QStringLiteral("20565.38") << 2;
}

// A rate kept as the database's number reaches labels and copies as the
// plain decimal a reader that stops at a letter takes whole.
void TestRatesInUse::rateWrittenPlainly() {
    QFETCH(double, stored);
    QFETCH(QString, plain);
    QFETCH(int, decimals);
    const std::optional<ExchangeRate> rate =
        ExchangeRate::fromStored(QStringLiteral("XXX"), stored);
    QVERIFY(rate);
    QCOMPARE(rate->plainText(), plain);
    // The value must survive the round trip from double to text and back exactly, not just
    // closely.
    QCOMPARE(rate->toDouble(), stored);
    RatesInUse rates;
    rates.setCurrency(QStringLiteral("XXX"));
    // Passing through a publication in RatesInUse must not change how the rate is written.
    rates.setPublication(QDate(), DayRates{QDate(2025, 11, 7), {*rate}}, true);
    QCOMPARE(rates.rate()->plainText(), plain);
    // Reading the plain text back counts the digits after the point, so "20565.38" gives 2 and
    // "100000" gives 0.
    QCOMPARE(ExchangeRate::fromText(QStringLiteral("XXX"), plain)->decimals(), decimals);
}

QTEST_GUILESS_MAIN(TestRatesInUse)
#include "tst_RatesInUse.moc"
