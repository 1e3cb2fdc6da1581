// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateSeries.h"

#include "DateText.h"
#include "EcbReader.h"
#include "RateCalendar.h"
#include "Texts.h"

#include <algorithm>
#include <utility>

const QList<RateSeries::Span>& RateSeries::spans() {
    // Built once; shortest span first, Everything last.
    static const QList<Span> all{Month, Quarter, Year, FiveYears, Everything};
    return all;
}

// Compares each span's month count with `number`: 12 gives Year, 0 gives Everything, and 7 or -1
// give Quarter.
RateSeries::Span RateSeries::spanFromNumber(qint64 number) {
    for (const Span span : spans()) {
        if (span == number)
            return span;
    }
    return Quarter;
}

RateSeries::Days RateSeries::daysOf(Span span, const QDate& today, const QDate& inUse,
                                    const QDate& stoppedOn) {
    const QDate start = EcbReader::firstDay();
    // A currency that stopped being published ends its window on that day rather than today.
    Days days{start, stoppedOn.isValid() && stoppedOn < today ? stoppedOn : today};
    if (span != Everything) {
        // The span's value is its length in months: Year (12) starts twelve months before the last
        // day.
        days.first = days.last.addMonths(-int(span));
        // Only a date in use earlier than the window moves it: with Month, about 30 days wide,
        // half is 15, so the window ends 15 days after the date in use (never after today) and
        // starts a month before that end.
        if (inUse.isValid() && inUse < days.first) {
            // The date in use in the middle.
            const qint64 half = days.first.daysTo(days.last) / 2;
            days.last = std::min(today, inUse.addDays(half));
            days.first = days.last.addMonths(-int(span));
        }
    }
    // Clamped to the first day of the ECB data, and the last day is then raised to at least the
    // first, so the window is never reversed.
    days.first = std::max(days.first, start);
    days.last = std::max(days.last, days.first);
    return days;
}

RateSeries::RateSeries(QString code, const Days& days, QList<QDate> dates, QList<double> values)
    : mCode(std::move(code)), mDays(days), mDates(std::move(dates)), mValues(std::move(values)) {
    // Dates and values are paired by index; the longer list is cut to the shorter one.
    const qsizetype count = std::min(mDates.size(), mValues.size());
    mDates.resize(count);
    mValues.resize(count);
    qsizetype begin = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0) {
            // Walks the days strictly between two consecutive dates: a Friday then a Monday gives
            // only a weekend and keeps the line whole, while any TARGET working day in the gap
            // closes the stretch before index i.
            for (QDate day = mDates.at(i - 1).addDays(1); day < mDates.at(i);
                 day = day.addDays(1)) {
                if (RateCalendar::isTargetWorkingDay(day)) {
                    mStretches.append({begin, i});
                    begin = i;
                    break;
                }
            }
        }
        // The first day a value was reached. The stored doubles compare as
        // the published decimals they stand for.
        if (mLowest < 0 || mValues.at(i) < mValues.at(mLowest))
            mLowest = i;
        // Strict comparisons keep the earlier index on a tie.
        if (mHighest < 0 || mValues.at(i) > mValues.at(mHighest))
            mHighest = i;
    }
    // Closes the last stretch; an empty series has no stretch at all.
    if (count > 0)
        mStretches.append({begin, count});
}

qsizetype RateSeries::nearest(const QDate& day) const {
    if (mDates.isEmpty())
        return -1;
    // Relies on mDates being ascending; lower_bound finds the first date on or after `day`.
    const auto after = std::lower_bound(mDates.begin(), mDates.end(), day);
    if (after == mDates.begin())
        return 0;
    if (after == mDates.end())
        return mDates.size() - 1;
    const qsizetype index = after - mDates.begin();
    // Dates two days before and two days after `day` are as near, and `<=` picks the earlier one.
    return mDates.at(index - 1).daysTo(day) <= day.daysTo(mDates.at(index)) ? index - 1 : index;
}

ExchangeRate RateSeries::rate(qsizetype index) const {
    // Every stored rate lies within ExchangeRate's bounds (see the reader).
    return *ExchangeRate::fromStored(mCode, mValues.at(index));
}

QString RateSeries::writeRate(const ExchangeRate& rate, const QLocale& locale) {
    // Replaces every full stop and adds no grouping: "1.0523" becomes "1,0523" under a French
    // locale.
    QString text = rate.plainText();
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

QString RateSeries::spanName(Span span) {
    // Everything, and any value outside the enum, fall through to the last text.
    switch (span) {
    case Month:
        return Texts::get("RateSeries.kMonth", "1 mois");
    case Quarter:
        return Texts::get("RateSeries.kQuarter", "3 mois");
    case Year:
        return Texts::get("RateSeries.kYear", "1 an");
    case FiveYears:
        return Texts::get("RateSeries.kFiveYears", "5 ans");
    case Everything:
        break;
    }
    return Texts::get("RateSeries.kEverything", "depuis 1999");
}

// Texts::get with a key and its French fallback; in these line formats %1 is the rate and %2 the
// day, filled by line().
QString RateSeries::kLowest() {
    return Texts::get("RateSeries.kLowest", "Plus bas : %1 le %2");
}
QString RateSeries::kHighest() {
    return Texts::get("RateSeries.kHighest", "Plus haut : %1 le %2");
}
QString RateSeries::kLatest() {
    return Texts::get("RateSeries.kLatest", "Dernier : %1 le %2");
}
QString RateSeries::kDay() {
    return Texts::get("RateSeries.kDay", "%1 : %2 %3 pour 1 €");
}
QString RateSeries::kSummary() {
    return Texts::get("RateSeries.kSummary", "%1 (%2) pour 1 €, %3, du %4 au %5");
}
QString RateSeries::kNoDay() {
    return Texts::get("RateSeries.kNoDay", "aucun taux publié sur cette période");
}

// An index out of range, -1 included, gives "", so the lines of an empty series are empty.
QString RateSeries::line(const QString& format, qsizetype index, const QLocale& locale) const {
    if (index < 0 || index >= mDates.size())
        return QString();
    return format.arg(rateText(index, locale), DateText::write(mDates.at(index), locale));
}

QString RateSeries::lowestLine(const QLocale& locale) const {
    return line(kLowest(), mLowest, locale);
}
QString RateSeries::highestLine(const QLocale& locale) const {
    return line(kHighest(), mHighest, locale);
}
QString RateSeries::latestLine(const QLocale& locale) const {
    return line(kLatest(), latest(), locale);
}

QString RateSeries::rateText(qsizetype index, const QLocale& locale) const {
    if (index < 0 || index >= mDates.size())
        return QString();
    return writeRate(rate(index), locale);
}

QString RateSeries::dayText(qsizetype index, const QLocale& locale) const {
    if (index < 0 || index >= mDates.size())
        return QString();
    // kDay takes the day first, then the rate, then the currency code.
    return kDay().arg(DateText::write(mDates.at(index), locale), rateText(index, locale), mCode);
}

QString RateSeries::summary(const QString& currencyName, Span span, const QLocale& locale) const {
    // Without a currency name the code stands in its place, so the code then appears twice.
    const QString head =
        kSummary().arg(currencyName.isEmpty() ? mCode : currencyName, mCode, spanName(span),
                       DateText::write(mDays.first, locale), DateText::write(mDays.last, locale));
    // An empty series ends the heading with " : " and the no-rate text, with no lines after it.
    if (isEmpty())
        return head + QStringLiteral(" : ") + kNoDay() + QLatin1Char('.');
    return head + QStringLiteral(". ") +
           QStringList{lowestLine(locale), highestLine(locale), latestLine(locale)}.join(
               QStringLiteral(". ")) +
           QLatin1Char('.');
}
