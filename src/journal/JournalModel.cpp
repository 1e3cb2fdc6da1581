// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalModel.h"

#include "DateText.h"
#include "JournalRecording.h"
#include "Texts.h"

#include <QSet>
#include <QTextDocument>

#include <algorithm>

namespace {

// Pages kept in memory: a few screens around the rows shown.
constexpr int kPagesKept = 16;
// The longest text a tooltip shows, in characters.
constexpr int kTipLength = 1000;

// `text` cut after `length` characters, never inside one, with "…" when cut.
QString cutAt(const QString& text, qsizetype length) {
    // Example: length 5 turns "abcdefg" into "abcde…". If character 4 is the first half of a
    // surrogate pair, the cut falls at 4, giving "abcd…".
    if (text.size() <= length)
        return text;
    // Not between the two halves of a character beyond the first plane.
    const qsizetype cut = text.at(length - 1).isHighSurrogate() ? length - 1 : length;
    return text.left(cut) + QChar(0x2026);
}

QString oneLine(const QString& text) {
    // Each line break becomes one fixed character, so a multi-line text fits one row and keeps its
    // length.
    return QString(text).replace(QLatin1Char('\n'), QChar(0x21B5));
}

} // namespace

JournalModel::JournalModel(JournalStore& store, const QLocale& locale, QObject* parent)
    : QAbstractTableModel(parent), mStore(store), mLocale(locale) {}

// The currency columns subtract EuroNet as the euro ones do, so all six figure columns map in
// order onto the calculator's fields; the currency headings name "devise" as their currency.
QString JournalModel::heading(int column) {
    switch (column) {
    case RecordedAt:
        return Texts::get("JournalModel.kRecordedAt", "Enregistré le");
    case Reference:
        return Texts::get("JournalModel.kReference", "Référence");
    case Currency:
        return Texts::get("JournalModel.kCurrency", "Devise");
    case EuroNet:
    case EuroVat:
    case EuroTotal:
        return JournalRecording::figureName(static_cast<AmountFormulas::Field>(column - EuroNet),
                                            QString());
    case CurrencyNet:
    case CurrencyVat:
    case CurrencyTotal:
        return JournalRecording::figureName(static_cast<AmountFormulas::Field>(column - EuroNet),
                                            Texts::get("JournalModel.kInCurrency", "devise"));
    case Rate:
        return Texts::get("JournalModel.kRate", "Taux (1 EUR =)");
    case Published:
        return Texts::get("JournalModel.kPublished", "Publication BCE");
    default:
        return QString();
    }
}

QString JournalModel::kDamaged() {
    return Texts::get("JournalModel.kDamaged", "ligne endommagée");
}

QString JournalModel::kDamagedTip() {
    return Texts::get("JournalModel.kDamagedTip",
                      "Ligne endommagée : ce qu'elle contient n'est pas une conversion que "
                      "Vantelo sait relire. Ses textes sont montrés tels qu'ils sont enregistrés ; "
                      "elle ne peut pas être rouverte.");
}

QString JournalModel::shortened(const QString& text, int length) {
    return cutAt(oneLine(text), length);
}

// The text is cut to 1000 characters, then escaped, so any markup in the user's text shows
// literally. An empty text gives no tooltip.
QString JournalModel::plainTip(const QString& text) {
    if (text.isEmpty())
        return QString();
    return Qt::convertFromPlainText(cutAt(text, kTipLength), Qt::WhiteSpaceNormal);
}

int JournalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mIds.size());
}

int JournalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Row r lives in page r / kPageSize at offset r % kPageSize. A missing page is read by its ids,
// and the last page may be shorter. Once 16 pages are kept, the whole cache is dropped before the
// next load. The pointer returned lasts only until the cache is next cleared.
const JournalEntry* JournalModel::cached(int row) const {
    if (row < 0 || row >= mIds.size())
        return nullptr;
    const int page = row / kPageSize;
    auto it = mPages.find(page);
    if (it == mPages.end()) {
        if (mPages.size() >= kPagesKept)
            mPages.clear();
        const qsizetype first = qsizetype(page) * kPageSize;
        const QList<JournalEntry> read =
            mStore.entries(mIds.mid(first, std::min<qsizetype>(kPageSize, mIds.size() - first)));
        it = mPages.insert(page, read);
    }
    const int offset = row % kPageSize;
    // An entry deleted meanwhile by another way leaves its page shorter.
    if (offset >= it->size() || it->at(offset).id != mIds.at(row))
        return nullptr;
    return &it->at(offset);
}

QString JournalModel::text(const JournalEntry& entry, int column) const {
    if (entry.damaged)
        return damagedText(entry, column);
    // Dates use the date locale, so month names follow the window's language; figures and rates
    // use mLocale itself.
    const QLocale dates = Texts::dateLocale(mLocale);
    switch (column) {
    case RecordedAt:
        return DateText::write(entry.recordedAt.date(), dates) + QLatin1Char(' ') +
               entry.recordedAt.time().toString(QStringLiteral("HH:mm"));
    case Reference:
        // One line in the table; the whole text stays in the entry.
        return oneLine(entry.reference);
    case Currency:
        return entry.currencyCode;
    case Rate:
        return JournalRecording::inLocale(entry.rate, mLocale);
    case Published:
        return DateText::write(entry.published, dates);
    default:
        if (column >= EuroNet && column <= CurrencyTotal)
            return JournalRecording::displayed(entry.figures[column - EuroNet], mLocale);
        return QString();
    }
}

QString JournalModel::damagedText(const JournalEntry& entry, int column) const {
    using Stored = JournalEntry::StoredColumn;
    switch (column) {
    case RecordedAt:
        // Said first, where the row begins; then what the row holds.
        return kDamaged() + QStringLiteral(" · ") +
               shortened(entry.stored(Stored::StoredRecordedAt), 40);
    case Reference:
        return oneLine(entry.reference);
    case Currency:
        return shortened(entry.stored(Stored::StoredCurrencyCode), 40);
    case Rate:
        return shortened(entry.stored(Stored::StoredRate), 40);
    case Published:
        return shortened(entry.stored(Stored::StoredPublished), 40);
    default:
        if (column >= EuroNet && column <= CurrencyTotal)
            return shortened(entry.stored(Stored::StoredFirstFigure + column - EuroNet), 40);
        return QString();
    }
}

// Columns EuroNet through Rate hold numbers and are right-aligned. Only the display and tooltip
// roles read the entry, and a row that cannot be read gives an empty value.
QVariant JournalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() >= EuroNet && index.column() <= Rate;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const JournalEntry* entry = cached(index.row());
    if (!entry)
        return {};
    // The currency column's tooltip is the full currency name, and the reference's is its whole
    // text. Other columns have a tooltip only on damaged rows.
    if (role == Qt::ToolTipRole) {
        // The user's texts and the stored ones, never taken for HTML.
        if (index.column() == Currency)
            return plainTip(entry->currencyName);
        if (index.column() == Reference)
            return plainTip(entry->reference);
        if (entry->damaged)
            return plainTip(kDamagedTip());
        return {};
    }
    return text(*entry, index.column());
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return heading(section);
}

// The column index is cast straight to a SortKey, so the store's keys follow the column order.
// Sorting happens in the store's query on reload; a column out of range changes nothing.
void JournalModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount)
        return;
    mSearch.key = static_cast<JournalStore::SortKey>(column);
    mSearch.ascending = order == Qt::AscendingOrder;
    reload();
}

void JournalModel::setFilter(const QString& text, const QDate& from, const QDate& to) {
    mSearch.text = text;
    mSearch.from = from;
    mSearch.to = to;
    reload();
}

// The ids are fetched before the reset. A failed query leaves an empty model and returns false.
// The page cache is dropped because rows may have moved.
bool JournalModel::reload() {
    const std::optional<QList<qint64>> ids = mStore.ids(mSearch);
    beginResetModel();
    mIds = ids.value_or(QList<qint64>());
    mPages.clear();
    endResetModel();
    return ids.has_value();
}

std::optional<JournalEntry> JournalModel::entryAt(int row) const {
    if (const JournalEntry* entry = cached(row))
        return *entry;
    return std::nullopt;
}

// A row out of range gives id 0.
qint64 JournalModel::idAt(int row) const {
    return row >= 0 && row < mIds.size() ? mIds.at(row) : 0;
}

// A row of -1 means the id is not shown.
int JournalModel::rowOf(qint64 id) const {
    return static_cast<int>(mIds.indexOf(id));
}

// Unlike forEachShown, this holds every shown entry in memory at once.
QList<JournalEntry> JournalModel::shownEntries() const {
    QList<JournalEntry> shown;
    shown.reserve(mIds.size());
    forEachShown([&shown](const JournalEntry& entry) {
        shown.append(entry);
        return true;
    });
    return shown;
}

// While the scan gives ids in the rows' order, only next advances. The first mismatch builds a set
// of the rows' ids, which from then on only filters. Example: with rows 7, 5, 3 and a scan giving
// 7, 5, 9, 3, entry 9 builds the set and is skipped, while 3 is passed on. A stop asked for by
// `each` counts as success.
bool JournalModel::forEachShown(const std::function<bool(const JournalEntry&)>& each) const {
    // One scan with the search shown; entries recorded or deleted elsewhere
    // since the last reload are left as the rows show them. The scan gives
    // the rows' ids in their order unless the journal changed since: then
    // only the entries the rows show are kept, in the scan's order.
    qsizetype next = 0;
    std::optional<QSet<qint64>> shown;
    bool stopped = false;
    const bool read = mStore.forEach(mSearch, [&](const JournalEntry& entry) {
        if (!shown && next < mIds.size() && mIds.at(next) == entry.id) {
            ++next;
        } else {
            if (!shown)
                shown.emplace(mIds.cbegin(), mIds.cend());
            if (!shown->contains(entry.id))
                return true;
        }
        stopped = !each(entry);
        return !stopped;
    });
    // The fallback runs only when the scan failed before giving any entry; a scan that failed
    // partway returns false.
    if (read || stopped || next > 0 || shown)
        return read || stopped;
    // The search cannot run (a database that went away): the rows' ids, a
    // page of entries at a time.
    constexpr qsizetype kChunk = 500;
    for (qsizetype start = 0; start < mIds.size(); start += kChunk) {
        // Ids no longer in the store are missing from what entries returns, so fewer entries than
        // rows may be passed on.
        for (const JournalEntry& entry : mStore.entries(mIds.mid(start, kChunk))) {
            if (!each(entry))
                return true;
        }
    }
    return true;
}
