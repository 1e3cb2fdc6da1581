// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalStore.h"

#include "Database.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The columns read for an entry, in the order entryFrom() takes them.
const QString kColumns = QStringLiteral(
    "Id,RecordedAt,Reference,Asked,Published,CurrencyCode,CurrencyName,Rate,VatRate,"
    "TypedField,TypedText,EuroNet,EuroVat,EuroTotal,CurrencyNet,CurrencyVat,CurrencyTotal,"
    "PublicationDigest");
const QString kFigureColumns[AmountFormulas::kFieldCount] = {
    QStringLiteral("EuroNet"),     QStringLiteral("EuroVat"),     QStringLiteral("EuroTotal"),
    QStringLiteral("CurrencyNet"), QStringLiteral("CurrencyVat"), QStringLiteral("CurrencyTotal")};

// The SQLite result codes of a read-only database and of a full disk.
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteFull = 13;

JournalEntry entryFrom(const QSqlQuery& row) {
    JournalEntry entry;
    entry.id = row.value(0).toLongLong();
    entry.recordedAt = QDateTime::fromString(row.value(1).toString(), Qt::ISODate);
    entry.reference = row.value(2).toString();
    // The ISO reader, much faster than a format's: yyyy-MM-dd is ISO.
    entry.asked = QDate::fromString(row.value(3).toString(), Qt::ISODate);
    entry.published = QDate::fromString(row.value(4).toString(), Qt::ISODate);
    entry.currencyCode = row.value(5).toString();
    entry.currencyName = row.value(6).toString();
    entry.rate = row.value(7).toString();
    entry.vatRate = row.value(8).toString();
    const int field = row.value(9).toInt();
    entry.typedField = field >= 0 && field < AmountFormulas::kFieldCount
                           ? static_cast<AmountFormulas::Field>(field)
                           : AmountFormulas::EuroNet;
    entry.typedText = row.value(10).toString();
    for (int i = 0; i < AmountFormulas::kFieldCount; ++i)
        entry.figures[i] = row.value(11 + i).toString();
    entry.publicationDigest = row.value(17).toString();
    return entry;
}

// The ORDER BY of a search; equal keys keep the newest first.
QString orderOf(const JournalStore::Search& search) {
    using Key = JournalStore::SortKey;
    const QString direction = search.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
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
        key = number(kFigureColumns[static_cast<int>(search.key) - static_cast<int>(Key::EuroNet)]);
        break;
    case Key::Rate:
        key = number(QStringLiteral("Rate"));
        break;
    case Key::Published:
        key = QStringLiteral("Published");
        break;
    }
    return key + direction + QStringLiteral(", Id DESC");
}

// `text` as a LIKE pattern that finds it anywhere, its own wildcards taken
// as they stand.
QString containing(QString text) {
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace

JournalStore::Written JournalStore::failure(const QSqlError& error) {
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number) & 0xff;
    if (number && code == kSqliteReadOnly)
        return {Written::Result::ReadOnly, error.text()};
    if (number && code == kSqliteFull)
        return {Written::Result::DiskFull, error.text()};
    return {Written::Result::Failed, error.text()};
}

JournalStore::Written JournalStore::inTransaction(QSqlQuery& query, qint64* insertedId) {
    QSqlDatabase& db = mDatabase.db();
    if (!db.transaction())
        return failure(db.lastError());
    if (!query.exec()) {
        const Written failed = failure(query.lastError());
        query.finish();
        db.rollback();
        return failed;
    }
    if (insertedId)
        *insertedId = query.lastInsertId().toLongLong();
    query.finish();
    if (!db.commit()) {
        const Written failed = failure(db.lastError());
        db.rollback();
        return failed;
    }
    return {Written::Result::Done, {}};
}

JournalStore::Written JournalStore::add(JournalEntry& entry) {
    if (mDatabase.isReadOnly())
        return {Written::Result::ReadOnly, {}};
    QSqlQuery insert(mDatabase.db());
    insert.prepare(QStringLiteral("INSERT INTO ConversionJournal (") + kColumns.mid(3) +
                   QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // Never NULL: an empty text is an empty text.
    auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    int i = 0;
    insert.bindValue(i++, entry.recordedAt.toString(Qt::ISODate));
    insert.bindValue(i++, text(entry.reference));
    insert.bindValue(i++, entry.asked.isValid() ? entry.asked.toString(kDateFormat)
                                                : QStringLiteral(""));
    insert.bindValue(i++, entry.published.toString(kDateFormat));
    insert.bindValue(i++, text(entry.currencyCode));
    insert.bindValue(i++, text(entry.currencyName));
    insert.bindValue(i++, text(entry.rate));
    insert.bindValue(i++, text(entry.vatRate));
    insert.bindValue(i++, static_cast<int>(entry.typedField));
    insert.bindValue(i++, text(entry.typedText));
    for (const QString& figure : entry.figures)
        insert.bindValue(i++, text(figure));
    insert.bindValue(i++, text(entry.publicationDigest));
    qint64 id = 0;
    const Written written = inTransaction(insert, &id);
    if (written)
        entry.id = id;
    return written;
}

JournalStore::Written JournalStore::remove(qint64 id) {
    if (mDatabase.isReadOnly())
        return {Written::Result::ReadOnly, {}};
    QSqlQuery query(mDatabase.db());
    query.prepare(QStringLiteral("DELETE FROM ConversionJournal WHERE Id = ?"));
    query.bindValue(0, id);
    return inTransaction(query);
}

std::optional<QList<qint64>> JournalStore::ids(const Search& search) const {
    QStringList conditions;
    QVariantList values;
    if (!search.text.isEmpty()) {
        const QString pattern = containing(search.text);
        // A figure typed with a decimal comma finds the stored full stop.
        const QString figurePattern =
            containing(QString(search.text).replace(QLatin1Char(','), QLatin1Char('.')));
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
        conditions << QStringLiteral("substr(RecordedAt, 1, 10) >= ?");
        values << search.from.toString(kDateFormat);
    }
    if (search.to.isValid()) {
        conditions << QStringLiteral("substr(RecordedAt, 1, 10) <= ?");
        values << search.to.toString(kDateFormat);
    }
    QString statement = QStringLiteral("SELECT Id FROM ConversionJournal");
    if (!conditions.isEmpty())
        statement += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    statement += QStringLiteral(" ORDER BY ") + orderOf(search);

    QSqlQuery query(mDatabase.db());
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return std::nullopt;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        return std::nullopt;
    QList<qint64> found;
    while (query.next())
        found.append(query.value(0).toLongLong());
    return found;
}

QList<JournalEntry> JournalStore::entries(const QList<qint64>& ids) const {
    QList<JournalEntry> found;
    if (ids.isEmpty())
        return found;
    // Well below SQLite's limit of bound values in one statement.
    constexpr qsizetype kChunk = 500;
    QHash<qint64, JournalEntry> byId;
    byId.reserve(ids.size());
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
    for (qint64 id : ids) {
        const auto it = byId.constFind(id);
        if (it != byId.constEnd())
            found.append(it.value());
    }
    return found;
}

std::optional<JournalEntry> JournalStore::entry(qint64 id) const {
    const QList<JournalEntry> found = entries({id});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

qint64 JournalStore::count() const {
    QSqlQuery query(mDatabase.db());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM ConversionJournal")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}
