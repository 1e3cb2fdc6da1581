// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class DBTools;

// The ECB's rates of past days, kept in the table TauxBCEHisto (one row a
// day and currency), and the rule that gives the rates of any day: those
// published that day, or, on a day without publication (weekend, TARGET
// holiday), the latest published before it.
//
// The history comes from the ECB's history feeds (the last 90 days, or every
// day since 4 January 1999), which hold many dated days under the daily
// feed's envelope, and from each daily feed stored. A feed is read as a
// stream, checked whole, and stored in one transaction, or not at all.
class RateHistory {
public:
    // The rates of one publication day, in the feed's order.
    struct Day {
        QDate date;
        QStringList codes;
        QList<double> rates;
    };
    // A history feed read to its end: its days, or why it is refused.
    struct Feed {
        QList<Day> days;
        QString refusal;
    };
    // The rates that serve for a day.
    struct Rates {
        QDate published; // the publication they come from
        QStringList codes;
        QList<double> rates;
        // True when no publication can be missing between `published` and
        // the day asked for: every day in between is a TARGET closing day,
        // or one whose rates are not due yet.
        bool certain = false;
    };

    explicit RateHistory(DBTools& database) : mDatabase(database) {}

    // The first day of the euro's reference rates.
    static QDate firstDay() { return QDate(1999, 1, 4); }

    // Reads a history (or daily) feed, judged at `now`: the ECB's envelope,
    // at least one dated day, each day once with a date not after the next
    // day in Frankfurt, each of its currencies once under a three-letter
    // code with a rate between RateRefresh's bounds.
    static Feed read(const QByteArray& body, const QDateTime& now);

    // Stores the days in one transaction (a day already stored is replaced).
    // False, after the database error report, when nothing was stored.
    bool store(const QList<Day>& days);

    // The rates that serve for `day` under the day rule; nothing when no
    // publication on or before it is stored.
    std::optional<Rates> ratesFor(const QDate& day, const QDateTime& now) const;

    // The first and last stored publication days (invalid when none).
    QPair<QDate, QDate> storedSpan() const;

    // Three letters of the Latin alphabet, in either case.
    static bool isCurrencyCode(QStringView code);

private:
    DBTools& mDatabase;
};
