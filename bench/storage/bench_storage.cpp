// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"
#include "PreferencesStore.h"
#include "TestSupport.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

const QString kAppName = QStringLiteral("Vantelo");
const QString kFileName = QStringLiteral("Vantelo.sqlite");

// The keys a run of the program keeps: window places, the VAT-rate menu, the
// currency and its order, the date of the rates; then as many more as asked.
void fillPrefs(PreferencesStore& prefs, int count) {
    const QStringList windows = {QStringLiteral("Vantelo"), QStringLiteral("Aide Vantelo"),
                                 QStringLiteral("About Box"), QStringLiteral("Taux de TVA")};
    for (const QString& window : windows)
        prefs.SetPrefString(QStringLiteral("Window_") + window,
                            QStringLiteral("137,91,600,320,true"));
    prefs.SetPrefNumber(QStringLiteral("CurrencyPupMnu"), 3);
    prefs.SetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Tri BCE"));
    prefs.SetPrefString(QStringLiteral("DateOfLastRateChange"), QStringLiteral("2026-07-06"));
    const double rates[] = {2.1, 5.5, 10, 20};
    prefs.SetPrefNumber(QStringLiteral("TVARatePupMnu_Items"), 4);
    prefs.SetPrefNumber(QStringLiteral("TVARatePupMnu_RowTags"), 1);
    prefs.SetPrefNumber(QStringLiteral("TVARatePupMnu_RowTagType"), 5);
    for (int i = 0; i < 4; ++i) {
        prefs.SetPrefString(QStringLiteral("TVARatePupMnu_Item %1").arg(i),
                            QStringLiteral("%1 %").arg(rates[i]));
        prefs.SetPrefDouble(QStringLiteral("TVARatePupMnu_RowTag %1").arg(i), rates[i]);
    }
    prefs.SetPrefNumber(QStringLiteral("TVARatePupMnu_Selection"), 3);
    for (int i = prefs.count(); i < count; ++i)
        prefs.SetPrefString(QStringLiteral("Réglage %1").arg(i),
                            QStringLiteral("valeur %1").arg(i));
}

// A database made as at a first start, in a folder of its own.
struct Store {
    Store() {
        db = std::make_unique<Database>(t.env, kAppName);
        if (!db->InitializeDB(kAppName, kFileName))
            qFatal("cannot make the benchmark database");
        prefs = std::make_unique<PreferencesStore>(*db);
        prefs->InitPrefDB();
    }
    TestEnvironment t;
    std::unique_ptr<Database> db;
    std::unique_ptr<PreferencesStore> prefs;
};

} // namespace

class StorageBenchmark : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizes_data();
    void writePrefDB_data();
    void writePrefDB();
    void initPrefDB_data() { sizes_data(); }
    void initPrefDB();
    void initializeExistingDB();
};

void StorageBenchmark::sizes_data() {
    QTest::addColumn<int>("entries");
    QTest::newRow("30") << 30;
    QTest::newRow("1000") << 1000;
}

void StorageBenchmark::writePrefDB_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("allChanged");
    QTest::newRow("30, one changed") << 30 << false;
    QTest::newRow("30, all changed") << 30 << true;
    QTest::newRow("1000, one changed") << 1000 << false;
    QTest::newRow("1000, all changed") << 1000 << true;
}

// Shutdown: every entry written back in one transaction. The entries are
// stored already, as at every shutdown after the first; one value changed
// during the run (the usual case: the currency), or every one.
void StorageBenchmark::writePrefDB() {
    QFETCH(int, entries);
    QFETCH(bool, allChanged);
    Store store;
    fillPrefs(*store.prefs, entries);
    QVERIFY(store.prefs->WritePrefDB());
    // Two runs' worth of values over the same table, written in turn: each
    // write then finds every value, or one, different from the stored one.
    PreferencesStore other(*store.db);
    other.InitPrefDB();
    const QStringList keys = other.keys();
    for (const QString& key : keys)
        other.SetPrefString(key, other.GetPrefString(key, QString()) + QStringLiteral("+"));
    if (!allChanged) {
        for (const QString& key : keys)
            other.SetPrefString(key, store.prefs->GetPrefString(key, QString()));
        other.SetPrefNumber(QStringLiteral("CurrencyPupMnu"), 28);
    }
    int run = 0;
    QBENCHMARK {
        PreferencesStore& prefs = ++run % 2 ? other : *store.prefs;
        if (!prefs.WritePrefDB())
            QFAIL("WritePrefDB failed");
    }
    QSqlQuery count(store.db->db());
    QVERIFY(count.exec(QStringLiteral("SELECT count(*) FROM VanteloPrefs")));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), entries);
}

// Start-up: the whole preferences table read into memory.
void StorageBenchmark::initPrefDB() {
    QFETCH(int, entries);
    Store store;
    fillPrefs(*store.prefs, entries);
    QVERIFY(store.prefs->WritePrefDB());
    int loaded = 0;
    QBENCHMARK {
        PreferencesStore prefs(*store.db);
        prefs.InitPrefDB();
        loaded = prefs.count();
    }
    QCOMPARE(loaded, entries);
}

// Start-up: the connection made and the existing file opened and checked;
// each round ends by closing it again.
void StorageBenchmark::initializeExistingDB() {
    TestEnvironment t;
    {
        Database first(t.env, kAppName);
        QVERIFY(first.InitializeDB(kAppName, kFileName));
    }
    t.dialogs->clear();
    QBENCHMARK {
        Database db(t.env, kAppName);
        if (!db.InitializeDB(kAppName, kFileName))
            QFAIL("InitializeDB failed");
    }
    QVERIFY(t.dialogs->shown.isEmpty());
}

QTEST_MAIN(StorageBenchmark)
#include "bench_storage.moc"
