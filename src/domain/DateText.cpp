// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateText.h"

#include "Texts.h"

#include <QRegularExpression>

#include <array>
#include <optional>

namespace DateText {

namespace {

enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };

// The format of every date shown: the short format of the locale dates are
// written in (dd/MM/yyyy in France and under the C locale, M/d/yy in the
// United States).
QString formatOf(const QLocale& locale) {
    return Texts::dateLocale(locale).dateFormat(QLocale::ShortFormat);
}

// The order of the parts in the format of the window's language.
Order orderOf(const QLocale& locale) {
    const QString format = formatOf(locale);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype year = format.indexOf(QLatin1Char('y'));
    if (day < 0 || month < 0 || year < 0)
        return Order::DayMonthYear;
    if (year < month && month < day)
        return Order::YearMonthDay;
    if (month < day && day < year)
        return Order::MonthDayYear;
    return Order::DayMonthYear;
}

bool allDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

// The three parts of a date typed, in typing order, or none.
std::optional<std::array<QString, 3>> split(const QString& text, Order order) {
    if (allDigits(text)) {
        // The digits alone: two for the day and the month, two or four for
        // the year.
        if (text.size() != 6 && text.size() != 8)
            return std::nullopt;
        const qsizetype yearDigits = text.size() - 4;
        if (order == Order::YearMonthDay)
            return std::array<QString, 3>{text.left(yearDigits), text.mid(yearDigits, 2),
                                          text.right(2)};
        return std::array<QString, 3>{text.left(2), text.mid(2, 2), text.right(yearDigits)};
    }
    static const QRegularExpression separator(QStringLiteral("\\s*[/.\\-]\\s*|\\s+"));
    const QStringList parts = text.split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    for (const QString& part : parts) {
        if (!allDigits(part))
            return std::nullopt;
    }
    return std::array<QString, 3>{parts[0], parts[1], parts[2]};
}

} // namespace

QString write(const QDate& day, const QLocale& locale) {
    return day.isValid() ? Texts::dateLocale(locale).toString(day, formatOf(locale)) : QString();
}

int wholeYear(int yy) {
    return yy == 99 ? 1999 : 2000 + yy;
}

Reading read(const QString& text, const QLocale& locale) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {Reading::Kind::Empty, QDate()};
    const Reading notADate{Reading::Kind::NotADate, QDate()};
    Order order = orderOf(locale);
    const auto parts = split(typed, order);
    if (!parts)
        return notADate;
    // A year written whole first is the year, in every language.
    if ((*parts)[0].size() == 4)
        order = Order::YearMonthDay;
    QString day, month, year;
    switch (order) {
    case Order::DayMonthYear:
        day = (*parts)[0], month = (*parts)[1], year = (*parts)[2];
        break;
    case Order::MonthDayYear:
        month = (*parts)[0], day = (*parts)[1], year = (*parts)[2];
        break;
    case Order::YearMonthDay:
        year = (*parts)[0], month = (*parts)[1], day = (*parts)[2];
        break;
    }
    if (day.size() > 2 || month.size() > 2 || (year.size() != 2 && year.size() != 4))
        return notADate;
    const int yearNumber = year.size() == 2 ? wholeYear(year.toInt()) : year.toInt();
    const QDate date(yearNumber, month.toInt(), day.toInt());
    if (!date.isValid())
        return notADate;
    return {Reading::Kind::Date, date};
}

QString kNotADate() {
    return Texts::get("DateText.kNotADate",
                      "« %1 » n'est pas une date. Tapez le jour, le mois et l'année, par exemple "
                      "%2, ou videz le champ pour le dernier taux.");
}

QString notADate(const QString& typed, const QLocale& locale) {
    return kNotADate().arg(typed.trimmed(), write(QDate(2020, 10, 31), locale));
}

} // namespace DateText
