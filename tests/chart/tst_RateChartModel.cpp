// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateChartModel.h"

#include "Database.h"
#include "PreferencesStore.h"
#include "RateHistory.h"
#include "RatesInUse.h"
#include "SyntheticHistory.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

// The fixed moment the fixture's clock reads: the evening of 27 February 2024 in Paris. That is
// the day the genuine 90-day file is named after, and the day the spans below end on.
const QDateTime kEvening27February(QDate(2024, 2, 27), QTime(18, 0), QTimeZone("Europe/Paris"));

// The rates of `code` in the genuine 90-day file, by day, as the file writes
// them: what the chart must say, read without the program's reader.
QMap<QDate, QString> ratesInFile(const QString& code) {
    QMap<QDate, QString> rates;
    const QString text = QString::fromUtf8(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")));
    // Each match is one day. Capture 1 is its date, and capture 2 is the text up to the first
    // `</Cube>` after it, found lazily. DotMatchesEverythingOption lets that text run over several
    // lines. Only this pattern is static, since the rate pattern below depends on `code`.
    static const QRegularExpression day(
        QStringLiteral("<Cube time=['\"]([0-9-]+)['\"]>(.*?)</Cube>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression rate(
        QStringLiteral("currency=['\"]%1['\"] rate=['\"]([0-9.]+)['\"]").arg(code));
    // A day whose text holds no rate for `code` is left out of the map, so the map holds only the
    // days on which the file gives that currency.
    for (auto it = day.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QRegularExpressionMatch found = rate.match(match.captured(2));
        if (found.hasMatch())
            rates.insert(QDate::fromString(match.captured(1), Qt::ISODate), found.captured(1));
    }
    return rates;
}

// Writes a rate as the French locale set in initTestCase would, keeping every digit the file
// writes: "1.0812" becomes "1,0812". The copy is needed because replace works in place and `rate`
// is const.
QString french(const QString& rate) {
    return QString(rate).replace(QLatin1Char('.'), QLatin1Char(','));
}

struct Fixture {
    // The clock is set before anything reads it. A test may move it again before calling store or
    // model, since both read `test.now` only when called.
    Fixture() {
        test.now = kEvening27February;
        db = std::make_unique<Database>(test.env, QStringLiteral("Vantelo"));
        if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
            qFatal("database not opened");
        prefs = std::make_unique<PreferencesStore>(*db);
        prefs->InitPrefDB();
        inUse.setDate(QDate(), QDate(2024, 2, 27), true);
        // USD is followed unless a test sets another currency.
        inUse.setCurrency(QStringLiteral("USD"));
    }
    // Reads the feed as of the fixture's clock and stores its days only when the reader gave no
    // refusal. Either a refusal or a failed store gives false.
    bool store(const QByteArray& body) {
        RateHistory history(*db);
        const RateHistory::Feed feed = RateHistory::read(body, test.now);
        return feed.refusal.isEmpty() && history.store(feed.days);
    }
    bool storeGenuine() { return store(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml"))); }
    // Each model gets three hooks. The first is the fixture's clock, read at each call. The second
    // is a fetch that records the day asked and answers with `fetch`'s result, or with "hors
    // ligne" when no `fetch` is set. The third records the days asked of the main window.
    std::unique_ptr<RateChartModel> model() {
        return std::make_unique<RateChartModel>(
            *db, *prefs, inUse,
            RateChartModel::Hooks{[this] { return test.now; },
                                  [this](const QDate& day, auto done) {
                                      fetches.append(day);
                                      done(fetch ? fetch(day) : QStringLiteral("hors ligne"));
                                  },
                                  [this](const QDate& day) { asked.append(day); }});
    }

    TestEnvironment test;
    std::unique_ptr<Database> db;
    std::unique_ptr<PreferencesStore> prefs;
    RatesInUse inUse;
    // Every day the model asked to fetch, in the order asked.
    QList<QDate> fetches;
    // Answers a fetch with an error text, empty on success; when left unset, every fetch answers
    // "hors ligne".
    std::function<QString(const QDate&)> fetch;
    // Every day the model asked the main window to show.
    QList<QDate> asked;
};

} // namespace

class TestRateChartModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected texts below use comma decimals and dd/MM/yyyy dates, so the model must write
    // under the French locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // The lowest, highest and latest of a span are those of the genuine file.
    void theExtremesAreThoseOfTheFile_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("span");
        // The span travels as an int so that QFETCH can hand it straight to the preferences.
        QTest::newRow("USD, a month") << QStringLiteral("USD") << int(RateSeries::Month);
        QTest::newRow("JPY, a month") << QStringLiteral("JPY") << int(RateSeries::Month);
        QTest::newRow("GBP, a quarter") << QStringLiteral("GBP") << int(RateSeries::Quarter);
        QTest::newRow("BGN, a quarter") << QStringLiteral("BGN") << int(RateSeries::Quarter);
    }
    void theExtremesAreThoseOfTheFile() {
        QFETCH(QString, code);
        QFETCH(int, span);
        Fixture f;
        QVERIFY(f.storeGenuine());
        f.inUse.setCurrency(code);
        // Stored before the model is built, for the model to start on this span.
        f.prefs->SetPrefNumber(RateChartModel::kRangeKey, span);
        const auto model = f.model();
        const RateChartPicture& picture = model->picture();

        const RateSeries::Days days = model->series().days();
        // The span ends on the clock's day, which the file also holds.
        QCOMPARE(days.last, QDate(2024, 2, 27));
        QMap<QDate, QString> file = ratesInFile(code);
        // The file's days inside the span, in date order since QMap is sorted by key.
        QList<QDate> inSpan;
        for (auto it = file.cbegin(); it != file.cend(); ++it) {
            if (it.key() >= days.first && it.key() <= days.last)
                inSpan.append(it.key());
        }
        QVERIFY(!inSpan.isEmpty());
        // The chart shows exactly those days: none is added for weekends or holidays, and none is
        // dropped.
        QCOMPARE(picture.dates, inSpan);
        QDate low = inSpan.first();
        QDate high = inSpan.first();
        // The strict comparisons keep the earliest day when a rate recurs, the same first-reached
        // rule RateSeries keeps.
        for (const QDate& day : inSpan) {
            if (file.value(day).toDouble() < file.value(low).toDouble())
                low = day;
            if (file.value(day).toDouble() > file.value(high).toDouble())
                high = day;
        }
        const QDate latest = inSpan.last();
        const auto written = [](const QDate& day) { return day.toString(u"dd/MM/yyyy"); };
        // Three lines in this order: lowest, highest and latest, each with its rate as the file
        // writes it and its day.
        QCOMPARE(
            picture.lines,
            QStringList(
                {QStringLiteral("Plus bas : %1 le %2").arg(french(file.value(low)), written(low)),
                 QStringLiteral("Plus haut : %1 le %2")
                     .arg(french(file.value(high)), written(high)),
                 QStringLiteral("Dernier : %1 le %2")
                     .arg(french(file.value(latest)), written(latest))}));
        // Every rate as the file writes it.
        for (qsizetype i = 0; i < picture.dates.size(); ++i)
            QCOMPARE(model->rateText(i), french(file.value(picture.dates.at(i))));
        QVERIFY(picture.summary.contains(picture.lines.at(0)));
        QVERIFY(picture.summary.contains(QStringLiteral("(%1) pour 1 €").arg(code)));
        // The day in use, 27 February 2024, is the one marked.
        QCOMPARE(picture.marked, picture.dates.indexOf(QDate(2024, 2, 27)));
    }

    // A span the history lacks part of is fetched once; what still lacks is
    // said, with why.
    void aSpanNotStoredIsFetchedOnceThenSaid() {
        Fixture f;
        QVERIFY(f.storeGenuine());
        f.prefs->SetPrefNumber(RateChartModel::kRangeKey, RateSeries::Quarter);
        const auto model = f.model();
        // Drawn first from what is stored; the fetch comes next.
        QVERIFY(f.fetches.isEmpty());
        QVERIFY(model->picture().notice.isEmpty());
        // QTRY_COMPARE runs the event loop until the deferred fetch is made. It asks from 27
        // November 2023, the first day of a quarter ending 27 February 2024, which the 90-day file
        // does not reach.
        QTRY_COMPARE(f.fetches, QList<QDate>{QDate(2023, 11, 27)});
        const QString notice = model->picture().notice;
        QVERIFY2(notice.contains(QStringLiteral("3 jours de publication entre le 27/11/2023 et le "
                                                "29/11/2023")),
                 qPrintable(notice));
        // The notice ends with the fetch's error, here the fixture's "hors ligne".
        QVERIFY(notice.endsWith(QStringLiteral("hors ligne")));
        // Another currency, the same days lacking: not fetched again.
        f.inUse.setCurrency(QStringLiteral("JPY"));
        // Gives a second fetch time to happen; it must not, since the lacking days are the same.
        QTest::qWait(20);
        QCOMPARE(f.fetches.size(), 1);
        QVERIFY(!model->picture().notice.isEmpty());
        // A longer span lacks earlier days: fetched for them.
        model->chooseSpan(int(RateSeries::spans().indexOf(RateSeries::Year)));
        // A year back from 27 February 2024 starts on 27 February 2023, the day the second fetch
        // asks for.
        QTRY_COMPARE(f.fetches.size(), 2);
        QCOMPARE(f.fetches.last(), QDate(2023, 2, 27));
    }

    void aFetchThatBringsTheDaysLeavesNothingToSay() {
        Fixture f;
        QVERIFY(f.storeGenuine());
        f.prefs->SetPrefNumber(RateChartModel::kRangeKey, RateSeries::Quarter);
        // The fetch stores a synthetic history from the asked day to 29 November 2023, the days
        // the notice would otherwise list. It answers an empty error when stored and "refusé" if
        // not.
        f.fetch = [&f](const QDate& day) {
            const bool stored = f.store(syntheticHistory(
                day, QDate(2023, 11, 29), [](const QDate&) { return thirtyCurrencies(); }));
            return stored ? QString() : QStringLiteral("refusé");
        };
        const auto model = f.model();
        QTRY_COMPARE(f.fetches.size(), 1);
        // Once the fetch has stored them, no day of the span lacks, and the chart begins on the
        // fetched first day.
        QVERIFY(model->missingDays().isEmpty());
        QVERIFY(model->picture().notice.isEmpty());
        QCOMPARE(model->picture().dates.first(), QDate(2023, 11, 27));
    }

    void nothingIsFetchedWhenNothingLacks() {
        Fixture f;
        QVERIFY(f.storeGenuine());
        // A month back from 27 February 2024 lies within the 90-day file, so nothing lacks.
        f.prefs->SetPrefNumber(RateChartModel::kRangeKey, RateSeries::Month);
        const auto model = f.model();
        // Leaves time for any deferred fetch to be made.
        QTest::qWait(20);
        QVERIFY(f.fetches.isEmpty());
        QVERIFY(model->picture().notice.isEmpty());
    }

    void theSpanIsKeptAsAPreference() {
        Fixture f;
        QVERIFY(f.storeGenuine());
        {
            // This first model lives only in this block; the preference is read after it is gone.
            const auto model = f.model();
            QCOMPARE(model->span(), RateSeries::Quarter); // nothing stored yet
            model->chooseSpan(int(RateSeries::spans().indexOf(RateSeries::FiveYears)));
            QCOMPARE(model->picture().span,
                     int(RateSeries::spans().indexOf(RateSeries::FiveYears)));
        }
        // The span is kept under "RateChartRange" as the number 60, the same number that
        // spanFromNumber reads back as FiveYears.
        QCOMPARE(f.prefs->GetPrefNumber(QStringLiteral("RateChartRange"), -1), 60);
        // A new model starts from the kept span.
        const auto again = f.model();
        QCOMPARE(again->span(), RateSeries::FiveYears);
    }

    void itFollowsTheRatesInUse() {
        Fixture f;
        QVERIFY(f.storeGenuine());
        f.prefs->SetPrefNumber(RateChartModel::kRangeKey, RateSeries::Month);
        const auto model = f.model();
        int drawn = 0;
        // Counts the pictures drawn, since each change of the rates in use must draw exactly once.
        model->pictureChanged = [&drawn] { ++drawn; };
        f.inUse.setCurrency(QStringLiteral("JPY"));
        QCOMPARE(drawn, 1);
        // Either form of the heading is accepted.
        QVERIFY(model->picture().heading.startsWith(QStringLiteral("Yen japonais (JPY)")) ||
                model->picture().heading.contains(QStringLiteral("(JPY) pour 1 €")));
        // Another date asked: its publication is marked.
        f.inUse.setDate(QDate(2024, 2, 11), QDate(2024, 2, 9), true);
        QCOMPARE(drawn, 2);
        // 11 February 2024 is a Sunday. The day marked is the one passed second, Friday 9
        // February.
        QCOMPARE(model->picture().dates.at(model->picture().marked), QDate(2024, 2, 9));
        // While the window is closed, nothing is read; opened again, it is.
        model->setFollowing(false);
        f.inUse.setCurrency(QStringLiteral("GBP"));
        QCOMPARE(drawn, 2);
        model->setFollowing(true);
        // Following again draws once, with the currency that changed in the meantime.
        QCOMPARE(drawn, 3);
        QVERIFY(model->picture().heading.contains(QStringLiteral("(GBP)")));
        // A day chosen on the chart is asked of the main window.
        model->askDate(QDate(2024, 2, 13));
        // askDate goes straight through the third hook.
        QCOMPARE(f.asked, QList<QDate>{QDate(2024, 2, 13)});
    }

    // HRK stopped on 30 December 2022: charted up to its last day.
    void aCurrencyNoLongerPublishedEndsOnItsLastDay() {
        Fixture f;
        // Today is 20 January 2023, after the currency's last publication.
        f.test.now = QDateTime(QDate(2023, 1, 20), QTime(18, 0), QTimeZone("Europe/Paris"));
        QVERIFY(
            f.store(syntheticHistory(QDate(2022, 11, 1), QDate(2023, 1, 20), [](const QDate& day) {
                QStringList codes{QStringLiteral("USD"), QStringLiteral("HRK")};
                if (day.year() == 2023)
                    codes.removeLast();
                return codes;
            })));
        f.inUse.setCurrency(QStringLiteral("HRK"));
        f.prefs->SetPrefNumber(RateChartModel::kRangeKey, RateSeries::Month);
        const auto model = f.model();
        // The month ends on HRK's last day rather than on today's date.
        QCOMPARE(model->series().days().last, QDate(2022, 12, 30));
        QCOMPARE(model->picture().dates.last(), QDate(2022, 12, 30));
        // One stretch only: the end of publication does not break the line.
        QCOMPARE(model->picture().stretches.size(), 1);
    }

    void withoutACurrencyNothingIsReadOrFetched() {
        Fixture f;
        // An empty code as the currency in use.
        f.inUse.setCurrency(QString());
        const auto model = f.model();
        QTest::qWait(20);
        QVERIFY(f.fetches.isEmpty());
        QVERIFY(model->picture().dates.isEmpty());
        // The only line is the no-currency text.
        QCOMPARE(model->picture().lines, QStringList{RateChartModel::kNoCurrency()});
    }
};

QTEST_GUILESS_MAIN(TestRateChartModel)
#include "tst_RateChartModel.moc"
