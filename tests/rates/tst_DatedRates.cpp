// SPDX-License-Identifier: GPL-3.0-or-later
#include "DatedRates.h"
#include "FeedServer.h"
#include "RatesRun.h"
#include "SyntheticHistory.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <optional>

// Registers FeedServer::Response as a meta-type so it can be a QTest data column and be read back
// with QFETCH in aFailedDownloadSaysWhy.
Q_DECLARE_METATYPE(FeedServer::Response)

namespace {

// Every working day from 2 January 2023 to 27 February 2024, three currencies.
QByteArray earlyHistory() {
    // The span ends on 27 February 2024, the same last day as the genuine 90-day fixture, so the
    // stored span checked in anOlderDayComesFromTheWholeHistoryOnce runs from 2 January 2023 to
    // that day.
    return syntheticHistory(QDate(2023, 1, 2), QDate(2024, 2, 27), [](const QDate&) {
        return QStringList{QStringLiteral("USD"), QStringLiteral("JPY"), QStringLiteral("GBP")};
    });
}

// Gives the same three currencies for every day of a synthetic history, whatever the date passed
// in.
QStringList threeCodes(const QDate&) {
    return {QStringLiteral("USD"), QStringLiteral("JPY"), QStringLiteral("GBP")};
}

// A 90-day history as the ECB makes it: its last day and the 89 before.
QByteArray ninetyDays(const QDate& last) {
    // The range last-89 to last is inclusive, 90 days in all: for last = 10 December 2020 it
    // starts on 12 September 2020, the Saturday the window rows below rely on.
    return syntheticHistory(last.addDays(-89), last, threeCodes);
}

// Sets the test clock to an instant on `day` in the Europe/Paris zone, at 18:00 unless another
// time is given.
QDateTime paris(const QDate& day, const QTime& time = QTime(18, 0)) {
    return QDateTime(day, time, QTimeZone("Europe/Paris"));
}

// The request lines are compared with the server's requests() list, which tells which of the two
// history files was fetched and in what order.
const QByteArray kRecentPath = "/stats/eurofxref/eurofxref-hist-90d.xml";
const QByteArray kWholePath = "/stats/eurofxref/eurofxref-hist.xml";
const QByteArray kRecentRequest = "GET " + kRecentPath + " HTTP/1.1";
const QByteArray kWholeRequest = "GET " + kWholePath + " HTTP/1.1";

// Each test builds its own Setup, so the clock, server, database and DatedRates start fresh; test
// and server exist before the body runs, while db and rates are made in it.
struct Setup {
    Setup() {
        // Two weeks after the genuine 90-day feed's last day.
        test.now = QDateTime(QDate(2024, 3, 12), QTime(10, 0), QTimeZone("Europe/Paris"));
        useServer(test, server);
        db = std::make_unique<Database>(test.env, QStringLiteral("Vantelo"));
        // A database that cannot be opened stops the whole run with qFatal instead of failing a
        // single test.
        if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
            qFatal("database not opened");
        // rates is built from *db and declared after db, so as a member it is destroyed before the
        // database it was given.
        rates = std::make_unique<DatedRates>(test.env, *db);
    }
    TestEnvironment test;
    FeedServer server{FeedServer::Tls::Trusted};
    std::unique_ptr<Database> db;
    std::unique_ptr<DatedRates> rates;
};

// The answer to the choice of `day`, waited for while the event loop runs
// when its history has to come.
DatedRates::Answer chosen(DatedRates& rates, const QDate& day) {
    // Filled by the answered signal; the optional tells "no answer yet" apart from any Answer
    // value.
    std::optional<DatedRates::Answer> came;
    // Connected before choose() is called, so an answer emitted while choose() is still running
    // also lands in `came`.
    const QMetaObject::Connection told =
        QObject::connect(&rates, &DatedRates::answered,
                         [&came](const DatedRates::Answer& answer) { came = answer; });
    DatedRates::Answer answer = rates.choose(day);
    // Only a pending answer is waited for, for up to 120 s of running event loop; if the wait runs
    // out, the pending answer is returned unchanged.
    if (answer.pending && QTest::qWaitFor([&came] { return came.has_value(); }, 120000))
        answer = *came;
    // The lambda holds `came` by reference, so it is disconnected before this frame ends and a
    // later answered signal cannot write to a dead local.
    QObject::disconnect(told);
    return answer;
}

} // namespace

// QTest runs each private slot as a test function; each slot ending in _data fills the table its
// partner reads with QFETCH, and the partner runs once per row.
class DatedRatesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedWithoutAsking_data();
    void refusedWithoutAsking();
    void aRecentDayComesFromThe90DayHistory();
    void anOlderDayComesFromTheWholeHistoryOnce();
    void offlineTheStoredHistoryServes();
    void aFailedDownloadSaysWhy_data();
    void aFailedDownloadSaysWhy();
    void theHistoryAddressesAreBesideTheDailyFeed();
    void onlyWhatTheHistoryProvesIsAnswered_data();
    void onlyWhatTheHistoryProvesIsAnswered();
    void aLaterPublicationIsFetchedAgain();
    void aDownloadCanBeCancelled_data();
    void aDownloadCanBeCancelled();
    void aHistoryThatCannotBeKeptServesThisRun_data();
    void aHistoryThatCannotBeKeptServesThisRun();
};

// The past is bounded by 4 January 1999, the first day of euro rates, and the future by Setup's
// clock of 12 March 2024; each row gives text the refusal must contain.
void DatedRatesTest::refusedWithoutAsking_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("says");
    QTest::newRow("before the euro") << QDate(1999, 1, 3) << "04/01/1999 : le 03/01/1999";
    QTest::newRow("long before") << QDate(1950, 6, 1) << "04/01/1999";
    // This is the day after Setup's clock of 12 March 2024.
    QTest::newRow("tomorrow") << QDate(2024, 3, 13) << "Le 13/03/2024 est dans le futur";
}

void DatedRatesTest::refusedWithoutAsking() {
    QFETCH(QDate, day);
    QFETCH(QString, says);
    Setup s;
    // The feed is ready to be served, so zero requests shows the refusal came before any download,
    // not from a failed one.
    s.server.serve(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")));
    const DatedRates::Answer answer = chosen(*s.rates, day);
    QVERIFY(answer.refused());
    QVERIFY2(answer.refusal.contains(says), qPrintable(answer.refusal));
    QCOMPARE(s.server.requests().size(), 0);
}

void DatedRatesTest::aRecentDayComesFromThe90DayHistory() {
    Setup s;
    s.server.serve(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")));
    QSignalSpy progress(s.rates.get(), &DatedRates::progress);
    // Christmas 2023 is a Monday, so the answer is the publication of Friday 22 December.
    const DatedRates::Answer christmas = chosen(*s.rates, QDate(2023, 12, 25));
    QCOMPARE(christmas.published, QDate(2023, 12, 22));
    QCOMPARE(s.server.requests(),
             QList<QByteArray>{"GET /stats/eurofxref/eurofxref-hist-90d.xml HTTP/1.1"});
    // At least two progress texts: the first announces the download and the last is empty, which
    // clears the message.
    QVERIFY(progress.size() >= 2);
    QVERIFY(progress.first().first().toString().startsWith(u"Téléchargement"));
    QCOMPARE(progress.last().first().toString(), QString());
    // Now stored: the other days of the feed come without a download.
    QCOMPARE(chosen(*s.rates, QDate(2024, 2, 25)).published, QDate(2024, 2, 23));
    QCOMPARE(chosen(*s.rates, QDate(2024, 1, 1)).published, QDate(2023, 12, 29));
    // After the feed's last day, the publications due are missing: the
    // whole history is asked, and since it does not hold them either the
    // day is refused; neither file is asked again before a new publication.
    for (int time = 0; time < 2; ++time) {
        const DatedRates::Answer after = chosen(*s.rates, QDate(2024, 3, 1));
        QVERIFY(after.refused());
        QVERIFY2(after.refusal.contains(u"01/03/2024 ne figurent pas"), qPrintable(after.refusal));
    }
    // One request for each file across both passes: the 90-day file first, then the whole history.
    QCOMPARE(s.server.requests(), (QList<QByteArray>{kRecentRequest, kWholeRequest}));
}

void DatedRatesTest::anOlderDayComesFromTheWholeHistoryOnce() {
    Setup s;
    s.server.serve(earlyHistory());
    // The served history has no 1 May 2023, so the answer is Friday 28 April, and 2023 is fetched
    // from the whole history alone.
    QCOMPARE(chosen(*s.rates, QDate(2023, 5, 1)).published, QDate(2023, 4, 28));
    QCOMPARE(s.server.requests(),
             QList<QByteArray>{"GET /stats/eurofxref/eurofxref-hist.xml HTTP/1.1"});
    // The whole downloaded file is stored, not only the asked day: the span matches earlyHistory's
    // first and last days.
    QCOMPARE(RateHistory(*s.db).storedSpan(), qMakePair(QDate(2023, 1, 2), QDate(2024, 2, 27)));
    // Before the history's first day: nothing published, and no second try.
    const DatedRates::Answer before = chosen(*s.rates, QDate(2022, 12, 30));
    QVERIFY(before.refused());
    QVERIFY2(before.refusal.contains(u"30/12/2022"), qPrintable(before.refusal));
    QCOMPARE(s.server.requests().size(), 1);
}

void DatedRatesTest::offlineTheStoredHistoryServes() {
    Setup s;
    s.server.serve(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")));
    // The first run downloads and stores the 90-day history.
    QVERIFY(chosen(*s.rates, QDate(2024, 2, 20)).published.isValid());
    s.test.online = false;
    DatedRates later(s.test.env, *s.db); // the next run
    // 18 February 2024 is a Sunday; offline, the new instance answers Friday the 16th from the
    // stored rows.
    QCOMPARE(chosen(later, QDate(2024, 2, 18)).published, QDate(2024, 2, 16));
    // June 2023 lies outside the stored 90-day span, and offline it is refused as not stored
    // rather than not published.
    const DatedRates::Answer missing = chosen(later, QDate(2023, 6, 15));
    QVERIFY(missing.refused());
    QVERIFY2(missing.refusal.contains(u"15/06/2023 ne sont pas enregistrés"),
             qPrintable(missing.refusal));
    // The single request is the first run's; the offline run asked for nothing.
    QCOMPARE(s.server.requests().size(), 1);
}

void DatedRatesTest::aFailedDownloadSaysWhy_data() {
    QTest::addColumn<FeedServer::Response>("response");
    QTest::addColumn<QString>("says");
    QTest::addColumn<qint64>("maxBytes");
    // The default feed-size bound of a fresh Environment, kept for every row except the one that
    // tests the bound.
    const qint64 bound = Environment().maxFeedBytes;
    QTest::newRow("error status") << response(htmlPage("404 Not Found"), 404) << "HTTP 404"
                                  << bound;
    QTest::newRow("an HTML page") << response(htmlPage("Maintenance"), 200) << "pas un historique"
                                  << bound;
    const QByteArray genuine = fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml"));
    // The genuine fixture with its last 40 bytes cut off, so the XML never closes.
    QTest::newRow("cut short") << response(genuine.left(genuine.size() - 40)) << "incomplet"
                               << bound;
    // The bound is half the genuine file's size, so a full download goes over it.
    QTest::newRow("over the bound")
        << response(genuine) << "trop volumineuse" << qint64(genuine.size() / 2);
    // A silent response never answers, and the refusal must name the 3 s wait.
    FeedServer::Response silent;
    silent.mode = FeedServer::Response::Mode::Silent;
    QTest::newRow("no answer") << silent << "n'a pas répondu dans les 3 s" << bound;
}

void DatedRatesTest::aFailedDownloadSaysWhy() {
    QFETCH(FeedServer::Response, response);
    QFETCH(QString, says);
    QFETCH(qint64, maxBytes);
    Setup s;
    // Set before choose() so the download of this row is checked against it.
    s.test.env.maxFeedBytes = maxBytes;
    s.server.setResponse(response);
    const DatedRates::Answer answer = chosen(*s.rates, QDate(2024, 2, 20));
    QVERIFY(answer.refused());
    QVERIFY2(answer.refusal.startsWith(u"Les taux BCE du 20/02/2024 n'ont pas pu être téléchargés"),
             qPrintable(answer.refusal));
    QVERIFY2(answer.refusal.contains(says), qPrintable(answer.refusal));
    // Whatever the failure, no day reaches the database.
    QVERIFY(!RateHistory(*s.db).storedSpan().first.isValid());
}

void DatedRatesTest::theHistoryAddressesAreBesideTheDailyFeed() {
    const QUrl daily(
        QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"));
    // Both history addresses keep the daily feed's scheme, host and directory and change only its
    // file name.
    QCOMPARE(
        DatedRates::ninetyDayUrl(daily),
        QUrl(QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-hist-90d.xml")));
    QCOMPARE(DatedRates::wholeHistoryUrl(daily),
             QUrl(QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-hist.xml")));
}

void DatedRatesTest::onlyWhatTheHistoryProvesIsAnswered_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("stored"); // before the ask
    QTest::addColumn<QByteArray>("recent");
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<QDate>("asked");
    QTest::addColumn<QDate>("published"); // invalid: refused
    QTest::addColumn<QList<QByteArray>>("requests");
    // A 90-day history ending 10 December 2020, so its window starts on Saturday 12 September
    // 2020.
    const QByteArray stale = ninetyDays(QDate(2020, 12, 10));
    const QByteArray genuine = fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml"));
    // With the clock in 2026 and both files ending in 2020, neither proves 20 November 2026: both
    // are fetched and the day is refused.
    QTest::newRow("a 90-day history of 2020 for a day of 2026")
        << paris(QDate(2026, 11, 20)) << QByteArray() << stale << stale << QDate(2026, 11, 20)
        << QDate() << QList<QByteArray>{kRecentRequest, kWholeRequest};
    // The genuine 90-day file ends 27 February 2024, so served at both paths it cannot prove 15
    // June 2025, and both files are asked.
    QTest::newRow("a 90-day history served as the whole one")
        << paris(QDate(2025, 6, 20)) << QByteArray() << genuine << genuine << QDate(2025, 6, 15)
        << QDate() << QList<QByteArray>{kRecentRequest, kWholeRequest};
    // 12 September 2020 is the 90-day window's first day, a Saturday: its
    // Friday is before the window, only the whole history holds it.
    const QByteArray year = syntheticHistory(QDate(2020, 1, 2), QDate(2020, 12, 10), threeCodes);
    QTest::newRow("the Saturday the 90-day window starts with")
        << paris(QDate(2020, 12, 10)) << QByteArray() << stale << year << QDate(2020, 9, 12)
        << QDate(2020, 9, 11) << QList<QByteArray>{kWholeRequest};
    // The stored 20 August 2020 is earlier than the asked day but leaves the days up to the window
    // uncovered, and the whole file served is the stale 90-day one, so Friday 11 September stays
    // unproven and the day is refused.
    QTest::newRow("that Saturday with an earlier day stored")
        << paris(QDate(2020, 12, 10))
        << syntheticHistory(QDate(2020, 8, 20), QDate(2020, 8, 20), threeCodes) << stale << stale
        << QDate(2020, 9, 12) << QDate() << QList<QByteArray>{kWholeRequest};
    // 15 September 2020 is a Tuesday inside the 90-day window, so that file alone answers it.
    QTest::newRow("a day the 90-day history holds")
        << paris(QDate(2020, 12, 10)) << QByteArray() << stale << year << QDate(2020, 9, 15)
        << QDate(2020, 9, 15) << QList<QByteArray>{kRecentRequest};
}

void DatedRatesTest::onlyWhatTheHistoryProvesIsAnswered() {
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, recent);
    QFETCH(QByteArray, whole);
    QFETCH(QDate, asked);
    QFETCH(QDate, published);
    QFETCH(QList<QByteArray>, requests);
    Setup s;
    s.test.now = now;
    // Rows with stored bytes put them into the database before the ask, read against the row's
    // clock.
    if (!stored.isEmpty())
        QVERIFY(RateHistory(*s.db).store(RateHistory::read(stored, now).days));
    // Each path gets its own response, so a row can tell the two files apart by what they hold.
    s.server.setResponseAt(kRecentPath, response(recent));
    s.server.setResponseAt(kWholePath, response(whole));
    const DatedRates::Answer answer = chosen(*s.rates, asked);
    QCOMPARE(answer.published, published);
    QCOMPARE(s.server.requests(), requests);
    // For a refused row, the refusal must name the asked day as dd/MM/yyyy.
    if (!published.isValid()) {
        QVERIFY2(answer.refusal.contains(asked.toString(QStringLiteral("dd/MM/yyyy")) +
                                         QStringLiteral(" ne figurent pas")),
                 qPrintable(answer.refusal));
        // Neither at the next run, from what was stored.
        s.test.online = false;
        // A fresh instance on the same database, offline, must not answer the day from what the
        // failed ask stored.
        DatedRates later(s.test.env, *s.db);
        QVERIFY(chosen(later, asked).refused());
    }
}

void DatedRatesTest::aLaterPublicationIsFetchedAgain() {
    Setup s;
    // A window left open from one evening to the next.
    s.test.now = paris(QDate(2024, 2, 26));
    // At 18:00 on 26 February the 90-day file ends that same day.
    s.server.serve(ninetyDays(QDate(2024, 2, 26)));
    QCOMPARE(chosen(*s.rates, QDate(2024, 2, 26)).published, QDate(2024, 2, 26));
    s.test.now = paris(QDate(2024, 2, 27));
    // The next evening a new file ends on the 27th; the stored rows stop at the 26th, so the
    // 90-day file is fetched again.
    s.server.serve(ninetyDays(QDate(2024, 2, 27)));
    QCOMPARE(chosen(*s.rates, QDate(2024, 2, 27)).published, QDate(2024, 2, 27));
    // The same 90-day file was asked twice and the whole history never.
    QCOMPARE(s.server.requests(), (QList<QByteArray>{kRecentRequest, kRecentRequest}));
}

void DatedRatesTest::aDownloadCanBeCancelled_data() {
    QTest::addColumn<bool>("whileStoring");
    QTest::newRow("while it downloads") << false;
    QTest::newRow("while it is stored") << true;
}

void DatedRatesTest::aDownloadCanBeCancelled() {
    QFETCH(bool, whileStoring);
    Setup s;
    // 11 December 2026 puts 12 June 2003 far outside any 90-day window, so only the whole history
    // is asked.
    s.test.now = paris(QDate(2026, 12, 11));
    // A 60 s time-out lets only a cancel end the download; the 30 s check after choose() shows it
    // was the cancel.
    s.test.env.historyTimeoutMs = 60000;
    if (whileStoring) {
        // Every day since 1999: stored in many slices.
        s.server.serve(syntheticHistory(RateHistory::firstDay(), QDate(2026, 12, 11),
                                        [](const QDate&) { return thirtyCurrencies(); }));
    } else {
        s.server.setResponse(response(QByteArray(), 200, FeedServer::Response::Mode::Drip));
    }
    // Cancelled once the body comes, or a moment after its store began.
    QTimer canceller;
    canceller.setSingleShot(true);
    // The single-shot timer calls cancel() 50 ms after it is started, which happens only when the
    // storing progress text appears.
    QObject::connect(&canceller, &QTimer::timeout, s.rates.get(), &DatedRates::cancel);
    QObject::connect(s.rates.get(), &DatedRates::progress, &canceller, [&](const QString& text) {
        if (whileStoring && text == DatedRates::kStoring())
            canceller.start(50);
    });
    QTimer watch;
    // Every 100 ms the watch cancels once the server has recorded the request, which is how the
    // download row is cancelled.
    QObject::connect(&watch, &QTimer::timeout, s.rates.get(), [&] {
        if (!whileStoring && !s.server.requests().isEmpty())
            s.rates->cancel();
    });
    watch.start(100);
    QElapsedTimer clock;
    clock.start();
    const DatedRates::Answer answer = chosen(*s.rates, QDate(2003, 6, 12));
    QVERIFY(clock.elapsed() < 30000);
    QVERIFY(!answer.published.isValid());
    // A cancelled ask gives neither a publication nor a refusal text.
    QCOMPARE(answer.refusal, QString());
    QVERIFY(!s.rates->isBusy());
    // Even when cancelled during storing, no slice of the history stays in the database.
    QVERIFY(!RateHistory(*s.db).storedSpan().first.isValid());
    QCOMPARE(s.server.requests(), QList<QByteArray>{kWholeRequest});
}

void DatedRatesTest::aHistoryThatCannotBeKeptServesThisRun_data() {
    QTest::addColumn<QString>("pragma");
    QTest::addColumn<QString>("says");
    QTest::newRow("a read-only database") << QString() << "en lecture seule";
    QTest::newRow("a full disk") << "max_page_count"
                                 << "le disque est plein";
}

void DatedRatesTest::aHistoryThatCannotBeKeptServesThisRun() {
    QFETCH(QString, pragma);
    QFETCH(QString, says);
    Setup s;
    s.server.serve(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")));
    // The test alters the same connection that rates stores through.
    QSqlDatabase& db = s.db->db();
    QSqlQuery query(db);
    if (pragma.isEmpty()) {
        // The file became read-only while the program ran.
        db.close();
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
    } else {
        // Setting max_page_count to the current page count means no page can be added, so any
        // store fails like a full disk.
        QVERIFY(query.exec(QStringLiteral("PRAGMA page_count")) && query.next());
        const qint64 pages = query.value(0).toLongLong();
        QVERIFY(query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    }
    // The downloaded day is still answered; the failure to keep it comes as a notice, not a
    // refusal.
    const DatedRates::Answer first = chosen(*s.rates, QDate(2024, 2, 20));
    QCOMPARE(first.published, QDate(2024, 2, 20));
    QVERIFY2(first.notice.startsWith(u"Les taux BCE ont été téléchargés mais ne peuvent pas être "
                                     u"enregistrés"),
             qPrintable(first.notice));
    QVERIFY2(first.notice.contains(says), qPrintable(first.notice));
    // The notice goes out with the answer, and no dialog is shown.
    QCOMPARE(s.test.dialogs->shown.size(), 0);
    // The other days come from what was downloaded, without a word more.
    const DatedRates::Answer second = chosen(*s.rates, QDate(2024, 1, 1));
    QCOMPARE(second.published, QDate(2023, 12, 29));
    QCOMPARE(second.notice, QString());
    // The second answer needed no new download.
    QCOMPARE(s.server.requests().size(), 1);
}

QTEST_MAIN(DatedRatesTest)
#include "tst_DatedRates.moc"
