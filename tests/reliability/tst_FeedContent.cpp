// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountText.h"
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
    void aStoredDateInTheFutureNoLongerHoldsTheRatesBack_data();
    void aStoredDateInTheFutureNoLongerHoldsTheRatesBack();
    void aFeedFromTheFutureIsNeverKept();
};

void FeedContentTest::unusableContentIsRefusedQuietly_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("why"); // the start of the reason given

    const QString rate = QStringLiteral("le fichier de la BCE donne pour ");
    const QString date = QStringLiteral("le fichier de la BCE ne porte pas de date lisible");
    const QString code = QStringLiteral("le fichier de la BCE contient un code de devise invalide");
    const QString notDaily =
        QStringLiteral("la réponse n'est pas le fichier quotidien des taux de la BCE");
    QTest::newRow("a word for a rate") << feed("2026-07-06", {{"USD", "abc"}}) << rate;
    QTest::newRow("letters after the number")
        << feed("2026-07-06", {{"USD", "1.2abc"}, {"JPY", "160"}}) << rate;
    QTest::newRow("hexadecimal") << feed("2026-07-06", {{"USD", "0x1A"}}) << rate;
    QTest::newRow("two decimal points") << feed("2026-07-06", {{"USD", "1.2.3"}}) << rate;
    // "-0" reads as negative zero. It is refused like "0.0000" below, so a zero rate of either
    // sign never reaches the table.
    QTest::newRow("minus zero") << feed("2026-07-06", {{"USD", "-0"}}) << rate;
    QTest::newRow("zero with decimals") << feed("2026-07-06", {{"USD", "0.0000"}}) << rate;
    // 1e-400 underflows to zero on reading, so it meets the same refusal as a zero rate.
    QTest::newRow("too small for a number") << feed("2026-07-06", {{"USD", "1e-400"}}) << rate;
    QTest::newRow("negative among good ones")
        << feed("2026-07-06", {{"USD", "1.14"}, {"JPY", "185.31"}, {"GBP", "-0.85"}}) << rate;
    // Numbers, but no currency is worth that: read whole, they are refused.
    QTest::newRow("1e308") << feed("2026-07-06", {{"USD", "1e308"}}) << rate;
    // 1e-320 is a nonzero subnormal double, yet it lies far under the smallest accepted rate.
    QTest::newRow("1e-320, below every double's precision")
        << feed("2026-07-06", {{"USD", "1e-320"}}) << rate;
    QTest::newRow("above ten million") << feed("2026-07-06", {{"IDR", "10000001"}}) << rate;
    QTest::newRow("below a millionth") << feed("2026-07-06", {{"USD", "0.0000009"}}) << rate;

    QTest::newRow("a code of two letters") << feed("2026-07-06", {{"US", "1.2"}}) << code;
    QTest::newRow("a code with a digit") << feed("2026-07-06", {{"US1", "1.2"}}) << code;
    QTest::newRow("a code of four letters") << feed("2026-07-06", {{"EURO", "1.2"}}) << code;
    QTest::newRow("an accented code") << feed("2026-07-06", {{"USÉ", "1.2"}}) << code;

    // Refused before the database, where the table's key would have been
    // the first to object, in English.
    QTest::newRow("a currency twice")
        << feed("2026-07-06", {{"USD", "1.2"}, {"JPY", "161"}, {"USD", "1.3"}}) << notDaily;
    QTest::newRow("a code in two letter cases")
        << feed("2026-07-06", {{"USD", "1.2"}, {"usd", "1.3"}}) << notDaily;
    QTest::newRow("the 90-day feed")
        << fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")) << notDaily;
    QByteArray twoDays = feed("2026-07-06", {{"USD", "1.2"}});
    // The replaced text shows that feed() closes its one dated block and the outer block with
    // "</Cube></Cube>". Inserting a second dated block there turns it into a feed of two days.
    twoDays.replace(
        "</Cube></Cube>",
        "</Cube><Cube time='2026-07-03'><Cube currency='JPY' rate='160'/></Cube></Cube>");
    QTest::newRow("two days") << twoDays << notDaily;
    QByteArray undated = feed("2026-07-06", {{"USD", "1.2"}});
    // The same single-quoted attribute feed() writes, cut out, so the dated block has no time at
    // all.
    undated.replace(" time='2026-07-06'", "");
    QTest::newRow("no time attribute") << undated << date;
    QTest::newRow("an empty time attribute") << feed("", {{"USD", "1.2"}}) << date;

    QTest::newRow("year and month only") << feed("2026-07", {{"USD", "1.2"}}) << date;
    QTest::newRow("day first, with slashes") << feed("06/07/2026", {{"USD", "1.2"}}) << date;
    // A well-formed pattern naming a day that does not exist.
    QTest::newRow("30 February") << feed("2026-02-30", {{"USD", "1.2"}}) << date;
    QTest::newRow("words") << feed("hier", {{"USD", "1.2"}}) << date;
    QTest::newRow("year 0") << feed("0000-01-01", {{"USD", "1.2"}}) << date;

    const QString future = QStringLiteral("le fichier de la BCE est daté du ");
    QTest::newRow("the day after tomorrow") << feed("2026-07-08", {{"USD", "1.2"}}) << future;
    QTest::newRow("next year") << feed("2027-07-06", {{"USD", "1.2"}}) << future;
    QTest::newRow("year 9999") << feed("9999-12-31", {{"USD", "1.2"}}) << future;

    QTest::newRow("only codes without a name")
        << feed("2026-07-06", {{"XAA", "1.5"}, {"XBB", "2"}})
        << QStringLiteral("aucune devise du fichier de la BCE n'a de nom dans Vantelo");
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
    // A nonzero selection makes the snapshot below sensitive to the menu being rebuilt or reset.
    run.currencyBox->setCurrentIndex(3);
    const Shown before = shown(run);

    // The second read is the one under test; the first stored the baseline.
    run.refresh->ReadFeed(body);

    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::FeedRefused);
    QVERIFY2(run.refresh->lastFailure().startsWith(why), qPrintable(run.refresh->lastFailure()));
    // The refusal shows no dialog; the reason is kept only in lastFailure.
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
    // In every row here, the expected rows run in code order, while the menu keeps the feed's
    // order.
    QTest::newRow("a code without a name: stored, not offered")
        << feed("2026-07-06", {{"XAA", "3"}, {"USD", "1.2"}})
        << Stored{{"USD", "1.2"}, {"XAA", "3.0"}} << QStringList{"USD - Dollar des États-Unis"};
    // Both codes are upper-cased before storing, and "JPY" sorts before "USD" in the stored rows.
    QTest::newRow("a code in small letters: stored in capitals")
        << feed("2026-07-06", {{"usd", "1.2"}, {"Jpy", "161"}})
        << Stored{{"JPY", "161.0"}, {"USD", "1.2"}}
        << QStringList{"USD - Dollar des États-Unis", "JPY - Yen japonais"};
    // 1.8531e2 is read in full as 185.31, not cut off at the "e".
    QTest::newRow("an exponent, read whole")
        << feed("2026-07-06", {{"USD", "1.2"}, {"JPY", "1.8531e2"}})
        << Stored{{"JPY", "185.31"}, {"USD", "1.2"}}
        << QStringList{"USD - Dollar des États-Unis", "JPY - Yen japonais"};
    // Both bounds themselves are accepted, so the range is inclusive at each end.
    QTest::newRow("the bounds of a plausible rate")
        << feed("2026-07-06", {{"USD", "0.000001"}, {"IDR", "10000000"}})
        << Stored{{"IDR", "10000000.0"}, {"USD", "1.0e-06"}}
        << QStringList{"USD - Dollar des États-Unis", "IDR - Roupie indonésienne"};
    QTest::newRow("blanks around a rate")
        << feed("2026-07-06", {{"USD", "1.2"}, {"GBP", " 0.85 "}})
        << Stored{{"GBP", "0.85"}, {"USD", "1.2"}}
        << QStringList{"USD - Dollar des États-Unis", "GBP - Livre sterling"};
}

void FeedContentTest::acceptedContent() {
    QFETCH(QByteArray, body);
    QFETCH(Stored, stored);
    QFETCH(QStringList, menu);
    TestEnvironment test;
    RatesRun run(test);
    // Storing the genuine feed first makes each row's feed replace a full set rather than fill an
    // empty table.
    run.refresh->ReadFeed(genuineFeed());

    run.refresh->ReadFeed(body);

    QVERIFY2(run.refresh->lastOutcome() == RateRefresh::Outcome::Stored,
             qPrintable(run.refresh->lastFailure()));
    QVERIFY(test.dialogs->shown.isEmpty());
    QCOMPARE(run.storedRates(), stored);
    QCOMPARE(run.menuTexts(), menu);
    // Each row's rate reaches the amount fields whole, whatever its size.
    for (int row = 0; row < run.currencyBox->count(); ++row) {
        const QString code = run.currencyBox->itemData(row, CurrencyMenu::kCodeRole).toString();
        // The expected rate for the menu row is looked up by its code, because the menu and the
        // stored rows are in different orders.
        const auto it = std::find_if(stored.begin(), stored.end(),
                                     [&](const auto& pair) { return pair.first == code; });
        const auto rate = run.menu->shownRates().rateOf(code);
        QVERIFY(rate);
        // The shown plain text must read back to the same double as the stored text. For example,
        // "1.0e-06" must give 1e-6 through both paths.
        QCOMPARE(AmountText::readPlain(rate->plainText()), it->second.toDouble());
    }
}

void FeedContentTest::aStoredDateInTheFutureNoLongerHoldsTheRatesBack_data() {
    QTest::addColumn<QString>("storedDate");
    // A stored date far ahead of the test clock.
    QTest::newRow("in the future") << QStringLiteral("2099-01-01");
    // As a feed without a date left it, in earlier versions.
    QTest::newRow("empty") << QStringLiteral("");
}

// A database written before such feeds were refused may hold such a date: it
// must not keep every genuine feed out for years.
void FeedContentTest::aStoredDateInTheFutureNoLongerHoldsTheRatesBack() {
    QFETCH(QString, storedDate);
    TestEnvironment test;
    {
        RatesRun run(test);
        // A one-row rate set, so that 29 rows below can only come from the genuine feed.
        run.storeRates({{"USD", 9.0}});
        run.prefs->SetPrefString(QStringLiteral("DateOfLastRateChange"), storedDate);
        // Written out explicitly so the next run finds this date in the database.
        QVERIFY(run.prefs->WritePrefDB());
    }
    RatesRun run(test);
    // The genuine feed, dated earlier than the stored 2099 date, must still be stored.
    run.refresh->ReadFeed(genuineFeed());

    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    QCOMPARE(run.storedRates().size(), 29);
    // The date shows in green once the genuine rates are in place.
    QCOMPARE(run.dateColour(), RatesDateView::kGreen);
    run.close();
    RatesRun next(test);
    // The bad date is replaced for good, not just in memory.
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
        // A feed dated a year ahead of the test clock.
        f.server.serve(feed("2027-07-06", {{"USD", "9.99"}}));
        // refreshNow succeeds as a fetch, while the content is still refused.
        QVERIFY(run.refreshNow());
        QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::FeedRefused);
        run.close();
    }
    // Advancing the test clock one day puts the next feed's date on the new current day.
    test.now = test.now.addDays(1);
    f.server.serve(feed("2026-07-07", {{"USD", "1.2"}}));
    RatesRun run(test);
    run.open();
    // Opening triggers a refresh, and this time the feed is stored.
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    // Exactly the new feed's single row: it replaced the 29 genuine rates, and nothing of the
    // refused feed remains.
    QCOMPARE(run.storedRates(), (Stored{{"USD", "1.2"}}));
    // The label gives the feed's date as day/month/year.
    QCOMPARE(run.ratesDateLabel->text(), QStringLiteral("Taux de change du : 07/07/2026"));
}

QTEST_MAIN(FeedContentTest)
#include "tst_FeedContent.moc"
