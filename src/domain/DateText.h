// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Dates as the user reads and types them. Every date the window shows (the
// date control, the labels, the messages, the accessible names, the copy)
// is written by write(), in the short format of the locale dates are written
// in (see Texts::dateLocale): dd/MM/yyyy in France and under the C locale,
// M/d/yy in the United States, the country's own in Canada.
namespace DateText {

// `day` as the window writes it under `locale`; "" for an invalid date.
QString write(const QDate& day, const QLocale& locale = QLocale());

// What a typed text says.
struct Reading {
    enum class Kind {
        Empty,    // nothing typed (blanks only)
        Date,     // a whole date, in `date`
        NotADate, // anything else
    };
    Kind kind = Kind::Empty;
    QDate date;
};

// A whole date as people type it: day, month and year in the order of the
// window's language (day first in French), separated by "/", ".", "-" or
// blanks (31/10/2020, 31.10.2020, 31-10-2020, 31 10 2020, 1/11/2020), or
// the digits alone (31102020, 311020). A year of two digits is one of
// 1999-2098 (99 is 1999, 00 to 98 are 2000 to 2098); a first part of four
// digits is a year, month and day after it (2020-10-31) in every language.
Reading read(const QString& text, const QLocale& locale = QLocale());

// The year of two digits `yy` (0-99) as a whole year, in 1999-2098.
int wholeYear(int yy);

// Why a typed text was refused, with an example of a date as it is typed.
QString notADate(const QString& typed, const QLocale& locale = QLocale());

QString kNotADate(); // "« %1 » n'est pas une date…"

} // namespace DateText
