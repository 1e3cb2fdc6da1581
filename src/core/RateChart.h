// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What the rate-history window draws, as plain values: the program's logic
// makes them from the stored history, and the window (a module of its own,
// with the charts library, loaded the first time it opens) only draws them.
struct RateChartPicture {
    // "Dollar des États-Unis (USD) pour 1 €"; "" while no currency is chosen.
    QString heading;
    // The spans offered ("1 mois" …) and the one shown.
    QStringList spanNames;
    int span = 0;
    // The days charted, from `first` to `last`.
    QDate first;
    QDate last;
    // One entry a publication of the currency, ascending: its day and its
    // rate as a point of the line (the source writes them, see below).
    QList<QDate> dates;
    QList<double> values;
    // The stretches of line, each [begin, end) into the lists above; a
    // missing publication starts a new one.
    QList<QPair<qsizetype, qsizetype>> stretches;
    // The day of the rates in use, and the lowest, highest and latest
    // (indexes into the lists, -1 when none).
    qsizetype marked = -1;
    qsizetype lowest = -1;
    qsizetype highest = -1;
    qsizetype latest = -1;
    // The lines written under the chart (lowest, highest, latest), or why
    // there are none.
    QStringList lines;
    // What a screen reader hears of the whole chart.
    QString summary;
    // Which part of the span the history lacks, and why, in words; "" when
    // none does.
    QString notice;
};

// The window's side of the logic: what to draw, and what the user asks.
class RateChartSource {
public:
    virtual ~RateChartSource() = default;
    virtual const RateChartPicture& picture() const = 0;
    // Another span chosen (its index in spanNames).
    virtual void chooseSpan(int index) = 0;
    // The day of `dates` nearest to `day`; -1 when there is none.
    virtual qsizetype nearest(const QDate& day) const = 0;
    // Day `index` of the picture as written: its date ("02/10/2024"), its
    // rate as published ("1,0817"), and both as the cursor says them.
    virtual QString dateText(qsizetype index) const = 0;
    virtual QString rateText(qsizetype index) const = 0;
    virtual QString dayText(qsizetype index) const = 0;
    // The rates of `day` asked for, as if typed in the main window.
    virtual void askDate(const QDate& day) = 0;

    // Set by the window: called each time the picture changes.
    std::function<void()> pictureChanged;
};

// Makes the window over `source` (which outlives it), hidden.
using RateChartMaker = std::function<QWidget*(RateChartSource& source)>;
// The module's one entry point, by this name.
using RateChartEntry = QWidget* (*)(RateChartSource* source);
inline constexpr char kRateChartEntry[] = "vantelo_rate_chart";
