// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedServer.h"
#include "RateHistory.h"
#include "RatesRun.h"
#include "SyntheticHistory.h"

#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

namespace {

// Both fixed clocks are used as "now". read refuses days after that moment, so the clock must fall
// after the last day of any body it reads: the 90-day feed ends on 27 February 2024, and the
// synthetic histories end before December 2026.
const QDateTime kMarch2024(QDate(2024, 3, 10), QTime(12, 0), QTimeZone("Europe/Paris"));
const QDateTime kDecember2026(QDate(2026, 12, 13), QTime(12, 0), QTimeZone("Europe/Paris"));

// The 90-day fixture holds 61 publication days of 30 currencies each, from 30 November 2023 to 27
// February 2024.
QByteArray genuineHistory() {
    return fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml"));
}

// Every row of the history, as "date code rate", in key order.
QStringList storedRows(Database& db) {
    QStringList rows;
    QSqlQuery query(db.db());
    query.exec(
        QStringLiteral("SELECT Date, IsoCode, Rate FROM TauxBCEHisto ORDER BY Date, IsoCode"));
    // Each row becomes text such as "2024-02-27 USD 1.0856". Two snapshots can then be compared as
    // lists, and single rows searched for by that text.
    while (query.next())
        rows.append(query.value(0).toString() + u' ' + query.value(1).toString() + u' ' +
                    query.value(2).toString());
    return rows;
}

// codes and rates are parallel lists. A currency that is absent gives −1.0, which no stored rate
// can equal, since zero and negative rates are refused.
double rateOf(const RateHistory::Rates& rates, const QString& code) {
    const qsizetype at = rates.codes.indexOf(code);
    return at < 0 ? -1.0 : rates.rates.at(at);
}

// Each test builds its own fixture, so every test starts from an empty database. Members are
// initialised in declaration order: test first, then db (which uses test.env), then history (which
// holds *db). Reordering the declarations would break construction.
struct HistoryFixture {
    HistoryFixture()
        : db(std::make_unique<Database>(test.env, QStringLiteral("Vantelo"))), history(*db) {
        // The clock is moved to December 2026 before the database opens. qFatal ends the whole
        // run, because no test can proceed without a database.
        test.now = kDecember2026;
        if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
            qFatal("database not opened");
    }
    // A refused body short-circuits the &&, so store is never called with it. The result is true
    // only when reading and storing both succeed.
    bool import(const QByteArray& body, const QDateTime& now) {
        const RateHistory::Feed feed = RateHistory::read(body, now);
        return feed.refusal.isEmpty() && history.store(feed.days);
    }
    TestEnvironment test;
    std::unique_ptr<Database> db;
    RateHistory history;
};

} // namespace

class RateHistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theGenuine90DayFeedIsStoredWhole();
    void dayRule_data();
    void dayRule();
    void aCurrencyThatLeftTheList_data();
    void aCurrencyThatLeftTheList();
    void aLongSyntheticHistory();
    void refusedBodiesStoreNothing_data();
    void refusedBodiesStoreNothing();
    void aFailureHalfWayStoresNothing();
    void anExistingDatabaseGainsTheTable();
    void theDailyRefreshAddsItsDay();
    void aStoredDayIsNeverChanged_data();
    void aStoredDayIsNeverChanged();
    void aDayWithoutANamedCurrencyIsRefused();
    void aLongStoreLetsTheWindowAnswerAndCanStop();
};

// The feed lists its days newest first, so first() is 27 February. Storing gives 61 × 30 = 1830
// rows, and storing the same days a second time must leave exactly those rows.
void RateHistoryTest::theGenuine90DayFeedIsStoredWhole() {
    HistoryFixture d;
    const RateHistory::Feed feed = RateHistory::read(genuineHistory(), kMarch2024);
    QCOMPARE(feed.refusal, QString());
    QCOMPARE(feed.days.size(), 61);
    QCOMPARE(feed.days.first().date, QDate(2024, 2, 27));
    QCOMPARE(feed.days.first().rates.size(), 30);
    QVERIFY(d.history.store(feed.days));
    QCOMPARE(d.history.storedSpan(), qMakePair(QDate(2023, 11, 30), QDate(2024, 2, 27)));
    const QStringList rows = storedRows(*d.db);
    QCOMPARE(rows.size(), 61 * 30);
    QVERIFY(rows.contains(QStringLiteral("2024-02-27 USD 1.0856")));
    QVERIFY(rows.contains(QStringLiteral("2024-02-27 IDR 16976.12")));
    QVERIFY(rows.contains(QStringLiteral("2024-02-26 USD 1.0852")));
    // Stored again, the same days replace themselves.
    QVERIFY(d.history.store(feed.days));
    QCOMPARE(storedRows(*d.db), rows);
}

// The rows show the day rule: the rates for an asked day are those of the latest stored
// publication day on or before it. certain becomes false only for a day after the last stored day.
// A day before the first stored day gets no rates at all, written here as an invalid published
// date.
void RateHistoryTest::dayRule_data() {
    QTest::addColumn<QDate>("asked");
    QTest::addColumn<QDate>("published");
    QTest::addColumn<double>("usd");
    QTest::addColumn<bool>("certain");
    // The genuine feed: 30 November 2023 to 27 February 2024.
    QTest::newRow("a publication day")
        << QDate(2024, 2, 26) << QDate(2024, 2, 26) << 1.0852 << true;
    QTest::newRow("the feed's first day")
        << QDate(2023, 11, 30) << QDate(2023, 11, 30) << 1.0931 << true;
    QTest::newRow("Saturday") << QDate(2024, 2, 24) << QDate(2024, 2, 23) << 1.0834 << true;
    QTest::newRow("Sunday") << QDate(2024, 2, 25) << QDate(2024, 2, 23) << 1.0834 << true;
    QTest::newRow("Christmas on a Monday")
        << QDate(2023, 12, 25) << QDate(2023, 12, 22) << 1.1023 << true;
    QTest::newRow("26 December") << QDate(2023, 12, 26) << QDate(2023, 12, 22) << 1.1023 << true;
    // 1 January 2024 falls back over itself to Friday 29 December. Christmas and 26 December 2023
    // fall back to Friday 22.
    QTest::newRow("1 January") << QDate(2024, 1, 1) << QDate(2023, 12, 29) << 1.105 << true;
    // A working day after the last stored one may have rates not stored.
    QTest::newRow("after the feed") << QDate(2024, 3, 5) << QDate(2024, 2, 27) << 1.0856 << false;
    QTest::newRow("before the feed") << QDate(2023, 11, 29) << QDate() << 0.0 << false;
}

// has_value is compared with published.isValid(), so the "before the feed" row passes only if
// ratesFor returns no value at all.
void RateHistoryTest::dayRule() {
    QFETCH(QDate, asked);
    QFETCH(QDate, published);
    QFETCH(double, usd);
    QFETCH(bool, certain);
    HistoryFixture d;
    QVERIFY(d.import(genuineHistory(), kMarch2024));
    const std::optional<RateHistory::Rates> rates = d.history.ratesFor(asked, kMarch2024);
    QCOMPARE(rates.has_value(), published.isValid());
    if (!rates)
        return;
    QCOMPARE(rates->published, published);
    QCOMPARE(rateOf(*rates, QStringLiteral("USD")), usd);
    QCOMPARE(rates->codes.size(), 30);
    QCOMPARE(rates->certain, certain);
}

// A currency is dropped from the synthetic list after lastDay. A day that falls back to a
// publication day on or before lastDay still lists it, and the first publication day after lastDay
// does not. For example, 1 January 2026 is a holiday and falls back to Wednesday 31 December 2025,
// which still carries BGN.
void RateHistoryTest::aCurrencyThatLeftTheList_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDate>("lastDay"); // the currency's last day in the list
    QTest::addColumn<QDate>("asked");
    QTest::addColumn<QDate>("published");
    QTest::addColumn<bool>("listed");
    const QDate bgnEnd(2025, 12, 31);
    const QDate hrkEnd(2022, 12, 30);
    QTest::newRow("BGN, 31 December") << "BGN" << bgnEnd << QDate(2025, 12, 31) << bgnEnd << true;
    QTest::newRow("BGN, 1 January") << "BGN" << bgnEnd << QDate(2026, 1, 1) << bgnEnd << true;
    QTest::newRow("BGN, 2 January")
        << "BGN" << bgnEnd << QDate(2026, 1, 2) << QDate(2026, 1, 2) << false;
    QTest::newRow("HRK, New Year's weekend")
        << "HRK" << hrkEnd << QDate(2023, 1, 1) << hrkEnd << true;
    QTest::newRow("HRK, 2 January")
        << "HRK" << hrkEnd << QDate(2023, 1, 2) << QDate(2023, 1, 2) << false;
    // Good Friday and Easter Monday 2025, then 1 May.
    QTest::newRow("BGN, Good Friday")
        << "BGN" << bgnEnd << QDate(2025, 4, 18) << QDate(2025, 4, 17) << true;
    QTest::newRow("BGN, Easter Monday")
        << "BGN" << bgnEnd << QDate(2025, 4, 21) << QDate(2025, 4, 17) << true;
    QTest::newRow("BGN, 1 May") << "BGN" << bgnEnd << QDate(2025, 5, 1) << QDate(2025, 4, 30)
                                << true;
}

// The history runs from 300 days before lastDay to 20 days after it. Each day lists USD, JPY, the
// departing code while it is still listed, and then CZK. CZK therefore sits at position 3 while
// the code is present and at position 2 afterwards, and its expected synthetic rate is taken at
// that position.
void RateHistoryTest::aCurrencyThatLeftTheList() {
    QFETCH(QString, code);
    QFETCH(QDate, lastDay);
    QFETCH(QDate, asked);
    QFETCH(QDate, published);
    QFETCH(bool, listed);
    HistoryFixture d;
    const QByteArray body =
        syntheticHistory(lastDay.addDays(-300), lastDay.addDays(20), [&](const QDate& day) {
            QStringList codes{QStringLiteral("USD"), QStringLiteral("JPY")};
            if (day <= lastDay)
                codes.append(code);
            codes.append(QStringLiteral("CZK"));
            return codes;
        });
    QVERIFY(d.import(body, kDecember2026));
    const std::optional<RateHistory::Rates> rates = d.history.ratesFor(asked, kDecember2026);
    QVERIFY(rates);
    QCOMPARE(rates->published, published);
    QVERIFY(rates->certain);
    QCOMPARE(rates->codes.contains(code), listed);
    QCOMPARE(rateOf(*rates, QStringLiteral("USD")), syntheticRate(0, published));
    QCOMPARE(rateOf(*rates, QStringLiteral("CZK")), syntheticRate(listed ? 3 : 2, published));
}

// The history runs from RateHistory::firstDay() to 29 December 2006, giving more than 2000
// publication days of 30 currencies.
void RateHistoryTest::aLongSyntheticHistory() {
    HistoryFixture d;
    const QDate first = RateHistory::firstDay();
    const QDate last(2006, 12, 29);
    const QByteArray body =
        syntheticHistory(first, last, [](const QDate&) { return thirtyCurrencies(); });
    const RateHistory::Feed feed = RateHistory::read(body, kDecember2026);
    QCOMPARE(feed.refusal, QString());
    QVERIFY(feed.days.size() > 2000);
    QVERIFY(d.history.store(feed.days));
    QCOMPARE(storedRows(*d.db).size(), feed.days.size() * 30);
    QCOMPARE(d.history.storedSpan(), qMakePair(first, last));
    // Every fifty-third day, working or not, is served by the day rule.
    for (QDate day = first; day <= last; day = day.addDays(53)) {
        const std::optional<RateHistory::Rates> rates = d.history.ratesFor(day, kDecember2026);
        QVERIFY(rates);
        QDate expected = day;
        while (!RateCalendar::isTargetWorkingDay(expected))
            expected = expected.addDays(-1);
        QCOMPARE(rates->published, expected);
        QVERIFY(rates->certain);
        QCOMPARE(rateOf(*rates, QStringLiteral("ZAR")), syntheticRate(29, expected));
    }
}

// Each row breaks one rule of the history format. The body must be refused as a whole, with
// nothing left in days.
void RateHistoryTest::refusedBodiesStoreNothing_data() {
    QTest::addColumn<QByteArray>("body");
    const QByteArray genuine = genuineHistory();
    // head keeps the genuine envelope up to and including the outer "<Cube>" (6 characters).
    // Adding day() pieces and the tail gives bodies that differ from the real one in a single
    // point.
    const QByteArray head = genuine.left(genuine.indexOf("<Cube>") + 6);
    const QByteArray tail = "</Cube></gesmes:Envelope>";
    auto day = [](const QByteArray& date, const QByteArray& rates) {
        return "<Cube time=\"" + date + "\">" + rates + "</Cube>";
    };
    const QByteArray usd = "<Cube currency=\"USD\" rate=\"1.08\"/>";
    QTest::newRow("truncated") << genuine.left(genuine.size() / 2);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("an HTML page") << htmlPage("404 Not Found");
    QTest::newRow("another envelope")
        << QByteArray("<?xml version=\"1.0\"?><Envelope><Cube><Cube time=\"2024-02-27\">" + usd +
                      "</Cube></Cube></Envelope>");
    QTest::newRow("no day") << head + tail;
    QTest::newRow("an impossible date") << head + day("2024-02-30", usd) + tail;
    QTest::newRow("a day before the euro") << head + day("1998-12-31", usd) + tail;
    QTest::newRow("a day to come") << head + day("2024-03-20", usd) + tail;
    QTest::newRow("a day twice") << head + day("2024-02-27", usd) + day("2024-02-27", usd) + tail;
    QTest::newRow("a currency twice") << head + day("2024-02-27", usd + usd) + tail;
    QTest::newRow("a day without rates")
        << head + day("2024-02-27", usd) + day("2024-02-26", "") + tail;
    QTest::newRow("a rate that is no number")
        << head + day("2024-02-27", "<Cube currency=\"USD\" rate=\"1,08\"/>") + tail;
    QTest::newRow("a rate of zero")
        << head + day("2024-02-27", "<Cube currency=\"USD\" rate=\"0\"/>") + tail;
    QTest::newRow("a code of two letters")
        << head + day("2024-02-27", "<Cube currency=\"US\" rate=\"1.08\"/>") + tail;
    QTest::newRow("a rate outside any day") << head + usd + day("2024-02-27", usd) + tail;
    // 11 March 2024 is the day after kMarch2024, so it is refused as a day that has not yet come.
    // The next row's 24 February 2024 is a Saturday.
    QTest::newRow("tomorrow") << head + day("2024-03-11", usd) + tail;
    QTest::newRow("a Saturday") << head + day("2024-02-24", usd) + tail;
    QByteArray many;
    // The loop runs kMaxCurrencies + 1 times, one past the limit. Each code is two letters taken
    // from i / 26 and i % 26, followed by 'X', so all codes are distinct three-letter codes.
    for (int i = 0; i <= RateHistory::kMaxCurrencies; ++i)
        many += "<Cube currency=\"" + QByteArray(1, char('A' + i / 26 % 26)) + char('A' + i % 26) +
                "X\" rate=\"1.5\"/>";
    QTest::newRow("more currencies than the ECB ever published")
        << head + day("2024-02-27", many) + tail;
    // The entity would expand to a valid date, but the body is refused for declaring one at all.
    QTest::newRow("an entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"2024-02-27\">]>") +
               head.mid(head.indexOf("<gesmes:Envelope")) + day("&e;", usd) + tail;
}

// The genuine history is stored first, so a refused body has existing rows to leave untouched.
void RateHistoryTest::refusedBodiesStoreNothing() {
    QFETCH(QByteArray, body);
    HistoryFixture d;
    QVERIFY(d.import(genuineHistory(), kMarch2024));
    const QStringList before = storedRows(*d.db);
    const RateHistory::Feed feed = RateHistory::read(body, kMarch2024);
    QVERIFY(!feed.refusal.isEmpty());
    QVERIFY(feed.days.isEmpty());
    QCOMPARE(storedRows(*d.db), before);
}

// The trigger aborts the insertion of 5 March 2024, part-way through a synthetic history running
// from 28 February to 8 March. store must return false and show one dialog, and the days before
// the 5th must be undone too, leaving the table exactly as before.
void RateHistoryTest::aFailureHalfWayStoresNothing() {
    HistoryFixture d;
    QVERIFY(d.import(genuineHistory(), kMarch2024));
    const QStringList before = storedRows(*d.db);
    // The database refuses one day in the middle of a newer history.
    QSqlQuery trigger(d.db->db());
    QVERIFY(trigger.exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON TauxBCEHisto WHEN NEW.Date = '2024-03-05' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const QByteArray body = syntheticHistory(QDate(2024, 2, 28), QDate(2024, 3, 8),
                                             [](const QDate&) { return thirtyCurrencies(); });
    const RateHistory::Feed feed = RateHistory::read(body, kMarch2024);
    QCOMPARE(feed.refusal, QString());
    QVERIFY(!d.history.store(feed.days));
    QCOMPARE(d.test.dialogs->shown.size(), 1);
    QCOMPARE(storedRows(*d.db), before);
}

// The first Database lives in its own scope, so it is closed before the second opens the same
// file. The reopened database must have its history table created again while keeping the existing
// TauxBCE row.
void RateHistoryTest::anExistingDatabaseGainsTheTable() {
    TestEnvironment test;
    {
        Database db(test.env, QStringLiteral("Vantelo"));
        QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
        // A database of an earlier version, with its rates.
        QSqlQuery query(db.db());
        QVERIFY(query.exec(QStringLiteral("DROP TABLE TauxBCEHisto")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO TauxBCE VALUES ('USD', 1.08)")));
    }
    Database db(test.env, QStringLiteral("Vantelo"));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    RateHistory history(db);
    const RateHistory::Feed feed = RateHistory::read(genuineHistory(), kMarch2024);
    QVERIFY(history.store(feed.days));
    QCOMPARE(history.ratesFor(QDate(2024, 2, 24), kMarch2024)->published, QDate(2024, 2, 23));
    QSqlQuery query(db.db());
    QVERIFY(query.exec(QStringLiteral("SELECT IsoCode, Rate FROM TauxBCE")) && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("USD"));
    QVERIFY(!query.next());
}

// A stored daily refresh also adds its day to the history. The 6 July 2026 feed has 29 currencies,
// without BGN, and each history rate must match the daily rate.
void RateHistoryTest::theDailyRefreshAddsItsDay() {
    GenuineFeed genuine;
    RatesRun run(genuine.test);
    run.open();
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    RateHistory history(*run.db);
    const std::optional<RateHistory::Rates> rates =
        history.ratesFor(QDate(2026, 7, 6), genuine.test.now);
    QVERIFY(rates);
    QCOMPARE(rates->published, QDate(2026, 7, 6));
    QCOMPARE(rates->codes.size(), 29);
    QVERIFY(!rates->codes.contains(QStringLiteral("BGN")));
    for (const auto& [code, rate] : run.storedRates())
        QCOMPARE(rateOf(*rates, code), rate.toDouble());
}

// The rates column encodes an edit to 27 February. Empty leaves the body as it is. A Cube element
// containing USD replaces the whole day. Another Cube element is added to the day. Bare text
// replaces USD's rate value.
void RateHistoryTest::aStoredDayIsNeverChanged_data() {
    QTest::addColumn<QByteArray>("rates"); // of 27 February 2024, stored with 30
    QTest::addColumn<bool>("stored");
    QTest::newRow("the same day again") << QByteArray() << true;
    QTest::newRow("only one of its currencies")
        << QByteArray("<Cube currency=\"USD\" rate=\"1.0856\"/>") << false;
    QTest::newRow("one rate changed") << QByteArray("1.0857") << false;
    QTest::newRow("one currency more")
        << QByteArray("<Cube currency=\"HRK\" rate=\"7.5345\"/>") << false;
}

// The day is edited in the genuine body, and a new 28 February day is put before it, since days
// run newest first. An unchanged 27th must store with one more row (USD on the 28th). Any other
// edit must refuse the whole store with a fixed reason and no dialog.
void RateHistoryTest::aStoredDayIsNeverChanged() {
    QFETCH(QByteArray, rates);
    QFETCH(bool, stored);
    HistoryFixture d;
    QVERIFY(d.import(genuineHistory(), kMarch2024));
    const QStringList before = storedRows(*d.db);
    // The 27th as a later body gives it, with a day after it.
    QByteArray genuine = genuineHistory();
    // 24 is the length of `<Cube time="2024-02-27">`, so from points at the first rate of that day
    // and to points at the day's closing tag.
    const qsizetype from = genuine.indexOf("<Cube time=\"2024-02-27\">") + 24;
    const qsizetype to = genuine.indexOf("</Cube>", from);
    if (rates.startsWith('<') && rates.contains("USD"))
        genuine.replace(from, to - from, rates);
    else if (rates.startsWith('<'))
        genuine.insert(to, rates);
    else if (!rates.isEmpty())
        genuine.replace(genuine.indexOf("rate=\"1.0856\"", from) + 6, 6, rates);
    genuine.insert(genuine.indexOf("<Cube time=\"2024-02-27\">"),
                   "<Cube time=\"2024-02-28\"><Cube currency=\"USD\" rate=\"1.0827\"/></Cube>");
    // 17:00 in Paris on 28 February is past the 16:30 cut-off, so the new 28th is not refused as a
    // day to come.
    const QDateTime now(QDate(2024, 2, 28), QTime(17, 0), QTimeZone("Europe/Paris"));
    const RateHistory::Feed feed = RateHistory::read(genuine, now);
    QCOMPARE(feed.refusal, QString());
    const RateHistory::Stored result = d.history.store(feed.days);
    QCOMPARE(bool(result), stored);
    if (stored) {
        QCOMPARE(storedRows(*d.db).size(), before.size() + 1);
        return;
    }
    QCOMPARE(result.result, RateHistory::Stored::Result::Refused);
    QCOMPARE(result.reason, QStringLiteral("l'historique de la BCE donne pour le 27/02/2024 "
                                           "d'autres taux que ceux déjà enregistrés"));
    QCOMPARE(d.test.dialogs->shown.size(), 0);
    QCOMPARE(storedRows(*d.db), before);
}

// Every day carries USD except 6 March, which carries only XAU. That day has no currency with a
// name, so store must refuse the whole history, name the day in its reason, and keep the table
// unchanged.
void RateHistoryTest::aDayWithoutANamedCurrencyIsRefused() {
    HistoryFixture d;
    QVERIFY(d.import(genuineHistory(), kMarch2024));
    const QStringList before = storedRows(*d.db);
    const QByteArray body =
        syntheticHistory(QDate(2024, 2, 28), QDate(2024, 3, 8), [](const QDate& day) {
            return day == QDate(2024, 3, 6) ? QStringList{QStringLiteral("XAU")}
                                            : QStringList{QStringLiteral("USD")};
        });
    const RateHistory::Feed feed = RateHistory::read(body, kMarch2024);
    QCOMPARE(feed.refusal, QString());
    const RateHistory::Stored result = d.history.store(feed.days);
    QCOMPARE(result.result, RateHistory::Stored::Result::Refused);
    QVERIFY2(result.reason.contains(u"06/03/2024 aucune devise qui ait un nom"),
             qPrintable(result.reason));
    QCOMPARE(storedRows(*d.db), before);
}

// store accepts a callback that it calls between slices of work. Returning false cancels, and
// everything stored so far is undone. The history ends on 29 November 2023, the day before the
// genuine feed begins, so no day overlaps and a complete store adds exactly days × 30 rows.
void RateHistoryTest::aLongStoreLetsTheWindowAnswerAndCanStop() {
    HistoryFixture d;
    QVERIFY(d.import(genuineHistory(), kMarch2024));
    const QStringList before = storedRows(*d.db);
    const RateHistory::Feed feed =
        RateHistory::read(syntheticHistory(RateHistory::firstDay(), QDate(2023, 11, 29),
                                           [](const QDate&) { return thirtyCurrencies(); }),
                          kMarch2024);
    QCOMPARE(feed.refusal, QString());
    int pauses = 0;
    // The callback returns true twice and false on its third call, so the store must report
    // Cancelled after exactly 3 pauses.
    const RateHistory::Stored stopped = d.history.store(feed.days, [&pauses] {
        QTest::qWait(30); // longer than a slice: the next one pauses again
        return ++pauses < 3;
    });
    QCOMPARE(stopped.result, RateHistory::Stored::Result::Cancelled);
    QCOMPARE(pauses, 3);
    QCOMPARE(storedRows(*d.db), before);
    pauses = 0;
    // Returning true every time lets the store finish, and it must still have paused at least
    // once.
    QVERIFY(d.history.store(feed.days, [&pauses] {
        ++pauses;
        return true;
    }));
    QVERIFY(pauses > 0);
    QCOMPARE(storedRows(*d.db).size(), before.size() + feed.days.size() * 30);
}

QTEST_MAIN(RateHistoryTest)
#include "tst_RateHistory.moc"
