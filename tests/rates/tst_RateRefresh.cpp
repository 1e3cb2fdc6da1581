// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedServer.h"
#include "RatesRun.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

// QTest columns and QFETCH need registered metatypes for these two FeedServer types.
Q_DECLARE_METATYPE(FeedServer::Tls)
Q_DECLARE_METATYPE(FeedServer::Response)

namespace {

// The path of the daily feed. firstRunOnline checks that the only request made is a GET for this
// path.
const QString kPath = QStringLiteral("/stats/eurofxref/eurofxref-daily.xml");

// rowid order is insertion order, so this list shows the order in which a refresh wrote the codes.
QStringList tableCodesInRowOrder(const RatesRun& run) {
    QStringList codes;
    QSqlQuery query(run.db->db());
    query.exec(QStringLiteral("SELECT IsoCode FROM TauxBCE ORDER BY rowid"));
    while (query.next())
        codes.append(query.value(0).toString());
    return codes;
}

} // namespace

class RateRefreshTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sqlDateToDate_data();
    void sqlDateToDate();
    void firstRunOnline();
    void aPlainHttpAddressIsServedToo();
    void secondRefreshInTheSameRun();
    void offlineAfterOnline();
    void firstRunOfflineUsesTheShippedRates();
    void withoutShippedRatesNothingStops_data();
    void withoutShippedRatesNothingStops();
    void aStoredDateLaterThanTheFeed();
    void theRatesDateIsStoredWithThem();
    void freshness_data();
    void freshness();
    void failedDownloadsChangeNothing_data();
    void failedDownloadsChangeNothing();
    void aFailedInsertionKeepsThePreviousRates();
    void aRedirectToHttpsIsFollowed();
    void withoutTheNetworkModuleTheStoredRatesServe();
    void theDateLabelSpeaksTheWindowsLanguage();
    void aRefreshAskedWhileWaitingIsIgnored();
    void theWholeDownloadIsBoundedWhileTheWindowPaints();
    void aFailedDownloadAtStartShowsTheStoredRates_data();
    void aFailedDownloadAtStartShowsTheStoredRates();
    void infoDialog_data();
    void infoDialog();
};

// A server without TLS yields an http feed address, and a configured http address is downloaded.
// aRedirectToHttpsIsFollowed shows that a redirect down to http is refused instead.
void RateRefreshTest::aPlainHttpAddressIsServedToo() {
    TestEnvironment test;
    FeedServer server(FeedServer::Tls::None);
    server.serve(genuineFeed());
    useServer(test, server);
    QCOMPARE(test.env.feedUrl.scheme(), QStringLiteral("http"));
    RatesRun run(test);
    run.open();
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    QCOMPARE(run.storedRates().size(), 29);
    QCOMPARE(run.currencyBox->count(), 29);
    QCOMPARE(run.ratesDateLabel->text(), QStringLiteral("Taux de change du : 06/07/2026"));
}

// A first run online makes exactly one request and shows no dialog. It inserts the 29 rates in
// feed order and shows the date in green, with one green dot on the icon. The menu starts on USD,
// with its rate written with a decimal comma. After close, a new run reads the stored date
// 2026-07-06.
void RateRefreshTest::firstRunOnline() {
    GenuineFeed f;
    TestEnvironment& test = f.test;
    FeedServer& server = f.server;
    RatesRun run(test);
    QSignalSpy finished(run.refresh.get(), &RateRefresh::refreshFinished);

    run.open();

    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(server.requests(), QList<QByteArray>{"GET " + kPath.toLatin1() + " HTTP/1.1"});
    QVERIFY(test.dialogs->shown.isEmpty());
    QCOMPARE(test.beeps, 29);

    QStringList feedCodes;
    for (const ExchangeRate& rate : run.refresh->feedRates())
        feedCodes.append(rate.isoCode());
    QCOMPARE(tableCodesInRowOrder(run), feedCodes);
    QCOMPARE(run.storedRates().size(), 29);
    QVERIFY(
        run.storedRates().contains(qMakePair(QStringLiteral("GBP"), QStringLiteral("0.85538"))));
    QSqlQuery view(run.db->db());
    QVERIFY(view.exec(QStringLiteral("SELECT count(*) FROM TauxBCEView")));
    QVERIFY(view.next());
    QCOMPARE(view.value(0).toInt(), 29);

    QCOMPARE(run.ratesDateLabel->text(), QStringLiteral("Taux de change du : 06/07/2026"));
    QCOMPARE(run.dateColour(), RatesDateView::kGreen);
    QCOMPARE(run.dots, QList<QColor>{RatesDateView::kGreen});

    QCOMPARE(run.currencyBox->count(), 29);
    QCOMPARE(run.currencyBox->currentIndex(), 0);
    QCOMPARE(run.currencyBox->currentText(), QStringLiteral("USD - Dollar des États-Unis"));
    QCOMPARE(run.rateLabel->text(), QStringLiteral("1 € = 1,1415"));
    QCOMPARE(run.currencyColumnLabel->text(), QStringLiteral("Valeurs en : USD"));

    run.close();
    RatesRun next(test);
    QCOMPARE(next.storedDate(), QStringLiteral("2026-07-06"));
}

// The selection is made by code, not index. After a second refresh that stores the same rates, the
// menu must still be on CZK. The beep count doubles from 29 to 58.
void RateRefreshTest::secondRefreshInTheSameRun() {
    GenuineFeed f;
    TestEnvironment& test = f.test;
    FeedServer& server = f.server;
    RatesRun run(test);
    run.open();
    run.currencyBox->setCurrentIndex(
        run.currencyBox->findData(QStringLiteral("CZK"), CurrencyMenu::kCodeRole));
    const QList<QPair<QString, QString>> first = run.storedRates();

    QVERIFY(run.refreshNow());

    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    QVERIFY2(test.dialogs->shown.isEmpty(), qPrintable(test.dialogs->messages().join(' ')));
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(run.storedRates(), first);
    QCOMPARE(run.currencyBox->count(), 29);
    QCOMPARE(run.menu->selectedCode(), QStringLiteral("CZK"));
    QCOMPARE(test.beeps, 58);
}

// The first run stores the rates and leaves the menu at index 7, RON. Each of the two offline runs
// shows one Caution dialog, keeps the rates, the selection and the green date, and leaves the icon
// without a dot. Only one request ever reaches the server, so an offline run never tries to
// download.
void RateRefreshTest::offlineAfterOnline() {
    GenuineFeed f;
    TestEnvironment& test = f.test;
    FeedServer& server = f.server;
    {
        RatesRun run(test);
        run.open();
        run.currencyBox->setCurrentIndex(7);
        run.close();
    }
    test.online = false;
    for (int offlineRun = 0; offlineRun < 2; ++offlineRun) {
        test.dialogs->clear();
        RatesRun run(test);
        run.open();

        QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Offline);
        QCOMPARE(test.dialogs->shown.size(), 1);
        const DialogRequest& notice = test.dialogs->shown.first();
        QCOMPARE(notice.icon, DialogRequest::Icon::Caution);
        QCOMPARE(notice.title, QStringLiteral("Absence de connection à Internet"));
        QCOMPARE(notice.message, QStringLiteral("Vous n'êtes pas connecté à Internet"));
        QCOMPARE(notice.explanation,
                 QStringLiteral("Le taux de change utilisé sera celui de la dernière connexion"));
        QCOMPARE(notice.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(test.quitRequests.isEmpty());

        // The date of the stored rates, in the short form; green, as they are
        // still the latest published; the icon is left alone. Why they were
        // not renewed is told in the status line.
        QCOMPARE(run.ratesDateLabel->text(), QStringLiteral("Taux de change du : 06/07/2026"));
        QCOMPARE(run.dateColour(), RatesDateView::kGreen);
        QVERIFY(run.dots.isEmpty());
        QCOMPARE(run.refresh->statusText(),
                 QStringLiteral("Mise à jour impossible : pas de connexion à Internet — taux du "
                                "06/07/2026 conservés"));
        QCOMPARE(run.ratesDateLabel->toolTip(), run.refresh->statusText());
        QCOMPARE(run.currencyBox->count(), 29);
        QCOMPARE(run.currencyBox->currentIndex(), 7);
        QCOMPARE(run.currencyColumnLabel->text(), QStringLiteral("Valeurs en : RON"));
        run.close(); // an offline run keeps the stored date
    }
    QCOMPARE(server.requests().size(), 1);
}

// A first start without network stores the rates shipped with the program
// as a downloaded feed, and says so; the next start online replaces them.
void RateRefreshTest::firstRunOfflineUsesTheShippedRates() {
    // The clock is Wednesday 8 July at 18:00, when the 8th is due, so the shipped rates of 6 July
    // are shown in red. No request is made. Online again, the new feed replaces them completely.
    GenuineFeed f;
    TestEnvironment& test = f.test;
    test.online = false;
    test.now = QDateTime(QDate(2026, 7, 8), QTime(18, 0), QTimeZone("Europe/Paris"));
    {
        RatesRun run(test);
        run.open();

        QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::ShippedRates);
        QCOMPARE(test.dialogs->shown.size(), 1);
        const DialogRequest& notice = test.dialogs->shown.first();
        QCOMPARE(notice.icon, DialogRequest::Icon::Caution);
        QCOMPARE(notice.title, QStringLiteral("Absence de connection à Internet"));
        QCOMPARE(notice.message, QStringLiteral("Vous n'êtes pas connecté à Internet"));
        QCOMPARE(
            notice.explanation,
            QStringLiteral("Les taux de change utilisés sont ceux livrés avec Vantelo, du "
                           "06/07/2026 ; ils seront mis à jour dès le retour de la connexion."));
        QCOMPARE(notice.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(test.quitRequests.isEmpty());
        QVERIFY(f.server.requests().isEmpty());

        QCOMPARE(run.storedRates().size(), 29);
        QCOMPARE(run.currencyBox->count(), 29);
        QVERIFY(run.currencyBox->isEnabled());
        QCOMPARE(run.rateLabel->text(), QStringLiteral("1 € = 1,1415"));
        QCOMPARE(run.ratesDateLabel->text(),
                 QStringLiteral("Taux de change du : 06/07/2026, pas à jour"));
        QCOMPARE(run.dateColour(), RatesDateView::kRed);
        QCOMPARE(run.refresh->statusText(),
                 QStringLiteral("Pas de connexion à Internet : taux livrés avec Vantelo, du "
                                "06/07/2026, mis à jour dès le retour de la connexion"));
        run.close();
    }
    test.online = true;
    test.dialogs->clear();
    f.server.serve(feed("2026-07-08", {{"USD", "1.2"}, {"JPY", "170"}}));
    RatesRun run(test);
    run.open();
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    QVERIFY(test.dialogs->shown.isEmpty());
    // storedRates lists codes alphabetically. "170" reads back as "170.0" because the rate is
    // stored as a number, not as the feed's text.
    QCOMPARE(run.storedRates(), (QList<QPair<QString, QString>>{{"JPY", "170.0"}, {"USD", "1.2"}}));
    QCOMPARE(run.ratesDateLabel->text(), QStringLiteral("Taux de change du : 08/07/2026"));
    QCOMPARE(run.refresh->statusText(), QString());
}

// "-" leaves the shipped file out. The last row is a well-formed feed whose only rate is refused.
void RateRefreshTest::withoutShippedRatesNothingStops_data() {
    QTest::addColumn<QByteArray>("shipped"); // "-" for no file
    QTest::newRow("missing") << QByteArray("-");
    QTest::newRow("not a feed") << QByteArray("<html><body>rien</body></html>");
    QTest::newRow("a rate refused") << feed("2026-07-06", {{"USD", "1e308"}});
}

// Without network, stored rates or a usable shipped feed, the program still
// runs: the currency menu is empty and disabled and says why.
void RateRefreshTest::withoutShippedRatesNothingStops() {
    // Only the currency-names file is copied into a temporary resources folder, so the shipped
    // feed is the only thing that varies between rows. With nothing usable, the outcome is
    // FirstUseOffline, with no dialog and no request to quit. The menu is empty and disabled, and
    // the label says the date is unknown.
    QFETCH(QByteArray, shipped);
    TestEnvironment test;
    test.online = false;
    QTemporaryDir resources;
    QVERIFY(QFile::copy(test.env.resourcesFolder + QStringLiteral("/Noms_monnaies.txt"),
                        resources.filePath(QStringLiteral("Noms_monnaies.txt"))));
    if (shipped != "-") {
        QFile file(resources.filePath(RateRefresh::kShippedFeedFile()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(shipped);
    }
    test.env.resourcesFolder = resources.path();
    RatesRun run(test);

    run.open();

    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::FirstUseOffline);
    QVERIFY2(test.dialogs->shown.isEmpty(), qPrintable(test.dialogs->messages().join('|')));
    QVERIFY(test.quitRequests.isEmpty());
    QVERIFY(run.storedRates().isEmpty());
    QCOMPARE(run.currencyBox->count(), 0);
    QVERIFY(!run.currencyBox->isEnabled());
    QVERIFY(run.currencyBox->toolTip().startsWith(
        QStringLiteral("Aucun taux de change n'est encore disponible")));
    QCOMPARE(run.refresh->statusText(),
             QStringLiteral("Aucun taux de change disponible : les montants en devise seront "
                            "calculés après la première connexion à Internet"));
    QCOMPARE(run.ratesDateLabel->text(),
             QStringLiteral("Taux de change du : date inconnue, pas à jour"));
    QVERIFY(run.storedDate().isEmpty());
}

// ReadFeed is called directly, with no server. The older 2024 feed is kept out with KeptStored.
// The scope ends without close, yet the next run finds both the rates and the date of the 6th, so
// the date must be written together with the rates.
void RateRefreshTest::theRatesDateIsStoredWithThem() {
    TestEnvironment test;
    test.now = QDateTime(QDate(2026, 7, 10), QTime(18, 0), QTimeZone("Europe/Paris"));
    QList<QPair<QString, QString>> ofThe6th;
    {
        RatesRun run(test);
        run.refresh->ReadFeed(fixture(QStringLiteral("ecb/feed-2026-07-06.xml")));
        QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
        ofThe6th = run.storedRates();
        QCOMPARE(ofThe6th.size(), 29);
        // An older feed later in the same run does not replace them.
        run.refresh->ReadFeed(fixture(QStringLiteral("ecb/feed-2024-02-27.xml")));
        QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::KeptStored);
        QCOMPARE(run.storedRates(), ofThe6th);
        // The run ends without its close, as a killed program's does.
    }
    RatesRun next(test);
    QCOMPARE(next.storedRates(), ofThe6th);
    QCOMPARE(next.storedDate(), QStringLiteral("2026-07-06"));
}

// The stored date is the 10th, later than the feed of the 6th that the server still hands out, so
// the feed is kept out. At 18:00 on Friday 10 July, the 10th is the due day, so the label is green
// with no status text. The menu keeps the order in which the two rates were stored.
void RateRefreshTest::aStoredDateLaterThanTheFeed() {
    GenuineFeed f;
    TestEnvironment& test = f.test;
    // A server still handing out the feed of the 6th on the evening of the 10th.
    test.now = QDateTime(QDate(2026, 7, 10), QTime(18, 0), QTimeZone("Europe/Paris"));
    const QList<QPair<QString, QString>> later = {{"GBP", "0.9"}, {"USD", "1.5"}};
    {
        RatesRun run(test);
        run.storeRates({{"USD", 1.5}, {"GBP", 0.9}});
        run.prefs->SetPrefString(QStringLiteral("DateOfLastRateChange"),
                                 QStringLiteral("2026-07-10"));
        run.prefs->WritePrefDB();
    }
    {
        RatesRun run(test);
        run.open();

        QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::KeptStored);
        QCOMPARE(run.storedRates(), later);
        // The date of the rates in use, those of the 10th, due that evening.
        QCOMPARE(run.ratesDateLabel->text(), QStringLiteral("Taux de change du : 10/07/2026"));
        QCOMPARE(run.dateColour(), RatesDateView::kGreen);
        QCOMPARE(run.dots, QList<QColor>{RatesDateView::kGreen});
        QCOMPARE(run.refresh->statusText(), QString());
        QCOMPARE(run.menuTexts(), (QStringList{QStringLiteral("USD - Dollar des États-Unis"),
                                               QStringLiteral("GBP - Livre sterling")}));
        QCOMPARE(run.rateLabel->text(), QStringLiteral("1 € = 1,5000"));
        run.close();
    }
    // The rates in the table are still those of the 10th.
    RatesRun next(test);
    QCOMPARE(next.storedDate(), QStringLiteral("2026-07-10"));
}

// The date is green when the rates in use are from latestDueRateDay(now) or later, and red
// otherwise. For example, at Monday 18:00 the due day is Monday the 6th, so Friday's rates are
// red. At Monday 16:00 it is still Friday, so the same rates are green. At Saturday noon,
// Thursday's rates are a day behind Friday.
void RateRefreshTest::freshness_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("feedDate");
    QTest::addColumn<QString>("storedDate");
    QTest::addColumn<QColor>("colour");

    const QTimeZone paris("Europe/Paris");
    auto at = [&](int m, int d, int h, int min) {
        return QDateTime(QDate(2026, m, d), QTime(h, min), paris);
    };
    const QColor green = RatesDateView::kGreen;
    const QColor red = RatesDateView::kRed;
    QTest::newRow("today's rates after 16:30")
        << at(7, 6, 18, 0) << QByteArray("2026-07-06") << QString() << green;
    QTest::newRow("Friday's rates on Monday evening")
        << at(7, 6, 18, 0) << QByteArray("2026-07-03") << QString() << red;
    QTest::newRow("Friday's rates on Monday before 16:30")
        << at(7, 6, 16, 0) << QByteArray("2026-07-03") << QString() << green;
    QTest::newRow("Friday's rates on Sunday")
        << at(7, 5, 12, 0) << QByteArray("2026-07-03") << QString() << green;
    QTest::newRow("Thursday's rates on Saturday")
        << at(7, 4, 12, 0) << QByteArray("2026-07-02") << QString() << red;
    QTest::newRow("newer than the stored rates")
        << at(7, 6, 18, 0) << QByteArray("2026-07-06") << "2026-07-03" << green;
    QTest::newRow("same day as the stored rates")
        << at(7, 6, 18, 0) << QByteArray("2026-07-06") << "2026-07-06" << green;
    // With no rates stored, the feed's are the rates in use, whatever date
    // the preference held.
    QTest::newRow("older than a stored date without rates")
        << at(7, 6, 18, 0) << QByteArray("2026-07-06") << "2026-07-07" << green;
    QTest::newRow("stored date empty")
        << at(7, 6, 18, 0) << QByteArray("2026-07-06") << "" << green;
    QTest::newRow("stored date unreadable")
        << at(7, 6, 18, 0) << QByteArray("2026-07-06") << "juillet" << green;
}

// A null stored date leaves the preference unset. The expected label formats the feed's date in
// the French short form and adds ", pas à jour" only when the colour is red.
void RateRefreshTest::freshness() {
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, feedDate);
    QFETCH(QString, storedDate);
    QFETCH(QColor, colour);

    TestEnvironment test;
    test.now = now;
    FeedServer server(FeedServer::Tls::Trusted);
    server.serve(feed(feedDate, {{"USD", "1.08"}, {"JPY", "160.2"}}));
    useServer(test, server);
    RatesRun run(test);
    if (!storedDate.isNull())
        run.prefs->SetPrefString(QStringLiteral("DateOfLastRateChange"), storedDate);

    run.open();

    QCOMPARE(run.dateColour(), colour);
    QCOMPARE(run.dots, QList<QColor>{colour});
    QCOMPARE(run.ratesDateLabel->text(),
             QStringLiteral("Taux de change du : ") +
                 QLocale(QLocale::French, QLocale::France)
                     .toString(QDate::fromString(QString::fromLatin1(feedDate), Qt::ISODate),
                               QLocale::ShortFormat) +
                 // Out of date is said in words as well as in red.
                 (colour == RatesDateView::kRed ? QStringLiteral(", pas à jour") : QString()));
}

// Each row gives the server's TLS mode and answer, the outcome, whether the TLS handshake stopped
// the request before the server saw it, and the opening words of the failure text. Transport
// problems give DownloadFailed. A complete body that is not an acceptable daily feed gives
// FeedRefused.
void RateRefreshTest::failedDownloadsChangeNothing_data() {
    using Mode = FeedServer::Response::Mode;
    QTest::addColumn<FeedServer::Tls>("tls");
    QTest::addColumn<FeedServer::Response>("answer");
    QTest::addColumn<RateRefresh::Outcome>("outcome");
    // The server must not have seen the request: TLS refused it first.
    QTest::addColumn<bool>("refusedBeforeRequest");
    // Why, as the status line says it.
    QTest::addColumn<QString>("why");

    const auto trusted = FeedServer::Tls::Trusted;
    const auto failed = RateRefresh::Outcome::DownloadFailed;
    const auto refused = RateRefresh::Outcome::FeedRefused;
    const QByteArray good = feed("2026-07-07", {{"USD", "1.2"}});
    const QByteArray html = "text/html; charset=utf-8";

    // Silent never answers. Drip keeps sending bytes so no silence lasts, and only a bound on the
    // whole download can stop it.
    QTest::newRow("no answer past the time-out")
        << trusted << response(good, 200, Mode::Silent) << failed << false
        << QStringLiteral("la BCE n'a pas répondu dans les 1 s");
    QTest::newRow("never silent, never done")
        << trusted << response(good, 200, Mode::Drip) << failed << false
        << QStringLiteral("la BCE n'a pas répondu dans les 1 s");
    QTest::newRow("404 with an HTML page")
        << trusted << response(htmlPage("404 Not Found"), 404, Mode::Whole, html) << failed << false
        << QStringLiteral("le serveur de la BCE a répondu par l'erreur HTTP 404");
    QTest::newRow("500 with an HTML page")
        << trusted << response(htmlPage("500 Internal Server Error"), 500, Mode::Whole, html)
        << failed << false
        << QStringLiteral("le serveur de la BCE a répondu par l'erreur HTTP 500");
    // A status other than success fails even when the body is a valid feed.
    QTest::newRow("503 with a whole feed")
        << trusted << response(good, 503) << failed << false
        << QStringLiteral("le serveur de la BCE a répondu par l'erreur HTTP 503");
    QTest::newRow("300 without a location, with a whole feed")
        << trusted << response(good, 300) << failed << false
        << QStringLiteral("le serveur de la BCE a répondu par l'erreur HTTP 300");
    // A body shorter than its announced length is an interrupted download. Without an announced
    // length, a truncated body arrives whole and is refused as not being the feed.
    QTest::newRow("shorter than announced")
        << trusted << response(good, 200, Mode::ShortOfLength) << failed << false
        << QStringLiteral("le téléchargement a été interrompu");
    QTest::newRow("truncated, no length announced")
        << trusted << response(genuineFeed().left(1500), 200, Mode::CloseDelimited) << refused
        << false << QStringLiteral("la réponse n'est pas le fichier quotidien des taux de la BCE");
    QTest::newRow("HTML page with 200")
        << trusted << response(htmlPage("Maintenance"), 200, Mode::Whole, html) << refused << false
        << QStringLiteral("la réponse n'est pas le fichier quotidien des taux de la BCE");
    QTest::newRow("well-formed HTML with 200")
        << trusted
        << response("<html><body><p>Maintenance</p></body></html>", 200, Mode::Whole, html)
        << refused << false
        << QStringLiteral("la réponse n'est pas le fichier quotidien des taux de la BCE");
    QTest::newRow("XML error page")
        << trusted << response("<?xml version='1.0'?><error><code>503</code></error>") << refused
        << false << QStringLiteral("la réponse n'est pas le fichier quotidien des taux de la BCE");
    QTest::newRow("empty body")
        << trusted << response(QByteArray()) << refused << false
        << QStringLiteral("la réponse n'est pas le fichier quotidien des taux de la BCE");
    QTest::newRow("envelope without currencies")
        << trusted << response(feed("2026-07-07", {})) << refused << false
        << QStringLiteral("la réponse n'est pas le fichier quotidien des taux de la BCE");
    QTest::newRow("another root with currencies")
        << trusted
        << response("<Envelope><Cube time='2026-07-07'><Cube currency='USD' rate='1.2'/>"
                    "</Cube></Envelope>")
        << refused << false
        << QStringLiteral("la réponse n'est pas le fichier quotidien des taux de la BCE");
    // Every rate that is zero, negative, written with a comma, infinite, not a number or empty is
    // refused with the same opening words, followed by the day and the currency.
    QTest::newRow("zero rate") << trusted
                               << response(feed("2026-07-07", {{"USD", "1.2"}, {"JPY", "0"}}))
                               << refused << false
                               << QStringLiteral("le fichier de la BCE donne pour ");
    QTest::newRow("negative rate")
        << trusted << response(feed("2026-07-07", {{"USD", "-1.2"}})) << refused << false
        << QStringLiteral("le fichier de la BCE donne pour ");
    QTest::newRow("rate with a comma")
        << trusted << response(feed("2026-07-07", {{"USD", "1,2"}})) << refused << false
        << QStringLiteral("le fichier de la BCE donne pour ");
    QTest::newRow("infinite rate")
        << trusted << response(feed("2026-07-07", {{"USD", "1e999"}})) << refused << false
        << QStringLiteral("le fichier de la BCE donne pour ");
    QTest::newRow("not a number") << trusted << response(feed("2026-07-07", {{"USD", "nan"}}))
                                  << refused << false
                                  << QStringLiteral("le fichier de la BCE donne pour ");
    QTest::newRow("missing rate") << trusted << response(feed("2026-07-07", {{"USD", ""}}))
                                  << refused << false
                                  << QStringLiteral("le fichier de la BCE donne pour ");
    QTest::newRow("unreadable date")
        << trusted << response(feed("2026-13-45", {{"USD", "1.2"}})) << refused << false
        << QStringLiteral("le fichier de la BCE ne porte pas de date lisible");
    QTest::newRow("document type with entities")
        << trusted
        << response("<?xml version='1.0'?><!DOCTYPE gesmes:Envelope [<!ENTITY r '1.2'>]>" +
                    feed("2026-07-07", {{"USD", "&r;"}}).mid(38))
        << refused << false
        << QStringLiteral("la réponse n'est pas le fichier quotidien des taux de la BCE");

    // One mebibyte of spaces added to a valid feed goes over the size limit. The limit applies
    // whether or not the length is announced.
    const QByteArray padding(1024 * 1024, ' ');
    QTest::newRow("over 1 MiB, announced")
        << trusted << response(good + padding) << failed << false
        << QStringLiteral("la réponse de la BCE est trop volumineuse");
    QTest::newRow("over 1 MiB, not announced")
        << trusted << response(good + padding, 200, Mode::CloseDelimited) << failed << false
        << QStringLiteral("la réponse de la BCE est trop volumineuse");

    // Both certificate rows are refused during the handshake, so the server records no request.
    QTest::newRow("untrusted certificate")
        << FeedServer::Tls::Untrusted << response(good) << failed << true
        << QStringLiteral("le certificat du serveur de la BCE a été refusé");
    QTest::newRow("expired certificate")
        << FeedServer::Tls::Expired << response(good) << failed << true
        << QStringLiteral("le certificat du serveur de la BCE a été refusé");
}

// After a good refresh, a failing one leaves the stored rates, the date label,
// the icon, the menu and the reader's date as they were, and shows nothing.
void RateRefreshTest::failedDownloadsChangeNothing() {
    // A good refresh is stored first and the menu is moved to index 3. The snapshot taken then
    // must survive the failing refresh unchanged. The status text is composed from the failure,
    // and the date label's tooltip repeats it. After close, the next run still reads the date of
    // the 6th.
    QFETCH(FeedServer::Tls, tls);
    QFETCH(FeedServer::Response, answer);
    QFETCH(RateRefresh::Outcome, outcome);
    QFETCH(bool, refusedBeforeRequest);
    QFETCH(QString, why);

    TestEnvironment test;
    FeedServer good(FeedServer::Tls::Trusted);
    good.serve(genuineFeed());
    useServer(test, good);
    RatesRun run(test);
    run.open();
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    run.currencyBox->setCurrentIndex(3);
    const Shown before = shown(run);

    FeedServer bad(tls);
    bad.setResponse(answer);
    useServer(test, bad, 500);
    QVERIFY(run.refreshNow());

    QVERIFY2(run.refresh->lastOutcome() == outcome, qPrintable(run.refresh->lastFailure()));
    QCOMPARE(shown(run), before);
    QVERIFY(test.dialogs->shown.isEmpty());
    QCOMPARE(bad.requests().isEmpty(), refusedBeforeRequest);
    // Told in French where the user looks, with the date of the rates kept.
    QVERIFY2(run.refresh->lastFailure().startsWith(why), qPrintable(run.refresh->lastFailure()));
    QCOMPARE(run.refresh->statusText(), QStringLiteral("Mise à jour impossible : ") +
                                            run.refresh->lastFailure() +
                                            QStringLiteral(" — taux du 06/07/2026 conservés"));
    QCOMPARE(run.ratesDateLabel->toolTip(), run.refresh->statusText());

    run.close();
    RatesRun next(test);
    QCOMPARE(next.storedDate(), QStringLiteral("2026-07-06"));
}

// The trigger aborts on CZK, the third row of the new feed, after USD and JPY have been written.
// Everything shown must match the state before the refresh, and one dialog reports the database
// error. Once the trigger is dropped, a refresh stores only USD 1.25, so a stored feed replaces
// the table rather than merging with it.
void RateRefreshTest::aFailedInsertionKeepsThePreviousRates() {
    GenuineFeed f;
    TestEnvironment& test = f.test;
    FeedServer& server = f.server;
    RatesRun run(test);
    run.open();
    const Shown before = shown(run);

    // The database refuses a row half-way through the insertions.
    QVERIFY(QSqlQuery(run.db->db())
                .exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TauxBCE WHEN "
                                     "NEW.IsoCode = 'CZK' BEGIN SELECT RAISE(ABORT, 'no'); END")));
    server.serve(feed("2026-07-07", {{"USD", "1.2"}, {"JPY", "161"}, {"CZK", "24"}}));
    QVERIFY(run.refreshNow());

    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::DatabaseFailed);
    QCOMPARE(test.dialogs->shown.size(), 1);
    QCOMPARE(test.dialogs->shown.first().message,
             QStringLiteral("Error when inserting a new record : "));
    QVERIFY(!test.dialogs->shown.first().explanation.isEmpty());
    QCOMPARE(shown(run), before);
    QCOMPARE(run.refresh->statusText(),
             QStringLiteral("Mise à jour impossible : erreur de la base de données — taux du "
                            "06/07/2026 conservés"));

    // The connection is left without an open transaction.
    QVERIFY(QSqlQuery(run.db->db()).exec(QStringLiteral("DROP TRIGGER refuse")));
    server.serve(feed("2026-07-07", {{"USD", "1.25"}}));
    QVERIFY(run.refreshNow());
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    QCOMPARE(run.storedRates(), (QList<QPair<QString, QString>>{{"USD", "1.25"}}));
}

// A 302 to another https server is followed, and that server gets the one request. Redirects to
// plain http and feed addresses with other schemes are refused without contacting the target, and
// nothing shown changes.
void RateRefreshTest::aRedirectToHttpsIsFollowed() {
    TestEnvironment test;
    FeedServer moved(FeedServer::Tls::Trusted);
    FeedServer target(FeedServer::Tls::Trusted);
    target.serve(genuineFeed());
    FeedServer::Response redirect = response(htmlPage("Moved"), 302);
    redirect.headers = {{"Location", target.url().toEncoded()}};
    moved.setResponse(redirect);
    useServer(test, moved);
    RatesRun run(test);

    run.open();

    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    QCOMPARE(target.requests().size(), 1);

    // Down to plain HTTP, the redirect is refused.
    FeedServer plain(FeedServer::Tls::None);
    plain.serve(feed("2026-07-07", {{"USD", "1.2"}}));
    redirect.headers = {{"Location", plain.url().toEncoded()}};
    moved.setResponse(redirect);
    const Shown before = shown(run);
    QVERIFY(run.refreshNow());
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::DownloadFailed);
    QVERIFY(plain.requests().isEmpty());
    QCOMPARE(shown(run), before);

    // And so is an address that is not a web address at all.
    test.env.feedUrl = QUrl(QStringLiteral("ftp://127.0.0.1/eurofxref-daily.xml"));
    QVERIFY(run.refreshNow());
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::DownloadFailed);
    QVERIFY(plain.requests().isEmpty());
    QCOMPARE(shown(run), before);
}

// The server stays silent for a 1.5 s bound. The single-shot at 300 ms runs while refreshNow
// waits, which shows the event loop keeps running. A second LoadBCERate during the wait must
// return without finishing, while the sort button still re-sorts the menu. The extra 200 ms wait
// catches any late second finish.
void RateRefreshTest::aRefreshAskedWhileWaitingIsIgnored() {
    GenuineFeed f;
    TestEnvironment& test = f.test;
    FeedServer& server = f.server;
    RatesRun run(test);
    run.open();
    run.host.show();

    server.setResponse(response(QByteArray(), 200, FeedServer::Response::Mode::Silent));
    test.env.downloadTimeoutMs = 1500;
    bool busyDuringWait = false;
    bool secondRefreshRan = true;
    QString captionDuringWait;
    QString statusDuringWait;
    QTimer::singleShot(300, [&] {
        busyDuringWait = run.refresh->isBusy();
        statusDuringWait = run.refresh->statusText();
        QSignalSpy finished(run.refresh.get(), &RateRefresh::refreshFinished);
        run.refresh->LoadBCERate(); // the toolbar pressed again
        secondRefreshRan = !finished.isEmpty();
        // The window still answers: the sort button reorders the menu.
        run.sortButton->click();
        captionDuringWait = run.sortButton->text();
    });
    QSignalSpy ends(run.refresh.get(), &RateRefresh::refreshFinished);
    QVERIFY(run.refreshNow());
    QTest::qWait(200);
    QCOMPARE(ends.size(), 1); // the one that was waiting

    QVERIFY(busyDuringWait);
    QCOMPARE(statusDuringWait, QStringLiteral("Mise à jour des taux…"));
    QVERIFY(!secondRefreshRan);
    QCOMPARE(captionDuringWait, QStringLiteral("Tri Noms"));
    QCOMPARE(run.menuTexts().first(), QStringLiteral("Baht thaïlandais - THB"));
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::DownloadFailed);
    // The two requests are the one made when the window opened and the one the waiting refresh
    // made.
    QCOMPARE(server.requests().size(), 2); // the first refresh and the waiting one
    QVERIFY(!run.refresh->isBusy());
}

// The one test that waits for the real bound of 10 seconds, against a server
// that sends a byte now and then so that no silence ever lasts.
void RateRefreshTest::theWholeDownloadIsBoundedWhileTheWindowPaints() {
    GenuineFeed f;
    TestEnvironment& test = f.test;
    FeedServer& server = f.server;
    RatesRun run(test);
    run.open();
    const QList<QPair<QString, QString>> stored = run.storedRates();

    class PaintCounter : public QObject {
    public:
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    run.ratesDateLabel->installEventFilter(&counter);
    run.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&run.host));

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        run.ratesDateLabel->update();
    });
    test.env.downloadTimeoutMs = 10000;
    server.setResponse(response(QByteArray(), 200, FeedServer::Response::Mode::Drip));
    counter.paints = 0;
    ticker.start(100);

    QVERIFY(run.refreshNow());
    ticker.stop();

    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::DownloadFailed);
    QCOMPARE(run.refresh->lastFailure(), QStringLiteral("la BCE n'a pas répondu dans les 10 s"));
    QVERIFY2(ticks > 1, qPrintable(QString::number(ticks)));
    QVERIFY2(counter.paints > 1, qPrintable(QString::number(counter.paints)));
    QCOMPARE(run.storedRates(), stored);
}

// These are failures a run can meet right at opening. The 90-day history, or a feed in another
// namespace, is refused because it is not the daily file.
void RateRefreshTest::aFailedDownloadAtStartShowsTheStoredRates_data() {
    using Mode = FeedServer::Response::Mode;
    QTest::addColumn<FeedServer::Response>("answer");
    QTest::addColumn<QString>("why");
    const QByteArray html = "text/html; charset=utf-8";
    const QString notDaily =
        QStringLiteral("la réponse n'est pas le fichier quotidien des taux de la BCE");
    QTest::newRow("404") << response(htmlPage("404 Not Found"), 404, Mode::Whole, html)
                         << QStringLiteral("le serveur de la BCE a répondu par l'erreur HTTP 404");
    QTest::newRow("HTML page with 200")
        << response(htmlPage("Maintenance"), 200, Mode::Whole, html) << notDaily;
    QTest::newRow("truncated feed")
        << response(genuineFeed().left(900), 200, Mode::CloseDelimited) << notDaily;
    QTest::newRow("empty document") << response(QByteArray()) << notDaily;
    QByteArray otherNamespace = genuineFeed();
    otherNamespace.replace("http://www.gesmes.org/xml/2002-08-01", "urn:autre");
    QTest::newRow("another namespace") << response(otherNamespace) << notDaily;
    QTest::newRow("the 90-day feed")
        << response(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml"))) << notDaily;
}

// Whatever goes wrong with the opening's refresh, the window shows the stored
// rates, the chosen currency, their date and why they were not renewed; the
// choice is stored again at close.
void RateRefreshTest::aFailedDownloadAtStartShowsTheStoredRates() {
    // The first run stores the rates and selects CHF, then closes. The second run fails at
    // opening, in either of the two ways, yet shows the 29 stored rates, CHF with its rate (the
    // zero before the comma is dropped), the green date and the reason. Its close writes both the
    // code and the menu index 9 back to the preferences.
    QFETCH(FeedServer::Response, answer);
    QFETCH(QString, why);
    GenuineFeed f;
    TestEnvironment& test = f.test;
    FeedServer& server = f.server;
    {
        RatesRun run(test);
        run.open();
        run.currencyBox->setCurrentIndex(
            run.currencyBox->findData(QStringLiteral("CHF"), CurrencyMenu::kCodeRole));
        run.close();
    }
    server.setResponse(answer);
    {
        RatesRun run(test);
        run.open();

        QVERIFY(run.refresh->lastOutcome() == RateRefresh::Outcome::DownloadFailed ||
                run.refresh->lastOutcome() == RateRefresh::Outcome::FeedRefused);
        QVERIFY(test.dialogs->shown.isEmpty());
        QCOMPARE(run.currencyBox->count(), 29);
        QCOMPARE(run.menu->selectedCode(), QStringLiteral("CHF"));
        QCOMPARE(run.rateLabel->text(), QStringLiteral("1 € = ,9201"));
        QCOMPARE(run.ratesDateLabel->text(), QStringLiteral("Taux de change du : 06/07/2026"));
        QCOMPARE(run.dateColour(), RatesDateView::kGreen);
        QCOMPARE(run.storedRates().size(), 29);
        QCOMPARE(run.refresh->statusText(), QStringLiteral("Mise à jour impossible : ") + why +
                                                QStringLiteral(" — taux du 06/07/2026 conservés"));
        run.close();
    }
    RatesRun next(test);
    QCOMPARE(next.prefs->GetPrefString(QStringLiteral("CurrencyPupMnu_IsoCode"), QString()),
             QStringLiteral("CHF"));
    QCOMPARE(next.prefs->GetPrefString(QStringLiteral("CurrencyPupMnu"), QString()),
             QStringLiteral("9"));
}

// With continueFlag true, the dialog has an OK button and a Caution icon, and no quit follows.
// With it false, the dialog has a Stop button and a Stop icon, and exactly one quit request,
// recorded as 0, follows whether the button is pressed (answer 0) or the dialog is closed some
// other way (−1).
void RateRefreshTest::infoDialog_data() {
    QTest::addColumn<bool>("continueFlag");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("quits");
    QTest::newRow("OK, pressed") << true << 0 << QList<int>{};
    QTest::newRow("OK, closed otherwise") << true << -1 << QList<int>{};
    QTest::newRow("Stop, pressed") << false << 0 << QList<int>{0};
    QTest::newRow("Stop, closed otherwise") << false << -1 << QList<int>{0};
}

// The queued answer stands in for the user's reply. The dialog must be parented to the window that
// hosts the rates.
void RateRefreshTest::infoDialog() {
    QFETCH(bool, continueFlag);
    QFETCH(int, answer);
    QFETCH(QList<int>, quits);
    TestEnvironment test;
    RatesRun run(test);
    test.dialogs->answers = {answer};

    run.refresh->InfoDialog(QStringLiteral("Titre"), QStringLiteral("Message"),
                            QStringLiteral("Explication"), continueFlag);

    QCOMPARE(test.dialogs->shown.size(), 1);
    const DialogRequest& request = test.dialogs->shown.first();
    QCOMPARE(request.title, QStringLiteral("Titre"));
    QCOMPARE(request.message, QStringLiteral("Message"));
    QCOMPARE(request.explanation, QStringLiteral("Explication"));
    QCOMPARE(request.buttons,
             QStringList{continueFlag ? QStringLiteral("OK") : QStringLiteral("Stop")});
    QCOMPARE(request.icon, continueFlag ? DialogRequest::Icon::Caution : DialogRequest::Icon::Stop);
    QCOMPARE(request.parent, &run.host);
    QCOMPARE(test.quitRequests, quits);
}

// The downloads are made by a module loaded with the first one: where it
// cannot be loaded (a damaged installation), the stored rates serve and the
// status line says what to do.
void RateRefreshTest::withoutTheNetworkModuleTheStoredRatesServe() {
    // The first run stores rates. Then the transfer hook is replaced by one that calls finished
    // with an empty result, queued so that it arrives after the call returns, as a real transfer's
    // would. The refresh must report the missing network module and keep all 29 rates.
    GenuineFeed f;
    TestEnvironment& test = f.test;
    {
        RatesRun run(test);
        run.open();
    }
    test.env.transfer = [](const TransferRequest& request) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [finished = request.finished] { finished({}); },
            Qt::QueuedConnection);
    };
    RatesRun run(test);
    run.open();
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::DownloadFailed);
    QCOMPARE(run.refresh->statusText(),
             QStringLiteral("Mise à jour impossible : le module réseau de Vantelo est "
                            "introuvable : réinstallez le programme — taux du 06/07/2026 "
                            "conservés"));
    QCOMPARE(run.currencyBox->count(), 29);
}

// Under the C locale the window speaks French, its dates too.
void RateRefreshTest::theDateLabelSpeaksTheWindowsLanguage() {
    // RatesRun is given the C locale, yet the label must still use the French day/month/year form.
    GenuineFeed f;
    RatesRun run(f.test, QLocale::c());
    run.open();
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    QCOMPARE(run.ratesDateLabel->text(), QStringLiteral("Taux de change du : 06/07/2026"));
}

// Parsing takes the first three '-'-separated pieces as year, month and day. "2024-5-7" parses
// because padding is not required, and "20240517" has only one piece, so it fails.
void RateRefreshTest::sqlDateToDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime invalid;
    QTest::newRow("a date") << "2024-05-17" << QDateTime(QDate(2024, 5, 17), QTime(0, 0));
    QTest::newRow("unpadded") << "2024-5-7" << QDateTime(QDate(2024, 5, 7), QTime(0, 0));
    QTest::newRow("further pieces ignored")
        << "2024-05-17-x" << QDateTime(QDate(2024, 5, 17), QTime(0, 0));
    QTest::newRow("two pieces") << "2024-05" << invalid;
    QTest::newRow("not numbers") << "yyyy-mm-dd" << invalid;
    QTest::newRow("time attached") << "2024-05-17T10:00" << invalid;
    QTest::newRow("no such day") << "2024-02-30" << invalid;
    QTest::newRow("no separator") << "20240517" << invalid;
}

// A null text returns now untouched. Every parsed date comes back as local midnight, because the
// expected values carry no zone.
void RateRefreshTest::sqlDateToDate() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const QDateTime now(QDate(2026, 7, 6), QTime(18, 0));
    QCOMPARE(RateRefresh::SqlDateToDate(text, now), expected);
    QCOMPARE(RateRefresh::SqlDateToDate(QString(), now), now);
}

QTEST_MAIN(RateRefreshTest)
#include "tst_RateRefresh.moc"
