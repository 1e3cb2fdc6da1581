// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class Database;
struct Environment;

// The preferences: key → text pairs read from the preferences table once at
// start-up, read and changed in memory during the run, and written back in
// one transaction at shutdown. Keys are compared without regard to case.
// Typed accessors encode numbers and booleans as text; what a widget stores
// of itself (window placement, popup menus, colours) is WidgetPrefs' and
// reaches the store as texts and numbers.
class PreferencesStore {
public:
    // Numbers written in another form than the program's are read in
    // `locale`.
    explicit PreferencesStore(Database& database, const QLocale& locale = QLocale());

    void InitPrefDB();

    QString GetPrefString(const QString& key, const QString& defaultValue) const;
    void SetPrefString(const QString& key, const QString& value);
    qint64 GetPrefNumber(const QString& key, qint64 defaultValue) const;
    void SetPrefNumber(const QString& key, qint64 value);
    bool GetPrefBoolean(const QString& key, bool defaultValue) const;
    void SetPrefBoolean(const QString& key, bool value);
    double GetPrefDouble(const QString& key, double defaultValue) const;
    void SetPrefDouble(const QString& key, double value);

    // The date of the stored rates, "YYYY-MM-DD", stored with them.
    static inline const QString kDateOfLastRateChange = QStringLiteral("DateOfLastRateChange");

    // Drops the keys of the popup menu stored under `name` (its rows, tags and
    // selection) from memory now and from the table at the next write, so
    // that the menu stored in their place is written in the same transaction.
    void forgetPopupKeys(const QString& name);
    // The type code under which a popup's row tags are doubles.
    static constexpr int kDoubleTagType = 5;

    // Removes the entry from memory and its row from the table, at once.
    void DeletePref(const QString& key);
    // Empties memory and the table, at once. Reports nothing; false when the
    // table could not be emptied, so that the caller does not say it was.
    bool DeleteAllPref();
    // Writes every entry to the table in one transaction. False on failure,
    // after the report; the table then holds what it held before. Nothing
    // reaches a database opened read-only (DeletePref and DeleteAllPref then
    // change memory only, and DeleteAllPref answers false).
    bool WritePrefDB();
    // Writes `value` under `key` to the table now, within the caller's
    // transaction, so that it is stored together with what it describes;
    // memory is left to the caller (SetPrefString once the transaction is
    // committed). False, telling nothing, when the statement fails (the
    // caller reports and rolls back).
    bool WritePrefNow(const QString& key, const QString& value);

    // Entries proper, in order (the placeholder at position 0 is left out).
    QStringList keys() const { return prefNames.mid(1); }
    // Where the program runs (whether windows can be placed there).
    const Environment& environment() const;
    int count() const { return static_cast<int>(prefNames.size()) - 1; }

    // Encodings shared with the decoders' tests. Doubles are stored the same
    // in every locale: a full stop, no grouping; either a lone comma or a lone
    // full stop reads as the decimal separator.
    static QString encodeDouble(double value);
    static double decodeDouble(const QString& text, const QLocale& locale);
    // A number written with a full stop, truncated toward zero (0 when the
    // text does not begin with one): the fields of a stored window or colour.
    static qint64 plainInteger(const QString& text);
    static QString kPrefsDelete();
    static QString kPrefsRead();

private:
    int indexOf(const QString& key) const;
    void repairStoredDoubles();
    // Drops an entry from memory now and from the table at the next write.
    void forget(const QString& key);

    Database& mDatabase;
    QLocale mLocale;
    // Parallel lists; position 0 is an empty placeholder that nothing matches.
    QStringList prefNames{QString()};
    QStringList prefItems{QString()};
    QStringList mPendingDeletes;
};
