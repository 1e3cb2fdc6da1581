// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"
#include "SqliteCache.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// One NomMonnaies row: IdxBCE as position, IsoCode as code and NomComplet as name.
struct NameRow {
    qint64 position;
    QString code;
    QString name;
};

// Rows come back in IdxBCE order; if the query fails, next() is false at once and the list is
// empty.
QList<NameRow> nameRows(QSqlDatabase& db) {
    QList<NameRow> rows;
    QSqlQuery query(db);
    query.exec(
        QStringLiteral("SELECT IdxBCE, IsoCode, NomComplet FROM NomMonnaies ORDER BY IdxBCE"));
    while (query.next())
        rows.append(
            {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString()});
    return rows;
}

// User tables are sorted by name, so that a fixed alphabetical list can be compared with them.
QStringList tables(QSqlDatabase& db) {
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

// Parent folders are made first. On a failed open, QVERIFY records the failure and returns from
// this helper only, so the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartCreatesFoldersTablesAndNames();
    void secondStartOpensSilentlyAndLeavesNamesAlone();
    void databaseGoneAfterUseIsToldAndMadeAgain();
    void unusableFileIsRefusedAndLeftUntouched_data();
    void unusableFileIsRefusedAndLeftUntouched();
    void fileThatCannotBeCreatedIsReported();
    void nameListLines_data();
    void nameListLines();
    void duplicatedCodeStopsTheListAndKeepsTheLinesBefore();
    void aListWithoutNamesMakesNoDatabase_data();
    void aListWithoutNamesMakesNoDatabase();
    void lostNamesAreFilledAgain();
    void listIsReadOnce();
    void escapeSQLData_data();
    void escapeSQLData();
    void databaseErrorRollsBackOnlyWhenAsked();
    void interruptedCreationLeavesNoDatabase();
    void leftoversOfKilledCreationsAreRemoved();
    void commitsGoThroughTheLog();
    void commitSurvivesAnEndWithoutClose();
    void memoryIsHandedBackAndReadAgain();
};

void TestDatabase::firstStartCreatesFoldersTablesAndNames() {
    TestEnvironment t;
    // The database is held through a pointer so that it can be destroyed mid-test, at the reset
    // below, to check what closing removes.
    auto database = std::make_unique<Database>(t.env, QStringLiteral("Vantelo"));
    Database& db = *database;
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));

    QVERIFY(t.dialogs->shown.isEmpty()); // a first start prepares its database silently
    QCOMPARE(db.databasePath(), t.databasePath());
    QVERIFY(QFileInfo::exists(t.databasePath()));
    QCOMPARE(tables(db.db()),
             (QStringList{QStringLiteral("ConversionJournal"), QStringLiteral("NomMonnaies"),
                          QStringLiteral("TauxBCE"), QStringLiteral("TauxBCEHisto"),
                          QStringLiteral("VanteloPrefs")}));

    // One row per line of the shipped list, numbered in file order.
    QFile list(QStringLiteral(VANTELO_SOURCE_RESOURCES "/Noms_monnaies.txt"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    // The file is split on '\n' only, as the database does, so a final line end would give one
    // more, empty, entry and row.
    const QStringList lines = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'));
    const QList<NameRow> rows = nameRows(db.db());
    QCOMPARE(rows.size(), lines.size());
    for (int i = 0; i < rows.size(); ++i) {
        // Positions count from 1, so the line at index i is at position i + 1.
        QCOMPARE(rows.at(i).position, i + 1);
        QCOMPARE(rows.at(i).code + QLatin1Char('\t') + rows.at(i).name, lines.at(i));
    }
    QCOMPARE(rows.first().code, QStringLiteral("USD"));
    QCOMPARE(rows.first().name, QStringLiteral("Dollar des États-Unis"));

    // Nothing of the temporary creation file is left beside the database:
    // only the open database's log, which goes when it closes.
    const QDir folder(QFileInfo(t.databasePath()).path());
    // While the database is open in write-ahead mode, SQLite keeps the -shm and -wal files beside
    // it.
    QCOMPARE(folder.entryList(QDir::Files),
             (QStringList{QStringLiteral("Vantelo.sqlite"), QStringLiteral("Vantelo.sqlite-shm"),
                          QStringLiteral("Vantelo.sqlite-wal")}));
    database.reset();
    // Closing removes the log and its index, leaving the database file alone.
    QCOMPARE(folder.entryList(QDir::Files), QStringList{QStringLiteral("Vantelo.sqlite")});
}

namespace {

QString pragma(QSqlDatabase& db, const QString& name) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA ") + name) || !query.next())
        return QStringLiteral("(failed)");
    return query.value(0).toString();
}

} // namespace

// Commits go to a write-ahead log and wait for no disk sync: the created file
// has the mode, and a file made with the rollback journal is moved to it.
void TestDatabase::commitsGoThroughTheLog() {
    TestEnvironment t;
    {
        Database db(t.env, QStringLiteral("Vantelo"));
        QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
        QCOMPARE(pragma(db.db(), QStringLiteral("journal_mode")), QStringLiteral("wal"));
        // A synchronous value of 1 is SQLite's NORMAL level.
        QCOMPARE(pragma(db.db(), QStringLiteral("synchronous")), QStringLiteral("1"));
        // The journal mode is stored in the file, so switching back to rollback mode before
        // closing makes the second start meet a non-WAL file that it must convert.
        QVERIFY(QSqlQuery(db.db()).exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
    }
    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QVERIFY(t.dialogs->shown.isEmpty());
    QCOMPARE(pragma(db.db(), QStringLiteral("journal_mode")), QStringLiteral("wal"));
    QCOMPARE(pragma(db.db(), QStringLiteral("synchronous")), QStringLiteral("1"));
}

// What a commit wrote is found by the next start even when the program ended
// without closing the database (a crash): the files as it leaves them, copied
// while it still runs, hold the commit.
void TestDatabase::commitSurvivesAnEndWithoutClose() {
    TestEnvironment t;
    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QVERIFY(db.db().transaction());
    QSqlQuery insert(db.db());
    QVERIFY(insert.exec(QStringLiteral("INSERT INTO TauxBCE VALUES ('USD', 1.1415)")));
    QVERIFY(db.db().commit());

    TestEnvironment after;
    const QString copy = after.databasePath();
    QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
    // Only the main file is copied here, while the database is still open; the commit is not in it
    // yet.
    QVERIFY(QFile::copy(t.databasePath(), copy));
    // The commit is in the log beside the file, not yet in the file: the
    // files of a database still open carry it, as a killed program leaves them.
    const QString log = t.databasePath() + QStringLiteral("-wal");
    // A non-empty log shows the committed row has not yet been checkpointed into the main file.
    QVERIFY(QFileInfo(log).size() > 0);
    QVERIFY(QFile::copy(log, copy + QStringLiteral("-wal")));

    // Opening the copy together with its log must replay the commit; the row read below proves it.
    Database next(after.env, QStringLiteral("Vantelo"));
    QVERIFY(next.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QVERIFY(after.dialogs->shown.isEmpty());
    QSqlQuery rates(next.db());
    QVERIFY(rates.exec(QStringLiteral("SELECT IsoCode, Rate FROM TauxBCE")));
    QVERIFY(rates.next());
    QCOMPARE(rates.value(0).toString(), QStringLiteral("USD"));
    QCOMPARE(rates.value(1).toDouble(), 1.1415);
}

// The pages read at the opening are not kept while the window sits on the
// screen; the next query reads them again.
void TestDatabase::memoryIsHandedBackAndReadAgain() {
    TestEnvironment t;
    {
        Database created(t.env, QStringLiteral("Vantelo"));
        QVERIFY(created.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    }
    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    const QList<NameRow> names = nameRows(db.db());
    QVERIFY(names.size() > 20);
    const int kept = sqliteCachedBytes(db.db());
    // Reading all the names has to leave cached pages behind, or the drop checked after the
    // release would mean nothing.
    QVERIFY(kept > 0);

    db.releaseMemory();
    // The release must free more than half of the cache, and the reads after it must return the
    // same rows from disk.
    QVERIFY2(
        sqliteCachedBytes(db.db()) < kept / 2,
        qPrintable(QStringLiteral("%1 then %2 bytes").arg(kept).arg(sqliteCachedBytes(db.db()))));
    QCOMPARE(nameRows(db.db()).size(), names.size());
    QCOMPARE(nameRows(db.db()).constLast().name, names.constLast().name);
}

void TestDatabase::secondStartOpensSilentlyAndLeavesNamesAlone() {
    TestEnvironment t;
    {
        Database db(t.env, QStringLiteral("Vantelo"));
        QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
        QSqlQuery query(db.db());
        // Only USD is kept. A table with one real row must be left as it is, unlike the single
        // empty row refilled in lostNamesAreFilledAgain.
        QVERIFY(query.exec(QStringLiteral("DELETE FROM NomMonnaies WHERE IsoCode <> 'USD'")));
    }
    // Cleared so that only the dialogs of the second start are checked.
    t.dialogs->clear();
    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QVERIFY(t.dialogs->shown.isEmpty());
    QCOMPARE(nameRows(db.db()).size(), 1);
}

// Only a database that was there and has gone is worth a word: the user may
// look for what took it, and learns that the stored rates are lost.
void TestDatabase::databaseGoneAfterUseIsToldAndMadeAgain() {
    TestEnvironment t;
    {
        Database db(t.env, QStringLiteral("Vantelo"));
        QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    }
    QVERIFY(t.dialogs->shown.isEmpty());
    // The file is removed after a successful start and close, which is what separates "gone after
    // use" from a first start.
    QVERIFY(QFile::remove(t.databasePath()));

    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QCOMPARE(t.dialogs->messages(), QStringList{QStringLiteral("The database file is missing.")});
    QCOMPARE(tables(db.db()),
             (QStringList{QStringLiteral("ConversionJournal"), QStringLiteral("NomMonnaies"),
                          QStringLiteral("TauxBCE"), QStringLiteral("TauxBCEHisto"),
                          QStringLiteral("VanteloPrefs")}));
    QVERIFY(!nameRows(db.db()).isEmpty());
}

void TestDatabase::unusableFileIsRefusedAndLeftUntouched_data() {
    QTest::addColumn<QByteArray>("content");
    // The bytes are deterministic: byte i is (i*7919+13) % 251, so byte 0 is 13 and byte 1 is 7932
    // % 251 = 151. A failing row is therefore always the same input.
    QByteArray random(4096, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);
    QTest::newRow("random bytes") << random;
    // The 16-byte SQLite magic string and two more bytes: far short of the 100-byte header.
    QTest::newRow("truncated header") << QByteArray("SQLite format 3\0\x10\x00", 18);
    QTest::newRow("text file") << QByteArray("Vantelo\n");

    // A sound SQLite database, but another program's: none of the three tables.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("other.sqlite"));
    {
        // A connection of its own name keeps this setup away from the default connection. It is
        // removed only after the handle has gone out of scope.
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery(other).exec(QStringLiteral("CREATE TABLE notes (body text)"));
        QSqlQuery(other).exec(QStringLiteral("INSERT INTO notes VALUES ('kept')"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes of the finished file become the row's content, written later where the database is
    // expected.
    QTest::newRow("another program's database") << file.readAll();
}

void TestDatabase::unusableFileIsRefusedAndLeftUntouched() {
    QFETCH(QByteArray, content);
    TestEnvironment t;
    writeFile(t.databasePath(), content);

    {
        Database db(t.env, QStringLiteral("Vantelo"));
        // The block closes the database before the file is read back.
        QVERIFY(!db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    }
    QCOMPARE(t.dialogs->shown.size(), 1);
    const DialogRequest& shown = t.dialogs->shown.first();
    QCOMPARE(shown.title, QStringLiteral("Erreur lors d'accès à la base de données"));
    QCOMPARE(shown.message, QStringLiteral("The database file could not be opened : "));
    // The database's own words, then the file named and what to do with it.
    const QString advice = Database::kDbMoveAside().arg(t.databasePath());
    QVERIFY(shown.explanation.endsWith(QStringLiteral("\n\n") + advice));
    // Something must come before the "\n\n" separator: the database's own error text.
    QVERIFY(shown.explanation.size() > advice.size() + 2);
    QCOMPARE(shown.icon, DialogRequest::Icon::Caution);

    QFile file(t.databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The refused file must be left exactly as it was written.
    QCOMPARE(file.readAll(), content);
}

void TestDatabase::fileThatCannotBeCreatedIsReported() {
    TestEnvironment t;
    // A plain file where the product folder should be: nothing can be made in it.
    writeFile(t.dataDir.path() + QStringLiteral("/MoxaSqlDb/Vantelo"), "not a folder");
    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(!db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QCOMPARE(t.dialogs->messages(),
             QStringList{QStringLiteral("The database can't be created : ")});
    QVERIFY(t.dialogs->shown.last().explanation.endsWith(
        Database::kDbCheckFolder().arg(t.databasePath())));
}

void TestDatabase::nameListLines_data() {
    QTest::addColumn<QByteArray>("list");
    // Each expected entry joins position, code and name with '|'.
    QTest::addColumn<QStringList>("expected"); // "position|code|name"

    QTest::newRow("three lines") << QByteArray("USD\tDollar\nJPY\tYen\nGBP\tLivre")
                                 << QStringList{"1|USD|Dollar", "2|JPY|Yen", "3|GBP|Livre"};
    QTest::newRow("apostrophe kept single") << QByteArray("XAU\tOnce d'or\nXAG\tl'argent")
                                            << QStringList{"1|XAU|Once d'or", "2|XAG|l'argent"};
    // A line with no tab gives a row with an empty name.
    QTest::newRow("code without name")
        << QByteArray("USD\nJPY\tYen") << QStringList{"1|USD|", "2|JPY|Yen"};
    // Only the first two tab-separated fields are used.
    QTest::newRow("third field ignored")
        << QByteArray("USD\tDollar\tignored") << QStringList{"1|USD|Dollar"};
    // The trailing '\n' leaves an empty last line, stored at position 2 with an empty code and
    // name.
    QTest::newRow("final line end adds an empty row")
        << QByteArray("USD\tDollar\n") << QStringList{"1|USD|Dollar", "2||"};
    // Only '\n' splits lines, so a '\r' before it stays at the end of the name.
    QTest::newRow("carriage returns stay in the names")
        << QByteArray("USD\tDollar\r\nJPY\tYen") << QStringList{"1|USD|Dollar\r", "2|JPY|Yen"};
}

void TestDatabase::nameListLines() {
    QFETCH(QByteArray, list);
    QFETCH(QStringList, expected);
    TestEnvironment t;
    QTemporaryDir resources;
    writeFile(resources.filePath(QStringLiteral("Noms_monnaies.txt")), list);
    t.env.resourcesFolder = resources.path();

    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QStringList actual;
    for (const NameRow& row : nameRows(db.db()))
        actual.append(QStringLiteral("%1|%2|%3").arg(row.position).arg(row.code, row.name));
    QCOMPARE(actual, expected);
    QVERIFY(t.dialogs->shown.isEmpty());
}

void TestDatabase::duplicatedCodeStopsTheListAndKeepsTheLinesBefore() {
    TestEnvironment t;
    QTemporaryDir resources;
    writeFile(resources.filePath(QStringLiteral("Noms_monnaies.txt")), "USD\tDollar\n\n\nJPY\tYen");
    t.env.resourcesFolder = resources.path();

    Database db(t.env, QStringLiteral("Vantelo"));
    // Start-up still succeeds; the error shows only as a dialog.
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QCOMPARE(t.dialogs->messages(),
             QStringList{QStringLiteral("Error when inserting a new record : ")});
    QVERIFY(
        t.dialogs->shown.last().explanation.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive));
    // The rows before the failing line are stored for good; no transaction is left open.
    QCOMPARE(nameRows(db.db()).size(), 2);
    QSqlQuery query(db.db());
    // SQLite rejects a BEGIN inside an open transaction, so this succeeds only if the failed
    // insert left none open.
    QVERIFY(query.exec(QStringLiteral("BEGIN")));
    QVERIFY(query.exec(QStringLiteral("ROLLBACK")));
}

void TestDatabase::aListWithoutNamesMakesNoDatabase_data() {
    QTest::addColumn<QByteArray>("list"); // "-" for no file at all
    // The "-" row writes no list file at all.
    QTest::newRow("missing") << QByteArray("-");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a line end only") << QByteArray("\n");
    QTest::newRow("codes without names") << QByteArray("USD\nJPY\n");
    QTest::newRow("names without codes") << QByteArray("\tDollar\n\tYen\n");
}

// A database made without currency names could never offer a rate, and
// would stay so: none is made, and the user is told why.
void TestDatabase::aListWithoutNamesMakesNoDatabase() {
    QFETCH(QByteArray, list);
    TestEnvironment t;
    QTemporaryDir resources;
    if (list != "-")
        writeFile(resources.filePath(QStringLiteral("Noms_monnaies.txt")), list);
    t.env.resourcesFolder = resources.path();
    Database db(t.env, QStringLiteral("Vantelo"));

    QVERIFY(!db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));

    QCOMPARE(t.dialogs->messages(),
             QStringList{QStringLiteral("The database can't be created : ")});
    QVERIFY2(t.dialogs->shown.last().explanation.startsWith(
                 QStringLiteral("La liste des noms de devises est absente ou vide")),
             qPrintable(t.dialogs->shown.last().explanation));
    QVERIFY(t.dialogs->shown.last().explanation.contains(QStringLiteral("Noms_monnaies.txt")));
    // The data folder must hold no file: no half-made database is left behind.
    QVERIFY(QDir(QFileInfo(t.databasePath()).path()).entryList(QDir::Files).isEmpty());
}

// A database made by an earlier version while the list was missing holds a
// single empty name: the next start fills the names from the list.
void TestDatabase::lostNamesAreFilledAgain() {
    TestEnvironment t;
    {
        Database db(t.env, QStringLiteral("Vantelo"));
        QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
        QSqlQuery query(db.db());
        // This rebuilds the state of a database made while the list was missing: a single row with
        // an empty code and name.
        QVERIFY(query.exec(QStringLiteral("DELETE FROM NomMonnaies")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO NomMonnaies VALUES (1, '', '')")));
    }
    t.dialogs->clear();
    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QVERIFY(t.dialogs->shown.isEmpty());
    const QList<NameRow> rows = nameRows(db.db());
    // The whole list is loaded again, starting at position 1.
    QCOMPARE(rows.size(), 32);
    QCOMPARE(rows.first().code, QStringLiteral("USD"));
    QCOMPARE(rows.first().position, 1);
    // Names the list gives once more are left alone at the next start.
    QSqlQuery(db.db()).exec(QStringLiteral("UPDATE NomMonnaies SET NomComplet = 'Dollar' "
                                           "WHERE IsoCode = 'USD'"));
    Database again(t.env, QStringLiteral("Vantelo"));
    QVERIFY(again.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QCOMPARE(nameRows(again.db()).first().name, QStringLiteral("Dollar"));
}

// The list text is read on the first call to Noms_monnaies and kept; later changes to the file are
// not seen.
void TestDatabase::listIsReadOnce() {
    TestEnvironment t;
    QTemporaryDir resources;
    const QString path = resources.filePath(QStringLiteral("Noms_monnaies.txt"));
    writeFile(path, "USD\tDollar");
    t.env.resourcesFolder = resources.path();
    Database db(t.env, QStringLiteral("Vantelo"));
    QCOMPARE(db.Noms_monnaies(), QStringLiteral("USD\tDollar"));
    writeFile(path, "CHANGED");
    QCOMPARE(db.Noms_monnaies(), QStringLiteral("USD\tDollar"));

    // A failed attempt is not repeated either.
    TestEnvironment u;
    QTemporaryDir later;
    u.env.resourcesFolder = later.path();
    Database other(u.env, QStringLiteral("Vantelo"));
    // With no file, the result is an empty string, and that result is kept too.
    QCOMPARE(other.Noms_monnaies(), QString());
    writeFile(later.filePath(QStringLiteral("Noms_monnaies.txt")), "USD\tDollar");
    QCOMPARE(other.Noms_monnaies(), QString());
}

void TestDatabase::escapeSQLData_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    // Each single quote is doubled, so "l'a'b" becomes "l''a''b"; text without quotes and the
    // empty string are returned as they are.
    QTest::newRow("none") << "Dollar"
                          << "Dollar";
    QTest::newRow("one") << "'"
                         << "''";
    QTest::newRow("inside") << "Once d'or"
                            << "Once d''or";
    QTest::newRow("two") << "l'a'b"
                         << "l''a''b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDatabase::escapeSQLData() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(Database::EscapeSQLData(text), escaped);
}

void TestDatabase::databaseErrorRollsBackOnlyWhenAsked() {
    TestEnvironment t;
    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    // This counts the TauxBCE rows that the connection sees, uncommitted ones included.
    auto rateCount = [&] {
        QSqlQuery query(db.db());
        query.exec(QStringLiteral("SELECT COUNT(*) FROM TauxBCE"));
        query.next();
        return query.value(0).toInt();
    };

    QVERIFY(db.db().transaction());
    QSqlQuery(db.db()).exec(QStringLiteral("INSERT INTO TauxBCE VALUES ('USD', 1.08)"));
    // With false, the dialog shows the given detail as its explanation and leaves the open
    // transaction alone.
    db.DatabaseError(QStringLiteral("Message : "), false, QStringLiteral("detail"));
    QCOMPARE(t.dialogs->shown.last().explanation, QStringLiteral("detail"));
    QCOMPARE(t.dialogs->shown.last().buttons, QStringList{QStringLiteral("OK")});
    // The commit can succeed only because the transaction is still open.
    QVERIFY(db.db().commit()); // still open: the dialog left it alone
    QCOMPARE(rateCount(), 1);

    QVERIFY(db.db().transaction());
    QSqlQuery(db.db()).exec(QStringLiteral("INSERT INTO TauxBCE VALUES ('JPY', 160)"));
    // With true, the open transaction is rolled back, so the JPY row is gone and the count stays
    // at 1.
    db.DatabaseError(QStringLiteral("Message : "), true, QStringLiteral("detail"));
    QCOMPARE(rateCount(), 1);
}

void TestDatabase::interruptedCreationLeavesNoDatabase() {
    TestEnvironment t;
    // The notice is where a crash during the first start could happen: the
    // final file must not exist yet, so the next start creates it anew.
    bool checked = false;
    // This runs when a dialog is shown and records that, at that moment, the final database file
    // does not exist yet.
    t.dialogs->onShow = [&](const DialogRequest&) {
        QVERIFY(!QFileInfo::exists(t.databasePath()));
        checked = true;
    };
    // A leftover of an earlier interrupted creation does not disturb.
    writeFile(t.databasePath() + QStringLiteral(".new-1"), "half-made");
    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QVERIFY(checked);
    QCOMPARE(nameRows(db.db()).size(), 32);
}

void TestDatabase::leftoversOfKilledCreationsAreRemoved() {
    TestEnvironment t;
    // A program that has ended, as one killed during its first start has.
    QProcess ended;
    // The "true" command exits at once, so its process id belongs to a program that has ended.
    ended.start(QStringLiteral("true"));
    QVERIFY(ended.waitForStarted());
    const qint64 gone = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QString dead = t.databasePath() + QStringLiteral(".new-%1").arg(gone);
    // Process 1 always runs: its creation would be under way.
    const QString running = t.databasePath() + QStringLiteral(".new-1");
    // The dead creation leaves a database and its log; the running one leaves only a database.
    for (const QString& path : {dead, dead + QStringLiteral("-wal"), running})
        writeFile(path, "half-made");

    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    // The ended process's file and its log are deleted, while the file of the live process 1
    // stays.
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(!QFileInfo::exists(dead + QStringLiteral("-wal")));
    QVERIFY(QFileInfo::exists(running));
}

QTEST_MAIN(TestDatabase)
#include "tst_Database.moc"
