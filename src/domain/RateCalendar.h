// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>

// When the ECB's euro reference rates of a day are published: around 16:00
// Frankfurt time on every TARGET working day. A day's rates count as due
// from 16:30 Frankfurt time.
namespace RateCalendar {

// Easter Sunday of a Gregorian year.
QDate easterSunday(int year);

// False on Saturdays, Sundays, 1 January, Good Friday, Easter Monday, 1 May,
// 25 and 26 December: the days the TARGET system is closed.
bool isTargetWorkingDay(const QDate& day);

// `moment` as the wall-clock time of Frankfurt (Central European Time, with
// summer time from 01:00 UTC on the last Sunday of March to 01:00 UTC on the
// last Sunday of October), returned as a plain date and time.
QDateTime frankfurtTime(const QDateTime& moment);

// The latest day whose reference rates the ECB should have published by
// `now`.
QDate latestDueRateDay(const QDateTime& now);

// The latest day whose reference rates can exist at `now`: they are set at
// 14:10 Frankfurt time, on a weekday, and published soon after.
QDate latestPublishableDay(const QDateTime& now);

// The latest day a daily feed may bear: the day after today in Frankfurt,
// which leaves room for a clock a little behind. A later date, stored, would
// make every later feed look older.
QDate latestPlausibleFeedDay(const QDateTime& now);

} // namespace RateCalendar
