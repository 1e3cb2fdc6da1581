// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DayRates.h"
#include "EcbReader.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

class Database;
class QSqlDatabase;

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
    using Day = DayRates;
    // A history feed read to its end: its days, or why it is refused.
    using Feed = EcbReader::Result;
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

    // How a store ended.
    struct Stored {
        enum class Result {
            Done,      // every day is stored (or was already, the same)
            Refused,   // a day clashes with the stored one, or names no
                       // currency of the list: `reason` says which
            Cancelled, // stopped on the way: nothing stored
            ReadOnly,  // the database may not be written
            DiskFull,  // the disk (or the database) has no room left
            Failed,    // another database failure, reported to the user
                       // (`reason`: the database's text)
        };
        Result result = Result::Failed;
        QString reason;
        explicit operator bool() const { return result == Result::Done; }
    };
    // Called between slices of a long store (every few tens of
    // milliseconds); false stops it, and nothing is stored.
    using Pause = std::function<bool()>;

    // The most currencies a day may hold.
    static constexpr qsizetype kMaxCurrencies = EcbReader::kMaxCurrencies;

    explicit RateHistory(Database& database) : mDatabase(database) {}

    // The first day of the euro's reference rates.
    static QDate firstDay() { return EcbReader::firstDay(); }

    // Reads a history (or daily) feed, judged at `now`, as a history
    // (EcbReader::Kind::History). It may run on another thread; `stop`, once
    // set, ends it with a refusal.
    static Feed read(const QByteArray& body, const QDateTime& now,
                     const std::atomic_bool* stop = nullptr);

    // Stores the days in one transaction, or nothing. A day already stored
    // is never changed: the same day again is skipped, the same day with
    // other currencies or other rates refuses the whole store, and so does a
    // day none of whose currencies has a name in the list. `pause`, when
    // given, is called between slices of the work. Only the failures the
    // caller cannot word itself (Failed) are reported to the user here.
    Stored store(const QList<Day>& days, const Pause& pause = {});

    // The same store on a connection of its own (another thread's): nothing
    // is reported, a failure's `reason` is the database's text.
    static Stored storeOn(QSqlDatabase& db, const QList<Day>& days, const Pause& pause = {});
    // Shows the failure of a store made with storeOn().
    void reportFailure(const Stored& stored);

    // From now on, and for this run only, the history is kept in memory
    // over a copy of the stored one (for a database that cannot be
    // written): what is stored then lasts until the program ends. False
    // when even that cannot be done.
    bool keepInMemory();

    // The rates that serve for `day` under the day rule; nothing when no
    // publication on or before it is stored.
    std::optional<Rates> ratesFor(const QDate& day, const QDateTime& now) const;

    // The first and last stored publication days (invalid when none).
    QPair<QDate, QDate> storedSpan() const;

private:
    Database& mDatabase;
    bool mInMemory = false;
};
