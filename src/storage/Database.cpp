// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"

#include "Schema.h"
#include "Texts.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString uniqueConnectionName() {
    static QAtomicInteger<int> counter;
    return QStringLiteral("vantelo-%1").arg(counter.fetchAndAddRelaxed(1));
}

constexpr const char* kConnectOptions = "QSQLITE_BUSY_TIMEOUT=5000";

} // namespace

QString Database::kDbFileMissing() {
    return Texts::get("DBTools.kDbFileMissing", "The database file is missing.");
}
QString Database::kDbNotCreated() {
    return Texts::get("DBTools.kDbNotCreated", "The database can't be created : ");
}
QString Database::kDbNotOpened() {
    return Texts::get("DBTools.kDbNotOpened", "The database file could not be opened : ");
}
QString Database::kInsertionError() {
    return Texts::get("DBTools.kInsertionError", "Error when inserting a new record : ");
}
QString Database::kNoCurrencyNames() {
    return Texts::get("DBTools.kNoCurrencyNames",
                      "La liste des noms de devises est absente ou vide, la base de données n'est "
                      "pas créée : %1");
}
QString Database::kReadOnlyNotice() {
    return Texts::get("DBTools.kReadOnlyNotice",
                      "La base de données %1 est en lecture seule : les taux enregistrés sont "
                      "affichés, mais rien ne sera enregistré pendant cette session (ni les "
                      "nouveaux taux, ni vos choix).");
}
QString Database::kDbMoveAside() {
    return Texts::get("DBTools.kDbMoveAside",
                      "Le fichier %1 est laissé tel quel. Mettez-le de côté (renommez-le ou "
                      "déplacez-le), puis relancez Vantelo : il créera une nouvelle base.");
}
QString Database::kDbCheckFolder() {
    return Texts::get("DBTools.kDbCheckFolder",
                      "Vantelo n'a pas pu créer le fichier %1. Vérifiez que vous pouvez écrire "
                      "dans ce dossier, puis relancez Vantelo.");
}
QString Database::kJournalUnusable() {
    return Texts::get("DBTools.kJournalUnusable",
                      "Le journal des conversions de la base de données %1 ne peut être ni lu ni "
                      "complété : %2. La calculatrice et les taux de change fonctionnent "
                      "normalement ; le fichier est laissé tel quel.");
}
QString Database::kOpenInAnotherSession() {
    return Texts::get("DBTools.kOpenInAnotherSession",
                      "Vantelo est déjà ouvert sur cette base de données dans une autre session. "
                      "Fermez-le dans cette session, puis relancez Vantelo.");
}
QString Database::kErrorTitle() {
    return Texts::get("DBTools.kErrorTitle", "Erreur lors d'accès à la base de données");
}

Database::Database(const Environment& env, const QString& appName)
    : mEnv(env), mConnectionName(uniqueConnectionName()),
      mTableNamePrefs(Schema::preferencesTableName(appName)) {
    mDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConnectionName);
    mDb.setConnectOptions(QString::fromLatin1(kConnectOptions));
}

Database::~Database() {
    mDb.close();
    mDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(mConnectionName);
    if (mFolderLockFd != -1)
        ::close(mFolderLockFd); // lets go of the folder
}

namespace {

// Opens `path` (with `flags`) and takes the system's exclusive lock on it
// without waiting: the descriptor, or -1 with errno telling why.
int openLocked(const QByteArray& path, int flags) {
    int fd;
    do
        fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd == -1 && errno == EINTR);
    if (fd == -1)
        return -1;
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked == -1 && errno == EINTR);
    if (locked == 0)
        return fd;
    const int why = errno;
    ::close(fd);
    errno = why;
    return -1;
}

} // namespace

bool Database::claimFolder(const QString& folderName) {
    if (mFolderLockFd != -1)
        return true;
    const QString folder = folderOf(mEnv.dataFolder, folderName);
    mFolderExisted = QFileInfo(folder).isDir();
    QDir().mkpath(folder);
    // The lock belongs to the open folder, not to anything written: the
    // system lets go of it when its holder ends, and nothing waits for the
    // disk.
    mFolderLockFd = openLocked(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY);
    if (mFolderLockFd != -1)
        return true;
    if (errno == EWOULDBLOCK)
        return false;
    // A file system whose locks are for files only.
    mFolderLockFd = openLocked(QFile::encodeName(folder + QLatin1Char('/') + folderLockName()),
                               O_RDWR | O_CREAT);
    return mFolderLockFd != -1 || errno != EWOULDBLOCK;
}

void Database::releaseMemory() {
    if (!mDb.isOpen())
        return;
    QSqlQuery query(mDb);
    query.exec(QStringLiteral("PRAGMA shrink_memory"));
}

bool Database::InitializeDB(const QString& folderName, const QString& fileName) {
    // Missing folders are created here; a folder that still cannot be made
    // shows up as a failure to create the file below.
    const QString folder = folderOf(mEnv.dataFolder, folderName);
    // The folder is made with the first database: when it is there already,
    // a missing file has gone away since, and the user is told. Made by
    // claimFolder() at this start, it is new.
    const bool usedBefore = mFolderExisted.value_or(QFileInfo(folder).isDir());
    QDir().mkpath(folder);
    mPath = folder + QLatin1Char('/') + fileName;

    if (QFileInfo::exists(mPath))
        return openExisting();
    return createNew(usedBefore);
}

QString Database::missingTables() {
    QSqlQuery query(mDb);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return query.lastError().text();
    QStringList tables;
    while (query.next())
        tables.append(query.value(0).toString());
    QStringList missing;
    const QStringList required = Schema::requiredTables(mTableNamePrefs);
    for (const QString& name : required) {
        if (!tables.contains(name))
            missing.append(QStringLiteral("no such table: ") + name);
    }
    return missing.join(QStringLiteral("; "));
}

bool Database::openExisting() {
    // The rights as the user has them (root writes anyway, and so may the
    // program then).
    const QFileInfo file(mPath);
    if (!file.isWritable() || !QFileInfo(file.path()).isWritable())
        return openReadOnly();
    mDb.setDatabaseName(mPath);
    if (!mDb.open()) {
        DatabaseError(kDbNotOpened(), false, withAdvice(mDb.lastError().text(), kDbMoveAside()));
        return false;
    }
    // SQLite opens any file lazily: read its schema now, so that a file that is
    // not one of our databases is refused before anything writes to it.
    const QString problem = missingTables();
    if (!problem.isEmpty()) {
        mDb.close();
        DatabaseError(kDbNotOpened(), false, withAdvice(problem, kDbMoveAside()));
        return false;
    }
    useWriteAheadLog();
    // The tables of later versions, added to the files of earlier ones (and
    // to new files, which are opened this way too).
    Schema::addLaterTables(mDb);
    refillLostNames();
    checkJournal();
    return true;
}

void Database::checkJournal() {
    mJournalProblem = Schema::journalLayoutProblem(mDb);
    if (mJournalProblem.isEmpty())
        return;
    QSqlQuery table(mDb);
    const bool present =
        table.exec(QStringLiteral(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ConversionJournal'")) &&
        table.next();
    if (present)
        InfoErreurDB(kErrorTitle(),
                     kJournalUnusable().arg(QDir::toNativeSeparators(mPath), mJournalProblem),
                     QString());
}

bool Database::openReadOnly() {
    // In a folder that cannot be written, SQLite cannot make the shared
    // memory file its log needs: the file is then read as it stands, which
    // is whole when the last run ended normally (its log was folded in).
    const QString uri = QUrl::fromLocalFile(mPath).toString(QUrl::FullyEncoded);
    QString problem;
    for (const QString& mode : {QStringLiteral("?mode=ro"), QStringLiteral("?immutable=1")}) {
        mDb.close();
        mDb.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;") +
                              QString::fromLatin1(kConnectOptions));
        mDb.setDatabaseName(uri + mode);
        if (!mDb.open()) {
            problem = mDb.lastError().text();
            continue;
        }
        problem = missingTables();
        if (problem.isEmpty())
            break;
    }
    if (!problem.isEmpty()) {
        mDb.close();
        DatabaseError(kDbNotOpened(), false, problem);
        return false;
    }
    mReadOnly = true;
    mEnv.dialogs->notice(kReadOnlyNotice().arg(QDir::toNativeSeparators(mPath)));
    checkJournal();
    return true;
}

bool Database::namesListUsable() {
    const QStringList lines = Noms_monnaies().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() > 1 && !fields.at(0).trimmed().isEmpty() &&
            !fields.at(1).trimmed().isEmpty())
            return true;
    }
    return false;
}

void Database::refillLostNames() {
    QSqlQuery named(mDb);
    if (!named.exec(QStringLiteral(
            "SELECT count(*) FROM NomMonnaies WHERE IsoCode <> '' AND NomComplet <> ''")) ||
        !named.next() || named.value(0).toLongLong() > 0 || !namesListUsable())
        return;
    named.finish();
    // A database made while the list was missing: no rate could ever be
    // offered from it. The old rows go and the list's come in together.
    mDb.transaction();
    QSqlQuery remove(mDb);
    if (!remove.exec(QStringLiteral("DELETE FROM NomMonnaies"))) {
        DatabaseError(kInsertionError(), true, remove);
        return;
    }
    PopulateTable(QStringLiteral("NomMonnaies"), QStringLiteral("IdxBCE"),
                  QStringLiteral("IsoCode"), QStringLiteral("NomComplet"));
}

void Database::useWriteAheadLog(bool waitForDisk) {
    // A commit then appends to the log beside the file and waits for no disk
    // sync; the log is copied into the file, with syncs, when it grows large
    // and when the last connection closes. What was committed survives the
    // program's crash (it is in the log); a power cut may take back the last
    // commits, never leave the file half-written. With the rollback journal
    // instead, each commit waits for four syncs, tens of milliseconds on a
    // busy disk. The mode is kept in the file; synchronous is per connection,
    // and relaxed only once the log is in use: with the rollback journal it
    // would risk the file itself.
    QSqlQuery query(mDb);
    if (!waitForDisk)
        query.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next() ||
        query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return; // not where the log cannot be shared: the rollback journal stays
    query.finish();
    // A file not in use yet keeps the OFF set above.
    if (waitForDisk)
        query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

bool Database::createNew(bool usedBefore) {
    // A first start prepares its database without a word.
    if (usedBefore)
        mEnv.dialogs->notice(kDbFileMissing());
    // Without currency names no rate could ever be offered, and the file
    // would keep it so: better none until the list is back.
    if (!namesListUsable()) {
        InfoErreurDB(kErrorTitle(), kDbNotCreated(),
                     kNoCurrencyNames().arg(QDir::toNativeSeparators(
                         mEnv.resourcesFolder + QStringLiteral("/Noms_monnaies.txt"))));
        return false;
    }

    // The new file is built complete under a temporary name and moved into
    // place only when whole, so that an interrupted first start never leaves a
    // half-made database behind.
    const QString temporary =
        mPath + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
    removeDeadCreations();
    QFile::remove(temporary);
    mDb.setDatabaseName(temporary);
    if (!mDb.open()) {
        DatabaseError(kDbNotCreated(), false, withAdvice(mDb.lastError().text(), kDbCheckFolder()));
        QFile::remove(temporary);
        return false;
    }
    // Born with the log mode, so that later starts find it set. Closing
    // copies the log into the file and removes it. Until it is moved into
    // place the file is nobody's (a creation cut short is thrown away at the
    // next start): it is built without waiting for the disk at every step,
    // and made durable once, whole, before it takes its place.
    useWriteAheadLog(false);
    CreateTable();
    mDb.close();
    syncToDisk(temporary);

    if (!QFile::rename(temporary, mPath)) {
        const bool someoneElseMadeIt = QFileInfo::exists(mPath);
        QFile::remove(temporary);
        if (!someoneElseMadeIt) {
            DatabaseError(kDbNotCreated(), false,
                          withAdvice(QStringLiteral("cannot move %1 into place").arg(temporary),
                                     kDbCheckFolder()));
            return false;
        }
    }
    // Opened as every later start opens it; a failure is told there.
    return openExisting();
}

bool Database::syncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd == -1)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void Database::removeDeadCreations() const {
    // "<file>.new-<pid>" and the log files SQLite keeps beside it, left by a
    // first start that was killed; a creation under way in a program still
    // running is left alone.
    const QFileInfo target(mPath);
    const QString prefix = target.fileName() + QStringLiteral(".new-");
    const QFileInfoList leftovers =
        target.dir().entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : leftovers) {
        bool number = false;
        const qint64 pid =
            file.fileName().mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&number);
        if (!number || pid <= 0 || pid > INT_MAX)
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH)
            QFile::remove(file.filePath());
    }
}

void Database::CreateTable() {
    Schema::createTables(mDb, mTableNamePrefs);
    PopulateTable(QStringLiteral("NomMonnaies"), QStringLiteral("IdxBCE"),
                  QStringLiteral("IsoCode"), QStringLiteral("NomComplet"));
}

bool Database::PopulateTable(const QString& table, const QString& positionColumn,
                             const QString& codeColumn, const QString& nameColumn) {
    const QStringList lines = Noms_monnaies().split(QLatin1Char('\n'), Qt::KeepEmptyParts);

    mDb.transaction();
    QSqlQuery insert(mDb);
    // Table and column names are the program's own; the values are bound.
    insert.prepare(QStringLiteral("INSERT INTO %1 (%2,%3,%4) VALUES (?,?,?)")
                       .arg(table, positionColumn, codeColumn, nameColumn));
    qint64 position = 1;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        insert.bindValue(0, position);
        insert.bindValue(1, fields.at(0));
        // Bound as it stands: the name is stored exactly as the list writes it.
        insert.bindValue(2, fields.size() > 1 ? fields.at(1) : QString(QLatin1String("")));
        if (!insert.exec()) {
            DatabaseError(kInsertionError(), false, insert);
            // Keep the names inserted so far and leave no transaction open.
            mDb.commit();
            return false;
        }
        ++position;
    }
    mDb.commit();
    return true;
}

QString Database::withAdvice(const QString& errorText, const QString& advice) const {
    return errorText + QStringLiteral("\n\n") + advice.arg(QDir::toNativeSeparators(mPath));
}

void Database::DatabaseError(const QString& message, bool rollback, const QString& errorText) {
    if (rollback)
        mDb.rollback();
    InfoErreurDB(kErrorTitle(), message, errorText);
}

void Database::DatabaseError(const QString& message, bool rollback, const QSqlQuery& failed) {
    DatabaseError(message, rollback, failed.lastError().text());
}

void Database::InfoErreurDB(const QString& title, const QString& message,
                            const QString& explanation) {
    DialogRequest request;
    request.icon = DialogRequest::Icon::Caution;
    request.title = title;
    request.message = message;
    request.explanation = explanation;
    request.buttons = {QStringLiteral("OK")};
    mEnv.dialogs->show(request);
}

bool Database::beginWrite(QSqlDatabase& db, QSqlError* error) {
    QSqlQuery begin(db);
    if (begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    if (error)
        *error = begin.lastError();
    return false;
}

QString Database::folderOf(const QString& dataFolder, const QString& folderName) {
    return dataFolder + QStringLiteral("/MoxaSqlDb/") + folderName;
}

QString Database::EscapeSQLData(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return escaped;
}

QString Database::Noms_monnaies() {
    if (mNamesRead)
        return mNamesText;
    mNamesRead = true; // a failed attempt is not repeated
    if (mEnv.resourcesFolder.isEmpty())
        return mNamesText;
    QFile file(mEnv.resourcesFolder + QStringLiteral("/Noms_monnaies.txt"));
    if (file.open(QIODevice::ReadOnly))
        mNamesText = QString::fromUtf8(file.readAll());
    return mNamesText;
}
