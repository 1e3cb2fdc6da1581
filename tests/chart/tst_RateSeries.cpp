// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateSeries.h"

#include <QTest>

namespace {

// The rate written `text` as the database keeps it.
double stored(const char* text) {
    return ExchangeRate::fromText(QStringLiteral("USD"), QString::fromLatin1(text))->toDouble();
}

// A series of USD on the given days, with the given rates.
RateSeries series(const QList<QDate>& dates, const QList<const char*>& texts) {
    QList<double> rates;
    for (const char* text : texts)
        rates.append(stored(text));
    // An empty series still gets days, all of January 2024, which the no-day summary writes.
    const RateSeries::Days days{dates.isEmpty() ? QDate(2024, 1, 1) : dates.first(),
                                dates.isEmpty() ? QDate(2024, 1, 31) : dates.last()};
    return RateSeries(QStringLiteral("USD"), days, dates, rates);
}

const QLocale kFrench(QLocale::French, QLocale::France);

} // namespace

class TestRateSeries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(kFrench); }

    void daysOfASpan_data() {
        QTest::addColumn<int>("span");
        QTest::addColumn<QDate>("inUse");
        QTest::addColumn<QDate>("stoppedOn");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // An invalid QDate stands for no date in use, or for a currency still published.
        const QDate none;
        // Today is 15 May 2024 throughout.
        QTest::newRow("a month to today")
            << int(RateSeries::Month) << none << none << QDate(2024, 4, 15) << QDate(2024, 5, 15);
        QTest::newRow("a quarter")
            << int(RateSeries::Quarter) << none << none << QDate(2024, 2, 15) << QDate(2024, 5, 15);
        QTest::newRow("five years") << int(RateSeries::FiveYears) << none << none
                                    << QDate(2019, 5, 15) << QDate(2024, 5, 15);
        // Everything starts on 4 January 1999, whatever date is in use.
        QTest::newRow("everything") << int(RateSeries::Everything) << QDate(2010, 3, 1) << none
                                    << QDate(1999, 1, 4) << QDate(2024, 5, 15);
        QTest::newRow("date in use within the span stays")
            << int(RateSeries::Quarter) << QDate(2024, 3, 1) << none << QDate(2024, 2, 15)
            << QDate(2024, 5, 15);
        // A month around 10 June 2023: from 25 May to 25 June.
        QTest::newRow("date in use before the span comes to its middle")
            << int(RateSeries::Month) << QDate(2023, 6, 10) << none << QDate(2023, 5, 25)
            << QDate(2023, 6, 25);
        // The span ends on the currency's last day, even when the date in use is later.
        QTest::newRow("a date in use after a stopped currency's last day")
            << int(RateSeries::Month) << QDate(2024, 1, 10) << QDate(2022, 12, 30)
            << QDate(2022, 11, 30) << QDate(2022, 12, 30);
        QTest::newRow("a currency stopped ends on its last day")
            << int(RateSeries::Month) << none << QDate(2022, 12, 30) << QDate(2022, 11, 30)
            << QDate(2022, 12, 30);
        // The start is held to 4 January 1999, and the end is not pushed later to make up five
        // years.
        QTest::newRow("never before 4 January 1999")
            << int(RateSeries::FiveYears) << QDate(1999, 2, 1) << none << QDate(1999, 1, 4)
            << QDate(2001, 8, 2);
    }
    void daysOfASpan() {
        QFETCH(int, span);
        QFETCH(QDate, inUse);
        QFETCH(QDate, stoppedOn);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // Today is passed as 15 May 2024.
        const RateSeries::Days days =
            RateSeries::daysOf(RateSeries::Span(span), QDate(2024, 5, 15), inUse, stoppedOn);
        QCOMPARE(days.first, first);
        QCOMPARE(days.last, last);
    }

    void aStoredSpanIsReadBackOrQuarter_data() {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<int>("span");
        // The stored numbers are 1 for a month, 0 for everything and 60 for five years; any other,
        // such as 7 or -12, reads as Quarter.
        QTest::newRow("month") << qint64(1) << int(RateSeries::Month);
        QTest::newRow("everything") << qint64(0) << int(RateSeries::Everything);
        QTest::newRow("five years") << qint64(60) << int(RateSeries::FiveYears);
        QTest::newRow("unknown") << qint64(7) << int(RateSeries::Quarter);
        QTest::newRow("negative") << qint64(-12) << int(RateSeries::Quarter);
    }
    void aStoredSpanIsReadBackOrQuarter() {
        QFETCH(qint64, stored);
        QFETCH(int, span);
        QCOMPARE(int(RateSeries::spanFromNumber(stored)), span);
    }

    // A missing publication breaks the line; a weekend or a TARGET holiday
    // does not.
    void theLineBreaksWhereAPublicationLacks() {
        const RateSeries s = series({QDate(2024, 3, 28), // Thursday
                                     QDate(2024, 4, 2),  // Tuesday: Good Friday, Easter Monday
                                     QDate(2024, 4, 3), QDate(2024, 4, 5),   // 4 April lacks
                                     QDate(2024, 4, 8), QDate(2024, 4, 10)}, // 9 April lacks
                                    {"1.08", "1.07", "1.09", "1.1", "1.2", "1.3"});
        // Stretches are half-open. {0, 3} is 28 March, 2 April and 3 April, since Good Friday and
        // Easter Monday do not count as lacking. {3, 5} is 5 and 8 April, and {5, 6} is 10 April
        // alone.
        QCOMPARE(s.stretches().size(), 3);
        QCOMPARE(s.stretches().at(0).begin, 0);
        QCOMPARE(s.stretches().at(0).end, 3);
        QCOMPARE(s.stretches().at(1).begin, 3);
        QCOMPARE(s.stretches().at(1).end, 5);
        QCOMPARE(s.stretches().at(2).begin, 5);
        QCOMPARE(s.stretches().at(2).end, 6);
    }

    void lowestHighestAndLatestAreExactAndFirstReached() {
        // 1.1 and 1.10 are the same rate: the first day it was reached counts.
        const RateSeries s = series({QDate(2024, 5, 6), QDate(2024, 5, 7), QDate(2024, 5, 8),
                                     QDate(2024, 5, 9), QDate(2024, 5, 10)},
                                    {"1.1", "1.0712", "1.10", "1.0712", "1.0823"});
        // 1.0712 is lowest at indices 1 and 3, so 1 counts. 1.1 and 1.10 tie at indices 0 and 2,
        // so 0 counts.
        QCOMPARE(s.lowest(), 1);
        QCOMPARE(s.highest(), 0);
        QCOMPARE(s.latest(), 4);
        QCOMPARE(s.lowestLine(kFrench), QStringLiteral("Plus bas : 1,0712 le 07/05/2024"));
        // The highest is written as the rate of its first day: "1,1".
        QCOMPARE(s.highestLine(kFrench), QStringLiteral("Plus haut : 1,1 le 06/05/2024"));
        QCOMPARE(s.latestLine(kFrench), QStringLiteral("Dernier : 1,0823 le 10/05/2024"));
        // dayText adds the code and "pour 1 €" after the rate.
        QCOMPARE(s.dayText(1, kFrench), QStringLiteral("07/05/2024 : 1,0712 USD pour 1 €"));
        // Under English, the full stop and the English order of the date.
        QVERIFY(s.lowestLine(QLocale(QLocale::English, QLocale::UnitedKingdom))
                    .contains(QStringLiteral("1.0712")));
    }

    // A wrong publication a hundred times too high is the highest, and the
    // others stay as they are.
    void aHundredfoldJumpIsJustTheHighest() {
        const RateSeries s = series({QDate(2024, 5, 6), QDate(2024, 5, 7), QDate(2024, 5, 8)},
                                    {"1.0712", "107.12", "1.0699"});
        // One stretch only: a jump in value is not a missing day.
        QCOMPARE(s.highest(), 1);
        QCOMPARE(s.lowest(), 2);
        QCOMPARE(s.stretches().size(), 1);
    }

    void aSingleDayAndNoDay() {
        const RateSeries one = series({QDate(2024, 5, 6)}, {"1.0712"});
        // A single day is the lowest, highest and latest, and the nearest to any date.
        QCOMPARE(one.lowest(), 0);
        QCOMPARE(one.highest(), 0);
        QCOMPARE(one.latest(), 0);
        QCOMPARE(one.stretches().size(), 1);
        QCOMPARE(one.nearest(QDate(2030, 1, 1)), 0);
        const RateSeries none = series({}, {});
        // No days give -1 and no lines. The summary then writes the series' own days, all of
        // January 2024, and says no rate was published.
        QCOMPARE(none.lowest(), -1);
        QCOMPARE(none.latest(), -1);
        QVERIFY(none.stretches().isEmpty());
        QCOMPARE(none.nearest(QDate(2024, 5, 6)), -1);
        QVERIFY(none.lowestLine().isEmpty());
        QCOMPARE(none.summary(QStringLiteral("dollar des États-Unis"), RateSeries::Month, kFrench),
                 QStringLiteral("dollar des États-Unis (USD) pour 1 €, 1 mois, du 01/01/2024 au "
                                "31/01/2024 : aucun taux publié sur cette période."));
    }

    void theNearestDay_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("index");
        // The days are 6, 8, 10 and 13 May 2024, at indices 0 to 3.
        QTest::newRow("before all") << QDate(2024, 1, 1) << 0;
        QTest::newRow("on a day") << QDate(2024, 5, 8) << 1;
        // Saturday 11 May is one day from Friday the 10th and two from Monday the 13th; Sunday the
        // 12th is the reverse.
        QTest::newRow("weekend, nearer Friday") << QDate(2024, 5, 11) << 2;
        QTest::newRow("weekend, nearer Monday") << QDate(2024, 5, 12) << 3;
        // 9 May is one day from both the 8th and the 10th, so the earlier index, 1, wins.
        QTest::newRow("as near: the earlier") << QDate(2024, 5, 9) << 1;
        QTest::newRow("after all") << QDate(2025, 1, 1) << 3;
    }
    void theNearestDay() {
        QFETCH(QDate, day);
        QFETCH(int, index);
        const RateSeries s =
            series({QDate(2024, 5, 6), QDate(2024, 5, 8), QDate(2024, 5, 10), QDate(2024, 5, 13)},
                   {"1", "2", "3", "4"});
        QCOMPARE(s.nearest(day), index);
    }

    void theSummarySaysCurrencySpanAndExtremes() {
        const RateSeries s = series({QDate(2024, 5, 6), QDate(2024, 5, 7), QDate(2024, 5, 8)},
                                    {"157.83", "155.2", "156"});
        // Quarter is written "3 mois", while the dates are the series' own, 6 to 8 May. The three
        // lines follow, each ending in a full stop.
        QCOMPARE(s.summary(QStringLiteral("dollar des États-Unis"), RateSeries::Quarter, kFrench),
                 QStringLiteral("dollar des États-Unis (USD) pour 1 €, 3 mois, du 06/05/2024 au "
                                "08/05/2024. Plus bas : 155,2 le 07/05/2024. Plus haut : 157,83 "
                                "le 06/05/2024. Dernier : 156 le 08/05/2024."));
    }
};

QTEST_GUILESS_MAIN(TestRateSeries)
#include "tst_RateSeries.moc"
