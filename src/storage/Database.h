// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Environment.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class QSqlError;
class QSqlQuery;

// The program's single SQLite database: where its file lives, how it is opened
// or created (its tables and view are said in Schema), the currency-name list
// that fills one of them, and how database errors reach the user.
class Database {
public:
    // `appName` prefixes the preferences table name ("<appName>Prefs").
    Database(const Environment& env, const QString& appName);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the database file <data folder>/MoxaSqlDb/<folderName>/<fileName>,
    // creating it (complete, or not at all) when it is missing. True when the
    // connection is open and the file holds the program's tables.
    //
    // A new file is made only from a currency-name list that names at least
    // one currency; a file whose names were lost is filled again from the
    // list. A file, or a folder, the user may not write is opened read-only:
    // the user is told once, and nothing is written during the run.
    bool InitializeDB(const QString& folderName, const QString& fileName);

    // Creates the three tables and fills the currency names, on `db`.
    void CreateTable();

    // Fills `table` from the currency-name list: position, code and name.
    // False when a line could not be inserted (the lines before it are kept).
    bool PopulateTable(const QString& table, const QString& positionColumn,
                       const QString& codeColumn, const QString& nameColumn);

    // Shows a database failure; rolls the open transaction back first when
    // asked, so that no lock is held while the message waits for the user.
    void DatabaseError(const QString& message, bool rollback, const QString& errorText);
    // Same, with the error of a failed query.
    void DatabaseError(const QString& message, bool rollback, const QSqlQuery& failed);

    void InfoErreurDB(const QString& title, const QString& message, const QString& explanation);

    // Opens a write transaction on `db` at once (BEGIN IMMEDIATE): another
    // connection's write in progress is waited for, up to the connection's
    // busy timeout, before anything is read. A transaction begun by a read
    // could not wait later: its first write would fail at once ("database is
    // locked") while the other connection writes, and everything read
    // before would be lost with it. `error`, when given, receives the
    // failure.
    static bool beginWrite(QSqlDatabase& db, QSqlError* error = nullptr);

    // The folder of the database files named `folderName` under the data
    // folder `dataFolder`: <dataFolder>/MoxaSqlDb/<folderName>.
    static QString folderOf(const QString& dataFolder, const QString& folderName);

    // Takes the database's folder for this copy of the program, before
    // InitializeDB opens anything in it, and holds it until this object
    // goes; false when another copy holds it, whatever its session (a local
    // and a remote login of the user share the folder, not their runtime
    // folders). The hold is the system's lock on the folder, which it drops
    // when its holder ends, however it ends: a copy that died keeps nobody
    // out. Where the file system locks files only (a network file system,
    // whose server holds the lock for the machine that took it and drops it
    // once that machine is gone), a lock file in the folder serves instead.
    // Where nothing can be locked, this copy runs.
    bool claimFolder(const QString& folderName);
    // The lock file of the file systems that cannot lock a folder: not a
    // trace of an earlier database.
    static QString folderLockName() { return QStringLiteral("vantelo-instance.lock"); }

    // The text with every apostrophe doubled, for a single-quoted SQL literal.
    static QString EscapeSQLData(const QString& text);

    // The whole text of the currency-name list, read at most once per run.
    QString Noms_monnaies();

    // The message of a start that finds the database held by another copy.
    static QString kOpenInAnotherSession();

    // Hands back the pages the connection keeps in memory after reading; the
    // next query reads them again from the file (the system's cache).
    void releaseMemory();

    // True when the database was opened read-only: nothing may be written.
    bool isReadOnly() const { return mReadOnly; }
    // Why the journal of conversions can be neither read nor written, in
    // French words (Schema::journalLayoutProblem), "" when it can: checked
    // when the file is opened, which tells the user of a table of another
    // layout; the calculator and the rates work without it.
    const QString& journalProblem() const { return mJournalProblem; }

    QSqlDatabase& db() { return mDb; }
    const QString& TableNamePrefs() const { return mTableNamePrefs; }
    QString databasePath() const { return mPath; }
    const Environment& environment() const { return mEnv; }

    static QString kDbFileMissing();
    static QString kDbNotCreated();
    static QString kDbNotOpened();
    static QString kInsertionError();
    static QString kErrorTitle();
    static QString kNoCurrencyNames(); // "La liste des noms de devises… : %1"
    static QString kReadOnlyNotice();  // "La base de données %1 est en lecture seule…"
    // What the user can do about the database file %1 that cannot be opened,
    // or cannot be created.
    static QString kDbMoveAside();
    static QString kDbCheckFolder();
    // "Le journal des conversions de la base de données %1 ne peut être ni lu
    // ni complété : %2. …"
    static QString kJournalUnusable();

private:
    bool openExisting();
    // The database's error text, then what the user can do about the file.
    QString withAdvice(const QString& errorText, const QString& advice) const;
    // Builds a new database; `usedBefore` says an earlier one has gone away.
    bool createNew(bool usedBefore);
    void removeDeadCreations() const;
    // Commits through a write-ahead log, without waiting for the disk.
    // Without `waitForDisk` not even the log's copies into the file wait
    // for it: for a file that is not in use yet.
    void useWriteAheadLog(bool waitForDisk = true);
    // Waits until the file's content is on the disk.
    static bool syncToDisk(const QString& path);
    QString missingTables();
    bool openReadOnly();
    // The list names at least one currency (a code and a name on a line).
    bool namesListUsable();
    // Fills NomMonnaies again when it names no currency.
    void refillLostNames();
    // Checks the journal's table; tells the user of a table of another
    // layout (a missing table is told when the journal is used).
    void checkJournal();

    const Environment& mEnv;
    QString mConnectionName;
    QSqlDatabase mDb;
    QString mTableNamePrefs;
    QString mPath;
    QString mNamesText;
    bool mNamesRead = false;
    bool mReadOnly = false;
    QString mJournalProblem;
    // The open folder (or lock file) whose lock claimFolder() holds; -1 when none.
    int mFolderLockFd = -1;
    // Whether the database's folder was there before claimFolder() made it
    // (unknown until it runs).
    std::optional<bool> mFolderExisted;
};
