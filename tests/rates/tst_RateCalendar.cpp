// SPDX-License-Identifier: GPL-3.0-or-later
#include "DockIcon.h"
#include "RateCalendar.h"
#include "RateRefresh.h"
#include "RatesDateView.h"

#include <QTest>
#include <QTimeZone>

// Data-driven Qt Test case: each _data slot fills a table of named rows, and the slot of the same
// name then runs once per row, reading the columns back by name with QFETCH.
class RateCalendarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void easter_data();
    void easter();
    void latestDueRateDay_data();
    void latestDueRateDay();
    void sqlDateToDate_data();
    void sqlDateToDate();
    void dotOnTheIcon_data();
    void dotOnTheIcon();
};

// The 2285 row pins the lower bound of the Gregorian Easter range, 22 March. Getting the year
// wrong there would shift Good Friday and Easter Monday, which latestDueRateDay skips.
void RateCalendarTest::easter_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("sunday");
    QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
    QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
    QTest::newRow("2026") << 2026 << QDate(2026, 4, 5);
    QTest::newRow("2038") << 2038 << QDate(2038, 4, 25);
    QTest::newRow("2285 earliest") << 2285 << QDate(2285, 3, 22);
}

// RateCalendar::easterSunday must give exactly the listed Sunday. Every Easter-based holiday in
// the calendar rows below depends on this date.
void RateCalendarTest::easter() {
    QFETCH(int, year);
    QFETCH(QDate, sunday);
    QCOMPARE(RateCalendar::easterSunday(year), sunday);
}

// Each row pairs a moment with the publication day whose rates count as due then. The rows show
// that a working day becomes due at 16:30 Frankfurt time. Before that, and on weekends and
// holidays, the answer steps back to the previous working day.
void RateCalendarTest::latestDueRateDay_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("due");

    const QTimeZone paris("Europe/Paris");
    const QTimeZone utc = QTimeZone::utc();
    // The zone travels with each moment because the 16:30 cut-off is read in Frankfurt time, not
    // in the zone the moment was given in.
    auto at = [](int y, int m, int d, int h, int min, const QTimeZone& zone) {
        return QDateTime(QDate(y, m, d), QTime(h, min), zone);
    };

    // Monday 6 July 2026, summer time: Frankfurt is UTC+2.
    QTest::newRow("Monday evening") << at(2026, 7, 6, 18, 0, paris) << QDate(2026, 7, 6);
    // Rates may be out before 16:30, but the day is not due until then, so Monday 16:00 still
    // answers Friday 3 July.
    QTest::newRow("Monday 16:00, published but not yet due")
        << at(2026, 7, 6, 16, 0, paris) << QDate(2026, 7, 3);
    QTest::newRow("Monday 16:29") << at(2026, 7, 6, 16, 29, paris) << QDate(2026, 7, 3);
    // The cut-off is inclusive: 16:29 gives Friday 3 July, 16:30 gives Monday 6 July.
    QTest::newRow("Monday 16:30") << at(2026, 7, 6, 16, 30, paris) << QDate(2026, 7, 6);
    QTest::newRow("Monday morning: Friday") << at(2026, 7, 6, 9, 0, paris) << QDate(2026, 7, 3);
    QTest::newRow("Saturday") << at(2026, 7, 4, 20, 0, paris) << QDate(2026, 7, 3);
    QTest::newRow("Sunday") << at(2026, 7, 5, 12, 0, paris) << QDate(2026, 7, 3);
    // 10:31 in New York (UTC−4 in July) is 14:31 UTC, which is 16:31 in Frankfurt, so Monday is
    // already due.
    QTest::newRow("same moment seen from New York")
        << at(2026, 7, 6, 10, 31, QTimeZone("America/New_York")) << QDate(2026, 7, 6);
    // 00:10 Tuesday in Tokyo (UTC+9) is 15:10 UTC Monday, which is 17:10 in Frankfurt. The due day
    // is Monday, not the Tokyo calendar date.
    QTest::newRow("Tuesday 00:10 in Tokyo, Monday evening in Frankfurt")
        << at(2026, 7, 7, 0, 10, QTimeZone("Asia/Tokyo")) << QDate(2026, 7, 6);

    // Easter 2026: Good Friday 3 April, Easter Monday 6 April.
    QTest::newRow("Easter Monday evening") << at(2026, 4, 6, 18, 0, paris) << QDate(2026, 4, 2);
    QTest::newRow("Tuesday after Easter, morning")
        << at(2026, 4, 7, 10, 0, paris) << QDate(2026, 4, 2);
    QTest::newRow("Tuesday after Easter, evening")
        << at(2026, 4, 7, 17, 0, paris) << QDate(2026, 4, 7);
    QTest::newRow("Good Friday evening") << at(2026, 4, 3, 17, 0, paris) << QDate(2026, 4, 2);

    // Christmas 2026 falls on a Friday, Boxing Day on a Saturday.
    QTest::newRow("Christmas") << at(2026, 12, 25, 17, 0, paris) << QDate(2026, 12, 24);
    // Before 16:30 on Monday 28 December, the walk back skips Sunday, Saturday 26 (Boxing Day) and
    // Friday 25 (Christmas), reaching Thursday 24.
    QTest::newRow("Monday after Christmas, morning")
        << at(2026, 12, 28, 9, 0, paris) << QDate(2026, 12, 24);
    // With Christmas on Thursday 25, the following Friday is also a holiday, so Friday evening
    // still answers Wednesday 24.
    QTest::newRow("Christmas 2025 on a Thursday, Friday evening")
        << at(2025, 12, 26, 20, 0, paris) << QDate(2025, 12, 24);
    QTest::newRow("New Year's Day") << at(2027, 1, 1, 17, 0, paris) << QDate(2026, 12, 31);
    QTest::newRow("Labour Day") << at(2026, 5, 1, 17, 0, paris) << QDate(2026, 4, 30);

    // Summer time starts on Sunday 29 March 2026 and ends on Sunday 25
    // October 2026: 16:30 in Frankfurt is 14:30 UTC in summer, 15:30 in winter.
    QTest::newRow("winter Friday 15:29 UTC") << at(2026, 3, 27, 15, 29, utc) << QDate(2026, 3, 26);
    QTest::newRow("winter Friday 15:30 UTC") << at(2026, 3, 27, 15, 30, utc) << QDate(2026, 3, 27);
    // On the Monday after the change, the cut-off has moved to 14:30 UTC.
    QTest::newRow("summer Monday 14:29 UTC") << at(2026, 3, 30, 14, 29, utc) << QDate(2026, 3, 27);
    QTest::newRow("summer Monday 14:30 UTC") << at(2026, 3, 30, 14, 30, utc) << QDate(2026, 3, 30);
    QTest::newRow("summer Friday 14:30 UTC")
        << at(2026, 10, 23, 14, 30, utc) << QDate(2026, 10, 23);
    // After summer time ends on 25 October, 14:30 UTC is only 15:30 in Frankfurt, before the
    // cut-off, so Monday 26 still answers Friday 23.
    QTest::newRow("winter Monday 14:30 UTC")
        << at(2026, 10, 26, 14, 30, utc) << QDate(2026, 10, 23);
    QTest::newRow("winter Monday 15:30 UTC")
        << at(2026, 10, 26, 15, 30, utc) << QDate(2026, 10, 26);
    // 22:30 UTC on 7 July is 00:30 on Wednesday 8 July in Frankfurt. Tuesday 7 is due, and
    // Wednesday is not due until its own 16:30.
    QTest::newRow("just after midnight in Frankfurt, 22:30 UTC")
        << at(2026, 7, 7, 22, 30, utc) << QDate(2026, 7, 7);
}

void RateCalendarTest::latestDueRateDay() {
    QFETCH(QDateTime, now);
    QFETCH(QDate, due);
    QCOMPARE(RateCalendar::latestDueRateDay(now), due);
}

// The rows show the parsing rule. The text is split on '-', the first three pieces must be whole
// numbers forming a real date, and any later pieces are ignored. "2024-05-17T10:00" fails because
// its third piece, "17T10:00", is not a number.
void RateCalendarTest::sqlDateToDate_data() {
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

// The expected values carry no zone, so a parsed date comes back as local midnight. The second
// comparison checks that an empty text returns the given moment unchanged, whatever the row.
void RateCalendarTest::sqlDateToDate() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const QDateTime now(QDate(2026, 7, 6), QTime(18, 0));
    QCOMPARE(RateRefresh::SqlDateToDate(text, now), expected);
    QCOMPARE(RateRefresh::SqlDateToDate(QString(), now), now);
}

// The dot is drawn in the two colours the date view uses for current and out-of-date rates.
void RateCalendarTest::dotOnTheIcon_data() {
    QTest::addColumn<QColor>("colour");
    QTest::newRow("green") << RatesDateView::kGreen;
    QTest::newRow("red") << RatesDateView::kRed;
}

// DockIcon::withDot returns a new image of the same size with a filled circle near the lower-right
// corner. Checking points inside and outside that circle on a plain white 128×128 icon shows both
// where it lands and that it is round.
void RateCalendarTest::dotOnTheIcon() {
    QFETCH(QColor, colour);
    QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::white);

    const QImage dotted = DockIcon::withDot(icon, colour);

    QCOMPARE(dotted.size(), icon.size());
    // The circle (360, 360, 150 × 150 of 512) covers 90..127 of 128, centre
    // at about 108.
    QCOMPARE(dotted.pixelColor(108, 108), colour);
    // (95, 108) lies inside the circle, close to its left edge.
    QCOMPARE(dotted.pixelColor(95, 108), colour);
    // (80, 108) lies left of the circle's bounding square, so it stays white.
    QCOMPARE(dotted.pixelColor(80, 108), QColor(Qt::white));
    QCOMPARE(dotted.pixelColor(92, 92), QColor(Qt::white)); // corner of the square
    QCOMPARE(icon.pixelColor(108, 108), QColor(Qt::white)); // the original is left alone
}

// QTEST_GUILESS_MAIN builds only a QCoreApplication; the image work here needs no window system.
QTEST_GUILESS_MAIN(RateCalendarTest)
#include "tst_RateCalendar.moc"
