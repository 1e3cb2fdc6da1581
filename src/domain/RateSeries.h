// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExchangeRate.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

// One currency's ECB rates over a span of days, as the stored history holds
// them, and what a chart of them says: where its line breaks (a publication
// missing), its lowest, highest and latest rates with their days, and the
// sentence that sums it up for a screen reader. The rates are kept as the
// database keeps them (doubles, each the one nearest to the published
// decimal, so that they compare as the decimals do); a rate is written from
// the published decimal it stands for (ExchangeRate::fromStored).
class RateSeries {
public:
    // The spans a chart covers, in months; Everything: every day since
    // 4 January 1999.
    enum Span { Month = 1, Quarter = 3, Year = 12, FiveYears = 60, Everything = 0 };
    static const QList<Span>& spans();
    // The span stored under a preference's number; Quarter for anything else.
    static Span spanFromNumber(qint64 number);

    struct Days {
        QDate first;
        QDate last;
    };
    // The days a span covers: up to `today`, or up to the currency's last
    // publication when it stopped being published (`stoppedOn`, else
    // invalid). A date in use (`inUse`, invalid when none) before them moves
    // them so that it lies in their middle.
    static Days daysOf(Span span, const QDate& today, const QDate& inUse, const QDate& stoppedOn);

    RateSeries() = default;
    // The rates of `code` published on `dates` (ascending, one stored rate
    // each) between `first` and `last`.
    RateSeries(QString code, const Days& days, QList<QDate> dates, QList<double> values);

    const QString& code() const { return mCode; }
    const Days& days() const { return mDays; }
    const QList<QDate>& dates() const { return mDates; }
    const QList<double>& values() const { return mValues; }
    // The rate of day `index` as published.
    ExchangeRate rate(qsizetype index) const;
    qsizetype size() const { return mDates.size(); }
    bool isEmpty() const { return mDates.isEmpty(); }

    // The stretches of line: each a first and an end index (excluded). A new
    // stretch starts where a publication is missing between two days: a
    // TARGET working day with no rate of the currency.
    struct Stretch {
        qsizetype begin;
        qsizetype end;
    };
    const QList<Stretch>& stretches() const { return mStretches; }

    // The index of the lowest and highest rates (the first day they were
    // reached) and of the latest; -1 when the series is empty.
    qsizetype lowest() const { return mLowest; }
    qsizetype highest() const { return mHighest; }
    qsizetype latest() const { return mDates.size() - 1; }

    // The index of the day nearest to `day` (the earlier of two as near);
    // -1 when the series is empty.
    qsizetype nearest(const QDate& day) const;

    // A rate as the window writes it: the published decimals, with the
    // locale's decimal separator.
    static QString writeRate(const ExchangeRate& rate, const QLocale& locale = QLocale());
    // The span's name ("3 mois").
    static QString spanName(Span span);

    // The lines under the chart ("Plus bas : 1,0523 le 02/10/2024").
    QString lowestLine(const QLocale& locale = QLocale()) const;
    QString highestLine(const QLocale& locale = QLocale()) const;
    QString latestLine(const QLocale& locale = QLocale()) const;
    // One day's rate as written ("1,0523"), and the day with it, as the
    // cursor says it ("02/10/2024 : 1,0523 USD pour 1 €").
    QString rateText(qsizetype index, const QLocale& locale = QLocale()) const;
    QString dayText(qsizetype index, const QLocale& locale = QLocale()) const;
    // What a screen reader hears of the whole chart: the currency, the span,
    // its lowest, highest and latest rates (or that it has none).
    QString summary(const QString& currencyName, Span span,
                    const QLocale& locale = QLocale()) const;

    static QString kLowest();
    static QString kHighest();
    static QString kLatest();
    static QString kDay();
    static QString kSummary();
    static QString kNoDay();

private:
    QString line(const QString& format, qsizetype index, const QLocale& locale) const;

    QString mCode;
    Days mDays;
    QList<QDate> mDates;
    QList<double> mValues;
    QList<Stretch> mStretches;
    qsizetype mLowest = -1;
    qsizetype mHighest = -1;
};
