// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class Database;
class QComboBox;
class QWidget;

// The preferences: key → text pairs read from the preferences table once at
// start-up, read and changed in memory during the run, and written back in
// one transaction at shutdown. Keys are compared without regard to case.
// Typed accessors encode numbers, booleans, colours, window geometry and
// whole popup menus as text.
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
    QColor GetPrefColor(const QString& key, const QColor& defaultValue) const;
    void SetPrefColor(const QString& key, const QColor& value);

    // Places, sizes and shows `window` from "Window_" + name. Where the
    // desktop places windows itself (Environment::windowsPlaceable false) the
    // position is neither applied nor stored: the one stored before stays.
    void GetPrefWindow(const QString& name, QWidget* window) const;
    void SetPrefWindow(const QString& name, const QWidget* window);

    // Whether windows can be placed on the Qt platform of that name: not on
    // Wayland's, where a window knows no position of its own.
    static bool platformPlacesWindows(const QString& platformName);
    // Where a window whose frame would stand at `frame` is shown instead so
    // that it can be reached, its title and menu bars first: within the
    // available area of the screen it overlaps most (of `screens`), or in the
    // middle of `primary` when it overlaps none.
    static QPoint reachablePlace(const QRect& frame, const QList<QRect>& screens,
                                 const QRect& primary);

    // Rebuilds the rows, tags and selection of an empty popup; true when a row
    // is selected afterwards.
    bool GetPrefPopupMenu(const QString& name, QComboBox* popup) const;
    void SetPrefPopupMenu(const QString& name, const QComboBox* popup);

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
    int count() const { return static_cast<int>(prefNames.size()) - 1; }

    // Encodings shared with the decoders' tests. Doubles are stored the same
    // in every locale: a full stop, no grouping; either a lone comma or a lone
    // full stop reads as the decimal separator.
    static QString encodeDouble(double value);
    static double decodeDouble(const QString& text, const QLocale& locale);
    static QString encodeColor(const QColor& color);
    static QColor decodeColor(const QString& text);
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
