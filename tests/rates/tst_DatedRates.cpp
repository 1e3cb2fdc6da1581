// SPDX-License-Identifier: GPL-3.0-or-later
#include "DatedRates.h"
#include "FeedServer.h"
#include "RatesRun.h"
#include "SyntheticHistory.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

Q_DECLARE_METATYPE(FeedServer::Response)

namespace {

// Every working day from 2 January 2023 to 27 February 2024, three currencies.
QByteArray earlyHistory() {
    return syntheticHistory(QDate(2023, 1, 2), QDate(2024, 2, 27), [](const QDate&) {
        return QStringList{QStringLiteral("USD"), QStringLiteral("JPY"), QStringLiteral("GBP")};
    });
}

struct Setup {
    Setup() {
        // Two weeks after the genuine 90-day feed's last day.
        test.now = QDateTime(QDate(2024, 3, 12), QTime(10, 0), QTimeZone("Europe/Paris"));
        useServer(test, server);
        db = std::make_unique<DBTools>(test.env, QStringLiteral("Vantelo"));
        if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
            qFatal("database not opened");
        rates = std::make_unique<DatedRates>(test.env, *db);
    }
    TestEnvironment test;
    FeedServer server{FeedServer::Tls::Trusted};
    std::unique_ptr<DBTools> db;
    std::unique_ptr<DatedRates> rates;
};

} // namespace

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
};

void DatedRatesTest::refusedWithoutAsking_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("says");
    QTest::newRow("before the euro") << QDate(1999, 1, 3) << "04/01/1999 : le 03/01/1999";
    QTest::newRow("long before") << QDate(1950, 6, 1) << "04/01/1999";
    QTest::newRow("tomorrow") << QDate(2024, 3, 13) << "Le 13/03/2024 est dans le futur";
}

void DatedRatesTest::refusedWithoutAsking() {
    QFETCH(QDate, day);
    QFETCH(QString, says);
    Setup s;
    s.server.serve(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")));
    const DatedRates::Answer answer = s.rates->choose(day);
    QVERIFY(answer.refused());
    QVERIFY2(answer.refusal.contains(says), qPrintable(answer.refusal));
    QCOMPARE(s.server.requests().size(), 0);
}

void DatedRatesTest::aRecentDayComesFromThe90DayHistory() {
    Setup s;
    s.server.serve(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")));
    QSignalSpy progress(s.rates.get(), &DatedRates::progress);
    const DatedRates::Answer christmas = s.rates->choose(QDate(2023, 12, 25));
    QCOMPARE(christmas.published, QDate(2023, 12, 22));
    QCOMPARE(s.server.requests(),
             QList<QByteArray>{"GET /stats/eurofxref/eurofxref-hist-90d.xml HTTP/1.1"});
    QVERIFY(progress.size() >= 2);
    QVERIFY(progress.first().first().toString().startsWith(u"Téléchargement"));
    QCOMPARE(progress.last().first().toString(), QString());
    // Now stored: the other days of the feed come without a download.
    QCOMPARE(s.rates->choose(QDate(2024, 2, 25)).published, QDate(2024, 2, 23));
    QCOMPARE(s.rates->choose(QDate(2024, 1, 1)).published, QDate(2023, 12, 29));
    // After the feed's last day, rates not published are not fetched twice.
    QCOMPARE(s.rates->choose(QDate(2024, 3, 1)).published, QDate(2024, 2, 27));
    QCOMPARE(s.server.requests().size(), 1);
}

void DatedRatesTest::anOlderDayComesFromTheWholeHistoryOnce() {
    Setup s;
    s.server.serve(earlyHistory());
    QCOMPARE(s.rates->choose(QDate(2023, 5, 1)).published, QDate(2023, 4, 28));
    QCOMPARE(s.server.requests(),
             QList<QByteArray>{"GET /stats/eurofxref/eurofxref-hist.xml HTTP/1.1"});
    QCOMPARE(RateHistory(*s.db).storedSpan(), qMakePair(QDate(2023, 1, 2), QDate(2024, 2, 27)));
    // Before the history's first day: nothing published, and no second try.
    const DatedRates::Answer before = s.rates->choose(QDate(2022, 12, 30));
    QVERIFY(before.refused());
    QVERIFY2(before.refusal.contains(u"30/12/2022"), qPrintable(before.refusal));
    QCOMPARE(s.server.requests().size(), 1);
}

void DatedRatesTest::offlineTheStoredHistoryServes() {
    Setup s;
    s.server.serve(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")));
    QVERIFY(s.rates->choose(QDate(2024, 2, 20)).published.isValid());
    s.test.online = false;
    DatedRates later(s.test.env, *s.db); // the next run
    QCOMPARE(later.choose(QDate(2024, 2, 18)).published, QDate(2024, 2, 16));
    const DatedRates::Answer missing = later.choose(QDate(2023, 6, 15));
    QVERIFY(missing.refused());
    QVERIFY2(missing.refusal.contains(u"15/06/2023 ne sont pas enregistrés"),
             qPrintable(missing.refusal));
    QCOMPARE(s.server.requests().size(), 1);
}

void DatedRatesTest::aFailedDownloadSaysWhy_data() {
    QTest::addColumn<FeedServer::Response>("response");
    QTest::addColumn<QString>("says");
    QTest::addColumn<qint64>("maxBytes");
    const qint64 bound = Environment().maxFeedBytes;
    QTest::newRow("error status") << response(htmlPage("404 Not Found"), 404) << "HTTP 404"
                                  << bound;
    QTest::newRow("an HTML page") << response(htmlPage("Maintenance"), 200) << "pas un historique"
                                  << bound;
    const QByteArray genuine = fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml"));
    QTest::newRow("cut short") << response(genuine.left(genuine.size() - 40)) << "incomplet"
                               << bound;
    QTest::newRow("over the bound")
        << response(genuine) << "trop volumineuse" << qint64(genuine.size() / 2);
    FeedServer::Response silent;
    silent.mode = FeedServer::Response::Mode::Silent;
    QTest::newRow("no answer") << silent << "n'a pas répondu dans les 3 s" << bound;
}

void DatedRatesTest::aFailedDownloadSaysWhy() {
    QFETCH(FeedServer::Response, response);
    QFETCH(QString, says);
    QFETCH(qint64, maxBytes);
    Setup s;
    s.test.env.maxFeedBytes = maxBytes;
    s.server.setResponse(response);
    const DatedRates::Answer answer = s.rates->choose(QDate(2024, 2, 20));
    QVERIFY(answer.refused());
    QVERIFY2(answer.refusal.startsWith(u"Les taux BCE du 20/02/2024 n'ont pas pu être téléchargés"),
             qPrintable(answer.refusal));
    QVERIFY2(answer.refusal.contains(says), qPrintable(answer.refusal));
    QVERIFY(!RateHistory(*s.db).storedSpan().first.isValid());
}

void DatedRatesTest::theHistoryAddressesAreBesideTheDailyFeed() {
    const QUrl daily(
        QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"));
    QCOMPARE(
        DatedRates::ninetyDayUrl(daily),
        QUrl(QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-hist-90d.xml")));
    QCOMPARE(DatedRates::wholeHistoryUrl(daily),
             QUrl(QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-hist.xml")));
}

QTEST_MAIN(DatedRatesTest)
#include "tst_DatedRates.moc"
