// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreferencesStore.h"

#include "AmountText.h"
#include "Database.h"
#include "Texts.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

qint64 truncated(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value); // toward zero
}

} // namespace

QString PreferencesStore::encodeDouble(double value) {
    // The shortest text that reads back as the same double, in C notation.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

double PreferencesStore::decodeDouble(const QString& text, const QLocale& locale) {
    // A lone comma or a lone full stop is the decimal separator, whichever
    // locale wrote the text; the locale's reader is left for other texts.
    const qsizetype commas = text.count(QLatin1Char(','));
    const qsizetype stops = text.count(QLatin1Char('.'));
    if (commas == 1 && stops == 0)
        return AmountText::readPlain(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
    if (commas == 0)
        return AmountText::readPlain(text);
    return AmountText::read(text, locale);
}

QString PreferencesStore::kPrefsDelete() {
    return Texts::get("KestEasyPrefs.kPrefsDelete", "Error when deleting prefs item : ");
}

QString PreferencesStore::kPrefsRead() {
    return Texts::get("KestEasyPrefs.kPrefsRead",
                      "Erreur lors de la lecture de la table des préférences : ");
}

PreferencesStore::PreferencesStore(Database& database, const QLocale& locale)
    : mDatabase(database), mLocale(locale) {
    mLocale.setNumberOptions(QLocale::OmitGroupSeparator);
}

void PreferencesStore::InitPrefDB() {
    QSqlQuery query(mDatabase.db());
    if (!query.exec(QStringLiteral("SELECT PName, PValues FROM ") + mDatabase.TableNamePrefs() +
                    QStringLiteral(" ORDER BY PID"))) {
        mDatabase.DatabaseError(kPrefsRead(), false, query);
        return;
    }
    while (query.next()) {
        prefNames.append(query.value(0).toString());
        prefItems.append(query.value(1).toString());
    }
    repairStoredDoubles();
}

void PreferencesStore::repairStoredDoubles() {
    // Earlier versions wrote the doubles of popup tags with the user's
    // decimal separator: they are rewritten in the one form, to be stored so
    // at the next write.
    const QString typeSuffix = QStringLiteral("_RowTagType");
    const QStringList names = prefNames;
    for (const QString& name : names) {
        if (!name.endsWith(typeSuffix, Qt::CaseInsensitive) ||
            GetPrefNumber(name, 0) != kDoubleTagType)
            continue;
        const QString popup = name.left(name.size() - typeSuffix.size());
        const qint64 rows = GetPrefNumber(popup + QStringLiteral("_Items"), 0);
        for (qint64 n = 0; n < rows; ++n) {
            const int i = indexOf(popup + QStringLiteral("_RowTag ") + QString::number(n));
            if (i < 0)
                continue;
            const QString canonical = encodeDouble(decodeDouble(prefItems.at(i), mLocale));
            if (prefItems.at(i) != canonical)
                prefItems[i] = canonical;
        }
    }
}

int PreferencesStore::indexOf(const QString& key) const {
    for (int i = 1; i < prefNames.size(); ++i) {
        if (prefNames.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString PreferencesStore::GetPrefString(const QString& key, const QString& defaultValue) const {
    const int i = indexOf(key);
    return i < 0 ? defaultValue : prefItems.at(i);
}

void PreferencesStore::SetPrefString(const QString& key, const QString& value) {
    const int i = indexOf(key);
    if (i >= 0) {
        prefItems[i] = value;
        return;
    }
    prefNames.append(key);
    prefItems.append(value);
    mPendingDeletes.removeAll(key);
}

qint64 PreferencesStore::GetPrefNumber(const QString& key, qint64 defaultValue) const {
    const int i = indexOf(key);
    if (i < 0)
        return defaultValue;
    const QString& text = prefItems.at(i);
    bool whole = false;
    const qint64 exact = text.toLongLong(&whole);
    if (whole)
        return exact;
    return truncated(AmountText::read(text, mLocale));
}

void PreferencesStore::SetPrefNumber(const QString& key, qint64 value) {
    SetPrefString(key, QString::number(value));
}

bool PreferencesStore::GetPrefBoolean(const QString& key, bool defaultValue) const {
    const QString text =
        GetPrefString(key, defaultValue ? QStringLiteral("true") : QStringLiteral("false"));
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void PreferencesStore::SetPrefBoolean(const QString& key, bool value) {
    SetPrefString(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

double PreferencesStore::GetPrefDouble(const QString& key, double defaultValue) const {
    const int i = indexOf(key);
    return i < 0 ? defaultValue : decodeDouble(prefItems.at(i), mLocale);
}

void PreferencesStore::SetPrefDouble(const QString& key, double value) {
    SetPrefString(key, encodeDouble(value));
}

qint64 PreferencesStore::plainInteger(const QString& text) {
    return truncated(AmountText::readPlain(text));
}

const Environment& PreferencesStore::environment() const {
    return mDatabase.environment();
}

void PreferencesStore::forgetPopupKeys(const QString& name) {
    const qint64 oldRows = GetPrefNumber(name + QStringLiteral("_Items"), 0);
    const qint64 oldTags = GetPrefNumber(name + QStringLiteral("_RowTags"), 0);
    forget(name + QStringLiteral("_Items"));
    if (oldTags == 1)
        forget(name + QStringLiteral("_RowTags"));
    for (qint64 n = 0; n < oldRows; ++n) {
        forget(name + QStringLiteral("_Item ") + QString::number(n));
        if (oldTags != 0)
            forget(name + QStringLiteral("_RowTag ") + QString::number(n));
    }
    forget(name + QStringLiteral("_Selection"));
}

void PreferencesStore::forget(const QString& key) {
    const int i = indexOf(key);
    if (i < 0)
        return;
    mPendingDeletes.append(prefNames.at(i));
    prefNames.removeAt(i);
    prefItems.removeAt(i);
}

void PreferencesStore::DeletePref(const QString& key) {
    const int i = indexOf(key);
    if (i < 0)
        return;
    const QString stored = prefNames.at(i);
    prefNames.removeAt(i);
    prefItems.removeAt(i);
    if (mDatabase.isReadOnly())
        return; // the user was told at the opening that nothing is written
    QSqlQuery query(mDatabase.db());
    query.prepare(QStringLiteral("DELETE FROM ") + mDatabase.TableNamePrefs() +
                  QStringLiteral(" WHERE PName = ?"));
    query.addBindValue(stored);
    if (!query.exec())
        mDatabase.DatabaseError(kPrefsDelete(), true, query);
}

bool PreferencesStore::DeleteAllPref() {
    prefNames = QStringList{QString()};
    prefItems = QStringList{QString()};
    mPendingDeletes.clear();
    if (mDatabase.isReadOnly())
        return false;
    QSqlQuery query(mDatabase.db());
    return query.exec(QStringLiteral("DELETE FROM ") + mDatabase.TableNamePrefs());
}

bool PreferencesStore::WritePrefNow(const QString& key, const QString& value) {
    if (mDatabase.isReadOnly())
        return false;
    // The name as memory spells it, which is how WritePrefDB() stores it.
    const int i = indexOf(key);
    const QString& name = i < 0 ? key : prefNames.at(i);
    QSqlDatabase& db = mDatabase.db();
    const QString table = mDatabase.TableNamePrefs();
    // The first row carrying the name, as WritePrefDB() finds it.
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE ") + table +
                   QStringLiteral(" SET PValues = ? WHERE PID = (SELECT PID FROM ") + table +
                   QStringLiteral(" WHERE PName = ? ORDER BY PID LIMIT 1)"));
    update.bindValue(0, value);
    update.bindValue(1, name);
    if (!update.exec())
        return false;
    if (update.numRowsAffected() > 0)
        return true;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO ") + table +
                   QStringLiteral(" (PName, PValues) VALUES (?, ?)"));
    insert.bindValue(0, name);
    insert.bindValue(1, value);
    return insert.exec();
}

bool PreferencesStore::WritePrefDB() {
    // Read-only, the user was told at the opening that nothing is written.
    if (mDatabase.isReadOnly())
        return true;
    QSqlDatabase& db = mDatabase.db();
    const QString table = mDatabase.TableNamePrefs();
    // Every row changes in one transaction, taken for writing before the
    // table is read: a write of another connection (a history being stored)
    // is waited for, and whatever fails leaves the table as it was.
    QSqlError refused;
    if (!Database::beginWrite(db, &refused)) {
        mDatabase.DatabaseError(kPrefsRead(), false, refused.text());
        return false;
    }
    auto fail = [&](const QSqlQuery& query) {
        mDatabase.DatabaseError(kPrefsRead(), true, query);
        return false;
    };

    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE PName = ?"));
    for (const QString& key : std::as_const(mPendingDeletes)) {
        if (indexOf(key) >= 0)
            continue; // set again since: written below
        remove.bindValue(0, key);
        if (!remove.exec())
            return fail(remove);
    }

    // The stored rows in one pass, instead of one search of the table per
    // entry (the names have no index): each name leads to the first row that
    // carries it, as a search by name would find it. Names compare exactly.
    struct Row {
        QVariant id;
        QVariant value;
    };
    QHash<QString, Row> stored;
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("SELECT PName, PValues, PID FROM ") + table +
                   QStringLiteral(" ORDER BY PID")))
        return fail(rows);
    while (rows.next()) {
        const QVariant name = rows.value(0);
        if (!name.isNull() && name.typeId() == QMetaType::QString &&
            !stored.contains(name.toString()))
            stored.insert(name.toString(), Row{rows.value(2), rows.value(1)});
    }
    rows.finish();

    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE ") + table +
                   QStringLiteral(" SET PName = ?, PValues = ? WHERE PID = ?"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO ") + table +
                   QStringLiteral(" (PName, PValues) VALUES (?, ?)"));
    for (int i = 1; i < prefNames.size(); ++i) {
        const QString& name = prefNames.at(i);
        const QString& value = prefItems.at(i);
        const auto row = stored.find(name);
        if (row != stored.end()) {
            // A row that holds this very text already is left as it is.
            if (row->value.typeId() == QMetaType::QString && row->value.toString() == value &&
                row->value.toString().isNull() == value.isNull())
                continue;
            update.bindValue(0, name);
            update.bindValue(1, value);
            update.bindValue(2, row->id);
            if (!update.exec())
                return fail(update);
            row->value = value;
        } else {
            insert.bindValue(0, name);
            insert.bindValue(1, value);
            if (!insert.exec())
                return fail(insert);
            stored.insert(name, Row{insert.lastInsertId(), value});
        }
    }
    if (!db.commit()) {
        mDatabase.DatabaseError(kPrefsRead(), true, db.lastError().text());
        return false;
    }
    mPendingDeletes.clear();
    return true;
}
