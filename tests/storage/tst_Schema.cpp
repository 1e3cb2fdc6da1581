// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"
#include "PreferencesStore.h"
#include "Schema.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// The fixture: a database as version 1.2.0 left it after a run that stored
// the rates of 2024-02-27, a VAT list, a window and a currency.
const QString kPreviousVersion = QStringLiteral("db/Vantelo-1.2.0.sqlite");

// Every table, index and view with its statement, in the order of the file.
QStringList schemaOf(QSqlDatabase& db) {
    QSqlQuery query(db);
    query.exec(
        QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
    QStringList entries;
    while (query.next())
        entries.append(QStringList{query.value(0).toString(), query.value(1).toString(),
                                   query.value(2).toString(), query.value(3).toString()}
                           .join(QLatin1Char('|')));
    return entries;
}

QStringList schemaOfFile(const QString& path) {
    QStringList entries;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        // Read as it stands: nothing, not even a log, is made beside it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?immutable=1"));
        if (db.open())
            entries = schemaOf(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return entries;
}

qint64 count(QSqlDatabase& db, const QString& from) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM ") + from) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

std::unique_ptr<Database> open(TestEnvironment& t) {
    auto db = std::make_unique<Database>(t.env, QStringLiteral("Vantelo"));
    if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
        return nullptr;
    return db;
}

// Puts the previous version's file where the program keeps its database.
bool placePreviousVersion(TestEnvironment& t) {
    QDir().mkpath(QFileInfo(t.databasePath()).path());
    return QFile::copy(fixturePath(kPreviousVersion), t.databasePath()) &&
           QFile::setPermissions(t.databasePath(), QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

class TestSchema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newDatabaseHasThePreviousVersionsSchema();
    void previousVersionsFileKeepsWorking();
    void historyInMemoryHasTheStoredColumns();
};

// The journal's table, the one this version adds after those of the previous
// version's file.
QString journalEntry() {
    return QStringList{QStringLiteral("table"), Schema::kJournalTable, Schema::kJournalTable,
                       QString(Schema::journalTableStatement())
                           .replace(QStringLiteral(" IF NOT EXISTS"), QString())}
        .join(QLatin1Char('|'));
}

// A new file, once rates are stored (which makes the view), holds exactly the
// tables, indexes and view of the previous version's file, statements and
// names byte for byte, and the journal's table.
void TestSchema::newDatabaseHasThePreviousVersionsSchema() {
    const QStringList previous = schemaOfFile(fixturePath(kPreviousVersion));
    QCOMPARE(previous.size(), 8);

    TestEnvironment t;
    std::unique_ptr<Database> db = open(t);
    QVERIFY(db);
    QSqlQuery view(db->db());
    QVERIFY2(Schema::createRatesView(view), qPrintable(view.lastError().text()));
    QStringList expected = previous;
    expected.insert(expected.size() - 1, journalEntry());
    QCOMPARE(schemaOf(db->db()), expected);
    // Made again, the view is left as it is.
    QVERIFY(Schema::createRatesView(view));
    QCOMPARE(schemaOf(db->db()), expected);
}

// The file of the previous version opens without a word, keeps its schema
// (the journal's table added at its end), and serves its rates, its history
// and its preferences.
void TestSchema::previousVersionsFileKeepsWorking() {
    TestEnvironment t;
    QVERIFY(placePreviousVersion(t));
    const QStringList before = schemaOfFile(t.databasePath()) << journalEntry();

    std::unique_ptr<Database> db = open(t);
    QVERIFY(db);
    QVERIFY(t.dialogs->shown.isEmpty());
    QVERIFY(!db->isReadOnly());
    QCOMPARE(schemaOf(db->db()), before);
    QCOMPARE(count(db->db(), Schema::kRatesView), 30);
    QCOMPARE(count(db->db(), Schema::kHistoryTable + QStringLiteral(" WHERE Date = '2024-02-27'")),
             30);

    PreferencesStore prefs(*db);
    prefs.InitPrefDB();
    QCOMPARE(prefs.GetPrefString(QStringLiteral("DateOfLastRateChange"), QString()),
             QStringLiteral("2024-02-27"));
    QCOMPARE(prefs.GetPrefString(QStringLiteral("Window_Vantelo"), QString()),
             QStringLiteral("120,80,560,340,false"));
    QCOMPARE(prefs.GetPrefNumber(QStringLiteral("TVARatePupMnu_Items"), 0), 4);
    QCOMPARE(prefs.GetPrefDouble(QStringLiteral("TVARatePupMnu_RowTag 1"), 0), 5.5);
    QCOMPARE(prefs.GetPrefString(QStringLiteral("SortBvBtn"), QString()),
             QStringLiteral("Tri BCE"));

    // What the run changes is written back as before.
    prefs.SetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Tri Noms"));
    QVERIFY(prefs.WritePrefDB());
    db.reset();
    db = open(t);
    QVERIFY(db);
    PreferencesStore again(*db);
    again.InitPrefDB();
    QCOMPARE(again.GetPrefString(QStringLiteral("SortBvBtn"), QString()),
             QStringLiteral("Tri Noms"));
    QCOMPARE(again.count(), prefs.count());
    QCOMPARE(schemaOf(db->db()), before);
}

// The connection's copy of the history in memory takes every stored row as
// it stands: same columns, same key.
void TestSchema::historyInMemoryHasTheStoredColumns() {
    TestEnvironment t;
    QVERIFY(placePreviousVersion(t));
    std::unique_ptr<Database> db = open(t);
    QVERIFY(db);
    QSqlQuery query(db->db());
    QVERIFY(query.exec(Schema::historyTableStatement(true)));
    const auto columns = [&](const QString& schema) {
        QSqlQuery info(db->db());
        info.exec(QStringLiteral("PRAGMA %1.table_info(TauxBCEHisto)").arg(schema));
        QStringList described;
        while (info.next())
            described.append(QStringList{info.value(1).toString(), info.value(2).toString(),
                                         info.value(3).toString(), info.value(5).toString()}
                                 .join(QLatin1Char(' ')));
        return described;
    };
    QCOMPARE(columns(QStringLiteral("temp")), columns(QStringLiteral("main")));
    QVERIFY(query.exec(
        QStringLiteral("INSERT INTO temp.TauxBCEHisto SELECT * FROM main.TauxBCEHisto")));
    QCOMPARE(count(db->db(), QStringLiteral("temp.TauxBCEHisto")), 30);
}

QTEST_MAIN(TestSchema)
#include "tst_Schema.moc"
