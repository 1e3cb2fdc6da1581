// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateCalendar.h"

#include <QTimeZone>

namespace RateCalendar {

namespace {

// kRatesDue starts the due day in latestDueRateDay; kRatesSet starts the publishable day in
// latestPublishableDay; both are Frankfurt wall-clock times.
const QTime kRatesDue(16, 30);
const QTime kRatesSet(14, 15);

QDate lastSundayOf(int year, int month) {
    QDate day(year, month, QDate(year, month, 1).daysInMonth());
    // dayOfWeek runs 1 (Monday) to 7 (Sunday), and % 7 maps Sunday to 0: a month ending on a
    // Sunday returns that day, one ending on a Thursday steps back 4 days.
    return day.addDays(-(day.dayOfWeek() % 7));
}

} // namespace

// Integer division throughout; the month comes out as 3 or 4, and the day as 1 to 31.
QDate easterSunday(int year) {
    // Anonymous Gregorian algorithm.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

bool isTargetWorkingDay(const QDate& day) {
    if (day.dayOfWeek() >= 6)
        return false;
    const int month = day.month();
    const int dayOfMonth = day.day();
    if ((month == 1 && dayOfMonth == 1) || (month == 5 && dayOfMonth == 1) ||
        (month == 12 && (dayOfMonth == 25 || dayOfMonth == 26)))
        return false;
    // Good Friday is two days before Easter Sunday and Easter Monday the day after.
    const QDate easter = easterSunday(day.year());
    return day != easter.addDays(-2) && day != easter.addDays(1);
}

QDateTime frankfurtTime(const QDateTime& moment) {
    const QDateTime utc = moment.toUTC();
    const int year = utc.date().year();
    // Both switches fall at 01:00 UTC on their Sunday, so the test compares UTC instants and needs
    // no time-zone database.
    const QDateTime summerStart(lastSundayOf(year, 3), QTime(1, 0), QTimeZone::utc());
    const QDateTime summerEnd(lastSundayOf(year, 10), QTime(1, 0), QTimeZone::utc());
    const bool summer = utc >= summerStart && utc < summerEnd;
    const QDateTime local = utc.addSecs((summer ? 2 : 1) * 3600);
    // The wall-clock date and time are labelled UTC, so date() and time() read back Frankfurt's
    // values with no further conversion.
    return QDateTime(local.date(), local.time(), QTimeZone::utc());
}

QDate latestDueRateDay(const QDateTime& now) {
    const QDateTime frankfurt = frankfurtTime(now);
    QDate day = frankfurt.date();
    // Before 16:30 today's rates are not due, so the search starts from yesterday; a Monday at
    // 10:00 steps back through Sunday and Saturday to Friday, or further when Friday is a holiday.
    if (frankfurt.time() < kRatesDue)
        day = day.addDays(-1);
    while (!isTargetWorkingDay(day))
        day = day.addDays(-1);
    return day;
}

QDate latestPublishableDay(const QDateTime& now) {
    const QDateTime frankfurt = frankfurtTime(now);
    QDate day = frankfurt.date();
    if (frankfurt.time() < kRatesSet)
        day = day.addDays(-1);
    // Only weekends are skipped here, so a TARGET holiday can be returned.
    while (day.dayOfWeek() >= 6)
        day = day.addDays(-1);
    return day;
}

QDate latestPlausibleFeedDay(const QDateTime& now) {
    // No check of the hour or weekday: just tomorrow's date in Frankfurt.
    return frankfurtTime(now).date().addDays(1);
}

} // namespace RateCalendar
