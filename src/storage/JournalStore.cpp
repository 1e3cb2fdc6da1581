// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalStore.h"

#include "AmountText.h"
#include "Database.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

// Used for the Asked and Published dates and for the search bounds. yyyy-MM-dd texts sort in date
// order, so runSearch can compare days as plain strings.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The columns read for an entry, in the order entryFrom() takes them.
const QString kColumns = QStringLiteral(
    "Id,RecordedAt,Reference,Asked,Published,CurrencyCode,CurrencyName,Rate,VatRate,"
    "TypedField,TypedText,EuroNet,EuroVat,EuroTotal,CurrencyNet,CurrencyVat,CurrencyTotal,"
    "PublicationDigest");
// Indexed by AmountFormulas field number. entry.figures, the figure columns of kColumns and the
// figure sort keys all follow this order.
const QString kFigureColumns[AmountFormulas::kFieldCount] = {
    QStringLiteral("EuroNet"),     QStringLiteral("EuroVat"),     QStringLiteral("EuroTotal"),
    QStringLiteral("CurrencyNet"), QStringLiteral("CurrencyVat"), QStringLiteral("CurrencyTotal")};

// The SQLite result codes of a read-only database and of a full disk; an
// extended code keeps the primary one in its low byte.
constexpr int kSqliteReadOnly = 8;
// kSqliteIoErrNoSpace below is 3338. Its low byte is 10, an I/O error rather than 13, so failure()
// must match it whole to report a full disk.
constexpr int kSqliteFull = 13;
// SQLITE_IOERR_NOSPC: the system said there was no space left.
constexpr int kSqliteIoErrNoSpace = 10 | (13 << 8);

// `count` digits of `text` from `at` as a number; -1 when one is not a digit.
int digitsAt(const QString& text, qsizetype at, qsizetype count) {
    // Each digit shifts the value one decimal place: "07" reads 0, then 7. The caller makes sure
    // at + count stays within the text.
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The time of recording as add() writes it, "2026-07-06T18:00:00+02:00" (or
// with "Z", or without an offset), read field by field: QDateTime's ISO reader
// cost most of an entry's reading. Any other form is left to that reader.
QDateTime recordedAtFrom(const QString& text) {
    const qsizetype size = text.size();
    // The separators at their fixed places decide the fast path. A text shorter than 19
    // characters, or laid out otherwise, goes straight to the ISO reader at the end.
    if (size >= 19 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(10) == u'T' &&
        text.at(13) == u':' && text.at(16) == u':') {
        // A year that is not four digits reads as -1, which QDate takes for
        // 1 BC: the date is then not this form.
        const int year = digitsAt(text, 0, 4);
        const QDate date =
            year > 0 ? QDate(year, digitsAt(text, 5, 2), digitsAt(text, 8, 2)) : QDate();
        const int hour = digitsAt(text, 11, 2);
        const int minute = digitsAt(text, 14, 2);
        const int second = digitsAt(text, 17, 2);
        // A field that was not two digits reads -1. QTime is invalid for it, and the explicit sign
        // checks below keep such a time out.
        const QTime time(hour, minute, second);
        if (date.isValid() && time.isValid() && hour >= 0 && minute >= 0 && second >= 0) {
            // Nineteen characters carry no offset and give a local time. Twenty ending in Z give
            // UTC.
            if (size == 19)
                return QDateTime(date, time);
            if (size == 20 && text.at(19) == u'Z')
                return QDateTime(date, time, Qt::UTC);
            const QChar sign = text.at(19);
            const int offsetHours = size == 25 ? digitsAt(text, 20, 2) : -1;
            const int offsetMinutes = size == 25 ? digitsAt(text, 23, 2) : -1;
            // The offset's colon is read only in a text long enough to hold it.
            if ((sign == u'+' || sign == u'-') && size == 25 && text.at(22) == u':' &&
                offsetHours >= 0 && offsetMinutes >= 0) {
                // Example: "+02:00" gives (2·3600 + 0)·1 = 7200 seconds east, and "-05:30" gives
                // -(18000 + 1800) = -19800.
                const int offset =
                    (offsetHours * 3600 + offsetMinutes * 60) * (sign == u'-' ? -1 : 1);
                return QDateTime(date, time, Qt::OffsetFromUTC, offset);
            }
        }
    }
    // Any shape that fails the checks above falls through to this slower reader. That includes a
    // valid date and time followed by a suffix of another length.
    return QDateTime::fromString(text, Qt::ISODate);
}

// A date as add() writes it, "2026-07-06"; invalid for any other text.
QDate storedDate(const QString& text) {
    // The ISO reader, much faster than a format's: yyyy-MM-dd is ISO.
    return text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
}

bool isCurrencyCode(const QString& text) {
    return text.size() == 3 &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

bool isDigest(const QString& text) {
    return text.size() == 64 && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

// The entry of `row` (the columns of kColumns). A row whose texts are not
// what add() writes is marked damaged and keeps them all as they are.
JournalEntry entryFrom(const QSqlQuery& row) {
    using Stored = JournalEntry::StoredColumn;
    QStringList texts;
    texts.reserve(JournalEntry::kStoredColumns);
    for (int i = 0; i < JournalEntry::kStoredColumns; ++i)
        texts.append(row.value(1 + i).toString());
    JournalEntry entry;
    entry.id = row.value(0).toLongLong();
    entry.recordedAt = recordedAtFrom(texts.at(Stored::StoredRecordedAt));
    entry.reference = texts.at(Stored::StoredReference);
    const QString& asked = texts.at(Stored::StoredAsked);
    entry.asked = storedDate(asked);
    entry.published = storedDate(texts.at(Stored::StoredPublished));
    entry.currencyCode = texts.at(Stored::StoredCurrencyCode);
    entry.currencyName = texts.at(Stored::StoredCurrencyName);
    entry.rate = texts.at(Stored::StoredRate);
    entry.vatRate = texts.at(Stored::StoredVatRate);
    const QString& field = texts.at(Stored::StoredTypedField);
    // Only a single digit below kFieldCount names a field. add() binds the field's number and it
    // is read back here as text: "2" gives field 2, while "" or "x" falls back to EuroNet and
    // marks the entry damaged.
    const bool fieldKnown = field.size() == 1 && field.at(0) >= u'0' &&
                            field.at(0) < QChar(u'0' + AmountFormulas::kFieldCount);
    entry.typedField = fieldKnown ? static_cast<AmountFormulas::Field>(field.at(0).unicode() - u'0')
                                  : AmountFormulas::EuroNet;
    entry.typedText = texts.at(Stored::StoredTypedText);
    bool figuresRead = true;
    for (int i = 0; i < AmountFormulas::kFieldCount; ++i) {
        entry.figures[i] = texts.at(Stored::StoredFirstFigure + i);
        // An empty figure is allowed. Any other figure must be a plain decimal as AmountText
        // judges it.
        figuresRead = figuresRead &&
                      (entry.figures[i].isEmpty() || AmountText::isPlainDecimal(entry.figures[i]));
    }
    entry.publicationDigest = texts.at(Stored::StoredDigest);
    // Asked may be empty because add() writes "" for an invalid date. Every other check must hold,
    // or the entry is damaged.
    const bool readable =
        entry.recordedAt.isValid() && (asked.isEmpty() || entry.asked.isValid()) &&
        entry.published.isValid() && isCurrencyCode(entry.currencyCode) &&
        AmountText::isPlainDecimal(entry.rate) && AmountText::isPlainDecimal(entry.vatRate) &&
        fieldKnown && AmountText::isPlainDecimal(entry.typedText) && figuresRead &&
        isDigest(entry.publicationDigest);
    if (!readable) {
        entry.damaged = true;
        // The raw texts are kept only for damaged entries, so a well-formed entry carries no copy
        // of them.
        entry.storedTexts = std::move(texts);
    }
    return entry;
}

// The ORDER BY of a search; equal keys keep the newest first.
QString orderOf(const JournalStore::Search& search) {
    using Key = JournalStore::SortKey;
    const QString direction = search.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // Figures and rates are stored as text. Casting them to REAL sorts "9" before "10.5", where
    // text order would put "10.5" first.
    auto number = [](const QString& column) {
        return QStringLiteral("CAST(%1 AS REAL)").arg(column);
    };
    QString key;
    switch (search.key) {
    case Key::RecordedAt:
        // The order of recording, whatever the clock said.
        return QStringLiteral("Id") + direction;
    case Key::Reference:
        key = QStringLiteral("Reference COLLATE NOCASE");
        break;
    case Key::Currency:
        key = QStringLiteral("CurrencyCode");
        break;
    case Key::EuroNet:
    case Key::EuroVat:
    case Key::EuroTotal:
    case Key::CurrencyNet:
    case Key::CurrencyVat:
    case Key::CurrencyTotal:
        // The figure keys must run from EuroNet in kFigureColumns' order, because a key's distance
        // from EuroNet is the index into that array.
        key = number(kFigureColumns[static_cast<int>(search.key) - static_cast<int>(Key::EuroNet)]);
        break;
    case Key::Rate:
        key = number(QStringLiteral("Rate"));
        break;
    case Key::Published:
        key = QStringLiteral("Published");
        break;
    }
    // Id DESC breaks ties, so rows with equal keys list newest first in either direction.
    // RecordedAt returns early because Id alone is unique.
    return key + direction + QStringLiteral(", Id DESC");
}

// `text` as a LIKE pattern that finds it anywhere, its own wildcards taken
// as they stand.
QString containing(QString text) {
    // Backslashes are doubled first; escaping them after % and _ would double the backslashes just
    // added. Example: "5%_" becomes "%5\%\_%", matched with ESCAPE '\' in runSearch.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace

// Sorts an SQLite error by its primary code, the low byte, into ReadOnly, DiskFull or Failed,
// keeping the error text in each case. A code that is not numeric is reported as Failed.
JournalStore::Written JournalStore::failure(const QSqlError& error) {
    bool number = false;
    const int extended = error.nativeErrorCode().toInt(&number);
    const int code = extended & 0xff;
    if (number && code == kSqliteReadOnly)
        return {Written::Result::ReadOnly, error.text()};
    if (number && (code == kSqliteFull || extended == kSqliteIoErrNoSpace))
        return {Written::Result::DiskFull, error.text()};
    return {Written::Result::Failed, error.text()};
}

// Runs one prepared statement as its own write transaction and commits it. Any failure after BEGIN
// is rolled back and classified by failure().
JournalStore::Written JournalStore::inTransaction(QSqlQuery& query, qint64* insertedId) {
    QSqlError refused;
    // BEGIN IMMEDIATE takes the write lock before the statement runs. When it is refused, no
    // transaction is open, so there is nothing to roll back.
    if (!Database::beginWrite(mDatabase.db(), &refused))
        return failure(refused);
    QSqlQuery control(mDatabase.db());
    auto rollBack = [&control] { control.exec(QStringLiteral("ROLLBACK")); };
    if (!query.exec()) {
        const Written failed = failure(query.lastError());
        // The statement is reset first, so nothing of it is still pending when ROLLBACK runs.
        query.finish();
        rollBack();
        return failed;
    }
    if (insertedId)
        *insertedId = query.lastInsertId().toLongLong();
    query.finish();
    if (!control.exec(QStringLiteral("COMMIT"))) {
        const Written failed = failure(control.lastError());
        // Rolling back after a failed COMMIT leaves no transaction open for the next write.
        rollBack();
        return failed;
    }
    return {Written::Result::Done, {}};
}

// Empty while the journal's table has the expected layout. The check runs once, when the database
// is opened, not on each call.
QString JournalStore::unusable() const {
    return mDatabase.journalProblem();
}

JournalStore::Written JournalStore::add(JournalEntry& entry) {
    if (!unusable().isEmpty())
        return {Written::Result::Unusable, unusable()};
    if (mDatabase.isReadOnly())
        return {Written::Result::ReadOnly, {}};
    QSqlQuery insert(mDatabase.db());
    // mid(3) drops "Id," from kColumns so that SQLite assigns the id. The seventeen placeholders
    // match the seventeen remaining columns, in the binding order below.
    insert.prepare(QStringLiteral("INSERT INTO ConversionJournal (") + kColumns.mid(3) +
                   QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // Never NULL: an empty text is an empty text.
    auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    int i = 0;
    insert.bindValue(i++, entry.recordedAt.toString(Qt::ISODate));
    insert.bindValue(i++, text(entry.reference));
    // An invalid asked date is stored as "", which entryFrom accepts. The published date has no
    // such fallback.
    insert.bindValue(i++, entry.asked.isValid() ? entry.asked.toString(kDateFormat)
                                                : QStringLiteral(""));
    insert.bindValue(i++, entry.published.toString(kDateFormat));
    insert.bindValue(i++, text(entry.currencyCode));
    insert.bindValue(i++, text(entry.currencyName));
    insert.bindValue(i++, text(entry.rate));
    insert.bindValue(i++, text(entry.vatRate));
    // Stored as the field's number; entryFrom reads it back as a one-character text.
    insert.bindValue(i++, static_cast<int>(entry.typedField));
    insert.bindValue(i++, text(entry.typedText));
    for (const QString& figure : entry.figures)
        insert.bindValue(i++, text(figure));
    insert.bindValue(i++, text(entry.publicationDigest));
    qint64 id = 0;
    const Written written = inTransaction(insert, &id);
    // The new id is copied back into the caller's entry only when the write tests as done.
    if (written)
        entry.id = id;
    return written;
}

// Deleting an id that no longer exists still runs and commits without error.
JournalStore::Written JournalStore::remove(qint64 id) {
    if (!unusable().isEmpty())
        return {Written::Result::Unusable, unusable()};
    if (mDatabase.isReadOnly())
        return {Written::Result::ReadOnly, {}};
    QSqlQuery query(mDatabase.db());
    query.prepare(QStringLiteral("DELETE FROM ConversionJournal WHERE Id = ?"));
    query.bindValue(0, id);
    return inTransaction(query);
}

// Builds the WHERE clause from the text and the date bounds and binds the values by position.
// Values must therefore be appended in exactly the order of their placeholders.
bool JournalStore::runSearch(QSqlQuery& query, const QString& columns, const Search& search) const {
    if (!unusable().isEmpty())
        return false;
    QStringList conditions;
    QVariantList values;
    if (!search.text.isEmpty()) {
        const QString pattern = containing(search.text);
        // A figure typed with a decimal comma finds the stored full stop.
        const QString figurePattern =
            containing(QString(search.text).replace(QLatin1Char(','), QLatin1Char('.')));
        // The text is searched as typed in the reference, code and name, and in each figure column
        // with commas turned to full stops, so "12,5" finds "12.5".
        QStringList any{QStringLiteral("Reference LIKE ? ESCAPE '\\'"),
                        QStringLiteral("CurrencyCode LIKE ? ESCAPE '\\'"),
                        QStringLiteral("CurrencyName LIKE ? ESCAPE '\\'")};
        values << pattern << pattern << pattern;
        for (const QString& column : kFigureColumns) {
            any << column + QStringLiteral(" LIKE ? ESCAPE '\\'");
            values << figurePattern;
        }
        conditions << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // The day of recording: the first ten characters of its ISO text.
    if (search.from.isValid()) {
        // The day compared is the date part as written, in the offset the entry was recorded with.
        conditions << QStringLiteral("substr(RecordedAt, 1, 10) >= ?");
        values << search.from.toString(kDateFormat);
    }
    if (search.to.isValid()) {
        conditions << QStringLiteral("substr(RecordedAt, 1, 10) <= ?");
        values << search.to.toString(kDateFormat);
    }
    QString statement =
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ConversionJournal");
    if (!conditions.isEmpty())
        statement += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    statement += QStringLiteral(" ORDER BY ") + orderOf(search);

    // Set before prepare: rows are read once, in order, and Qt need not cache them.
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return false;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return query.exec();
}

// nullopt separates a failed or unusable search from one that found nothing.
std::optional<QList<qint64>> JournalStore::ids(const Search& search) const {
    QSqlQuery query(mDatabase.db());
    if (!runSearch(query, QStringLiteral("Id"), search))
        return std::nullopt;
    QList<qint64> found;
    while (query.next())
        found.append(query.value(0).toLongLong());
    return found;
}

QList<JournalEntry> JournalStore::entries(const QList<qint64>& ids) const {
    QList<JournalEntry> found;
    if (ids.isEmpty() || !unusable().isEmpty())
        return found;
    // Well below SQLite's limit of bound values in one statement.
    constexpr qsizetype kChunk = 500;
    QHash<qint64, JournalEntry> byId;
    byId.reserve(ids.size());
    // Example: 1200 ids run as three queries of 500, 500 and 200. A chunk whose query fails is
    // skipped, and its entries are simply absent.
    for (qsizetype start = 0; start < ids.size(); start += kChunk) {
        const qsizetype size = std::min(kChunk, ids.size() - start);
        QStringList marks(size, QStringLiteral("?"));
        QSqlQuery query(mDatabase.db());
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT ") + kColumns +
                      QStringLiteral(" FROM ConversionJournal WHERE Id IN (") +
                      marks.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (qsizetype i = 0; i < size; ++i)
            query.bindValue(static_cast<int>(i), ids.at(start + i));
        if (!query.exec())
            continue;
        while (query.next()) {
            JournalEntry entry = entryFrom(query);
            byId.insert(entry.id, std::move(entry));
        }
    }
    found.reserve(byId.size());
    // Restores the caller's order from the hash. Ids not found are left out, and an id given twice
    // appears twice.
    for (qint64 id : ids) {
        const auto it = byId.constFind(id);
        if (it != byId.constEnd())
            found.append(it.value());
    }
    return found;
}

// Reads whole rows in the search's order. Damaged rows come back marked, not dropped.
std::optional<QList<JournalEntry>> JournalStore::entries(const Search& search) const {
    QSqlQuery query(mDatabase.db());
    if (!runSearch(query, kColumns, search))
        return std::nullopt;
    QList<JournalEntry> found;
    while (query.next())
        found.append(entryFrom(query));
    return found;
}

bool JournalStore::forEach(const Search& search,
                           const std::function<bool(const JournalEntry&)>& each) const {
    QSqlQuery query(mDatabase.db());
    if (!runSearch(query, kColumns, search))
        return false;
    while (query.next()) {
        // A false return from the callback stops the reading. That stop is not an error: only the
        // query's own error makes the result false.
        if (!each(entryFrom(query)))
            break;
    }
    return query.lastError().type() == QSqlError::NoError;
}

std::optional<JournalEntry> JournalStore::entry(qint64 id) const {
    // An unknown id, or an unusable journal, gives an empty list and so nullopt.
    const QList<JournalEntry> found = entries({id});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

qint64 JournalStore::count() const {
    // -1 separates an unusable journal or a failed count from the 0 of an empty journal.
    if (!unusable().isEmpty())
        return -1;
    QSqlQuery query(mDatabase.db());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM ConversionJournal")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}
