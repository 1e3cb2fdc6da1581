// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JournalEntry.h"
#include "JournalStore.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QLocale>

#include <functional>
#include <optional>

// The journal's entries as a table: the ids a search keeps are read at once,
// the entries a page at a time, when a row of the page is first shown, so
// that a hundred thousand entries open and scroll at once. Sorting asks the
// database for the ids in the new order.
class JournalModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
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
        ColumnCount
    };
    // Entries read in one query.
    static constexpr int kPageSize = 200;

    explicit JournalModel(JournalStore& store, const QLocale& locale = QLocale(),
                          QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Shows the entries `text`, `from` and `to` keep (see JournalStore::Search).
    void setFilter(const QString& text, const QDate& from, const QDate& to);
    // Reads the journal again (after a change), the search and order kept.
    // False when it cannot be read.
    bool reload();

    // The entry of `row`; none outside the rows.
    std::optional<JournalEntry> entryAt(int row) const;
    qint64 idAt(int row) const;
    // The row of the entry `id`; -1 when not shown.
    int rowOf(qint64 id) const;
    // Every entry shown, in the order shown.
    QList<JournalEntry> shownEntries() const;
    // Hands every entry shown to `each`, in the order shown, one at a time
    // (never all at once); stops when `each` returns false. False when the
    // journal cannot be read.
    bool forEachShown(const std::function<bool(const JournalEntry&)>& each) const;
    const JournalStore::Search& search() const { return mSearch; }

    static QString heading(int column);
    // `text` on one line (a line break shown as ↵), cut after `length`
    // characters, never inside one, with "…" when cut.
    static QString shortened(const QString& text, int length);
    // A user's text as a tooltip shows it: plain text (a tooltip takes a
    // text that looks like HTML for HTML), cut to a readable length.
    static QString plainTip(const QString& text);

    static QString kDamaged();
    static QString kDamagedTip();

private:
    const JournalEntry* cached(int row) const;
    QString text(const JournalEntry& entry, int column) const;
    // What a damaged entry shows: the texts its row holds.
    QString damagedText(const JournalEntry& entry, int column) const;

    JournalStore& mStore;
    QLocale mLocale;
    JournalStore::Search mSearch;
    QList<qint64> mIds;
    // Pages read, by number; dropped when too many are kept.
    mutable QHash<int, QList<JournalEntry>> mPages;
};
