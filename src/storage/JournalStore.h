// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JournalEntry.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Database;
class QSqlError;
class QSqlQuery;

// The journal of recorded conversions, kept in the table ConversionJournal:
// each entry added or deleted in a transaction of its own, every value bound,
// never written into a statement. Nothing but delete() removes an entry.
//
// The journal is read the way a long list is shown: first the ids of the
// entries a search keeps, in the order asked (one small query, even for a
// hundred thousand entries), then the entries themselves, a page at a time.
class JournalStore {
public:
    // How a change ended.
    struct Written {
        enum class Result {
            Done,
            ReadOnly, // the database may not be written
            DiskFull, // the disk (or the database) has no room left
            Unusable, // the journal's table has another layout (`reason`: why, in French)
            Failed,   // another database failure (`reason`: the database's text)
        };
        Result result = Result::Failed;
        QString reason;
        explicit operator bool() const { return result == Result::Done; }
    };

    // The columns an entry list may be sorted by.
    enum class SortKey {
        RecordedAt,
        Reference,
        Currency,
        EuroNet,
        EuroVat,
        EuroTotal,
        CurrencyNet,
        CurrencyVat,
        CurrencyTotal,
        Rate,
        Published,
    };

    // Which entries, in which order.
    struct Search {
        // Kept when the reference, the currency's code or name, or a figure
        // holds it (case ignored); everything when empty.
        QString text;
        // The days of recording kept, bounds included; open when invalid.
        QDate from;
        QDate to;
        SortKey key = SortKey::RecordedAt;
        bool ascending = false;
    };

    explicit JournalStore(Database& database) : mDatabase(database) {}

    // Stores `entry` and gives it its id; nothing is stored on failure.
    Written add(JournalEntry& entry);
    // Deletes the entry `id` (nothing when there is none).
    Written remove(qint64 id);

    // The ids of the entries `search` keeps, in its order (equal keys: the
    // newest first); none when the journal cannot be read.
    std::optional<QList<qint64>> ids(const Search& search) const;
    // The entries `ids`, in that order (an id no longer stored is skipped).
    QList<JournalEntry> entries(const QList<qint64>& ids) const;
    // The entries `search` keeps, in its order, read in one scan (the
    // export's way: the pages of entries(ids) cost a query each); none when
    // the journal cannot be read.
    std::optional<QList<JournalEntry>> entries(const Search& search) const;
    // Hands each entry `search` keeps to `each`, in its order, as the scan
    // reads it: a journal of any length is never held whole. Stops early when
    // `each` returns false. False when the journal cannot be read.
    bool forEach(const Search& search, const std::function<bool(const JournalEntry&)>& each) const;
    std::optional<JournalEntry> entry(qint64 id) const;
    // How many entries are stored; -1 when the journal cannot be read.
    qint64 count() const;
    // Why the journal can be neither read nor written (in French), "" when
    // it can (Database::journalProblem).
    QString unusable() const;

    // What a failed write became (as a RateHistory store words it too): the
    // SQLite result code, primary or extended, decides.
    static Written failure(const QSqlError& error);

private:
    // Runs into `query` the SELECT of `columns` over the entries `search`
    // keeps, in its order; false when it cannot run.
    bool runSearch(QSqlQuery& query, const QString& columns, const Search& search) const;
    // Runs the prepared `query` in a transaction of its own, taken for
    // writing at once (Database::beginWrite) and committed by a statement:
    // QSqlDatabase::commit() keeps only SQLite's
    // text of a failure, and a full disk in the write-ahead log shows at the
    // commit.
    Written inTransaction(QSqlQuery& query, qint64* insertedId = nullptr);

    Database& mDatabase;
};
