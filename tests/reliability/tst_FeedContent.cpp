#include "FeedServer.h"
#include "RatesRun.h"

#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

using Rows = QList<QPair<QByteArray, QByteArray>>;
using Stored = QList<QPair<QString, QString>>;

// Feeds that arrive whole and well formed but whose content is wrong. The
// refresh starts from the genuine feed of 6 July 2026 stored and shown, on
// the evening of that day.
class FeedContentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unusableContentIsRefusedQuietly_data();
    void unusableContentIsRefusedQuietly();
    void acceptedContent_data();
    void acceptedContent();
    void aStoredDateInTheFutureNoLongerHoldsTheRatesBack();
    void aFeedFromTheFutureIsNeverKept();
};

void FeedContentTest::unusableContentIsRefusedQuietly_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("why"); // the start of the reason given

    const QString rate = QStringLiteral("the feed holds an unusable rate");
    const QString date = QStringLiteral("the feed holds an unusable date");
    QTest::newRow("a word for a rate") << feed("2026-07-06", {{"USD", "abc"}}) << rate;
    QTest::newRow("letters after the number")
        << feed("2026-07-06", {{"USD", "1.2abc"}, {"JPY", "160"}}) << rate;
    QTest::newRow("hexadecimal") << feed("2026-07-06", {{"USD", "0x1A"}}) << rate;
    QTest::newRow("two decimal points") << feed("2026-07-06", {{"USD", "1.2.3"}}) << rate;
    QTest::newRow("minus zero") << feed("2026-07-06", {{"USD", "-0"}}) << rate;
    QTest::newRow("zero with decimals") << feed("2026-07-06", {{"USD", "0.0000"}}) << rate;
    QTest::newRow("too small for a number") << feed("2026-07-06", {{"USD", "1e-400"}}) << rate;
    QTest::newRow("negative among good ones")
        << feed("2026-07-06", {{"USD", "1.14"}, {"JPY", "185.31"}, {"GBP", "-0.85"}}) << rate;

    QTest::newRow("year and month only") << feed("2026-07", {{"USD", "1.2"}}) << date;
    QTest::newRow("day first, with slashes") << feed("06/07/2026", {{"USD", "1.2"}}) << date;
    QTest::newRow("30 February") << feed("2026-02-30", {{"USD", "1.2"}}) << date;
    QTest::newRow("words") << feed("hier", {{"USD", "1.2"}}) << date;
    QTest::newRow("year 0") << feed("0000-01-01", {{"USD", "1.2"}}) << date;

    const QString future = QStringLiteral("the feed is dated in the future");
    QTest::newRow("the day after tomorrow") << feed("2026-07-08", {{"USD", "1.2"}}) << future;
    QTest::newRow("next year") << feed("2027-07-06", {{"USD", "1.2"}}) << future;
    QTest::newRow("year 9999") << feed("9999-12-31", {{"USD", "1.2"}}) << future;

    QTest::newRow("only codes without a name")
        << feed("2026-07-06", {{"XAA", "1.5"}, {"XBB", "2"}})
        << QStringLiteral("no currency of the feed has a name");
    QTest::newRow("a known code in lower case only")
        << feed("2026-07-06", {{"usd", "1.2"}}) << QStringLiteral("no currency of the feed");
}

// The stored rates, the menu, the labels and the reader stay as they were,
// and nothing is shown: the next refresh may bring a good feed.
void FeedContentTest::unusableContentIsRefusedQuietly() {
    QFETCH(QByteArray, body);
    QFETCH(QString, why);
    TestEnvironment test;
    RatesRun run(test);
    run.refresh->ReadFeed(genuineFeed());
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    run.CurrencyPupMnu->setCurrentIndex(3);
    const Shown before = shown(run);

    run.refresh->ReadFeed(body);

    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::FeedRefused);
    QVERIFY2(run.refresh->lastFailure().startsWith(why), qPrintable(run.refresh->lastFailure()));
    QVERIFY(test.dialogs->shown.isEmpty());
    QCOMPARE(shown(run), before);

    // The date of the rates kept is the one stored with them.
    run.close();
    RatesRun next(test);
    QCOMPARE(next.storedDate(), QStringLiteral("2026-07-06"));
}

void FeedContentTest::acceptedContent_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<QStringList>("menu");

    QTest::newRow("tomorrow, for a clock a little behind")
        << feed("2026-07-07", {{"USD", "1.2"}}) << Stored{{"USD", "1.2"}}
        << QStringList{"USD - Dollar des États-Unis"};
    QTest::newRow("a code without a name: stored, not offered")
        << feed("2026-07-06", {{"XAA", "3"}, {"USD", "1.2"}})
        << Stored{{"USD", "1.2"}, {"XAA", "3.0"}} << QStringList{"USD - Dollar des États-Unis"};
    QTest::newRow("a code in two letter cases: the database tells them apart")
        << feed("2026-07-06", {{"USD", "1.2"}, {"usd", "1.3"}})
        << Stored{{"USD", "1.2"}, {"usd", "1.3"}} << QStringList{"USD - Dollar des États-Unis"};
    QTest::newRow("blanks around a rate")
        << feed("2026-07-06", {{"GBP", " 0.85 "}}) << Stored{{"GBP", "0.85"}}
        << QStringList{"GBP - Livre sterling"};
}

void FeedContentTest::acceptedContent() {
    QFETCH(QByteArray, body);
    QFETCH(Stored, stored);
    QFETCH(QStringList, menu);
    TestEnvironment test;
    RatesRun run(test);
    run.refresh->ReadFeed(genuineFeed());

    run.refresh->ReadFeed(body);

    QVERIFY2(run.refresh->lastOutcome() == RateRefresh::Outcome::Stored,
             qPrintable(run.refresh->lastFailure()));
    QVERIFY(test.dialogs->shown.isEmpty());
    QCOMPARE(run.storedRates(), stored);
    QCOMPARE(run.menuTexts(), menu);
}

// A database written before feeds from the future were refused may hold such
// a date: it must not keep every genuine feed out for years.
void FeedContentTest::aStoredDateInTheFutureNoLongerHoldsTheRatesBack() {
    TestEnvironment test;
    {
        RatesRun run(test);
        run.storeRates({{"USD", 9.0}});
        run.prefs->SetPrefString(QStringLiteral("DateOfLastRateChange"),
                                 QStringLiteral("2099-01-01"));
        QVERIFY(run.prefs->WritePrefDB());
    }
    RatesRun run(test);
    run.refresh->ReadFeed(genuineFeed());

    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    QCOMPARE(run.storedRates().size(), 29);
    QCOMPARE(run.dateColour(), RateRefresh::kGreen);
    run.close();
    RatesRun next(test);
    QCOMPARE(next.storedDate(), QStringLiteral("2026-07-06"));
}

// Through a whole run: a feed dated next year is refused, so the next day's
// genuine feed still replaces the rates.
void FeedContentTest::aFeedFromTheFutureIsNeverKept() {
    GenuineFeed f;
    TestEnvironment& test = f.test;
    {
        RatesRun run(test);
        run.open();
        f.server.serve(feed("2027-07-06", {{"USD", "9.99"}}));
        run.refresh->LoadBCERate();
        QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::FeedRefused);
        run.close();
    }
    test.now = test.now.addDays(1);
    f.server.serve(feed("2026-07-07", {{"USD", "1.2"}}));
    RatesRun run(test);
    run.open();
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    QCOMPARE(run.storedRates(), (Stored{{"USD", "1.2"}}));
    QCOMPARE(run.DateLbl->text(), QStringLiteral("Taux de change du : 07/07/2026"));
}

QTEST_MAIN(FeedContentTest)
#include "tst_FeedContent.moc"
