// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one storage step of the program against an existing data folder and
// kills itself with SIGKILL at a chosen point of it, as a crash, a power-less
// logout or the system's out-of-memory killer would:
//
//   vantelo_crash_helper <data folder> refresh|prefs|create <point>
//
// refresh  stores the new feed through the rate refresh     (table TauxBCE)
// prefs    writes the new preferences as the shutdown does  (table VanteloPrefs)
// create   makes the database of a first start              (table NomMonnaies)
//
// point    none      runs to the end and prints "changes: N", the rows the
//                    step changed in its table
//          row:N     dies as the Nth row of the table changes
//          commit    dies as the transaction that changed the table commits
//          after     dies once the step has returned
//
// SQLite calls the helper back on every row change and commit of every
// connection the process opens, the program's own included.

#include "CrashScenario.h"
#include "RatesRun.h"

#include <QApplication>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>

namespace {

QByteArray gTable;
qint64 gKillAtChange = -1;
bool gKillAtCommit = false;
qint64 gChanges = 0;

void die(const char* where) {
    std::fprintf(stderr, "killed %s after %lld changes\n", where, static_cast<long long>(gChanges));
    std::fflush(stderr);
    std::raise(SIGKILL);
}

void onChange(void*, int, const char*, const char* table, sqlite3_int64) {
    if (gTable != table)
        return;
    ++gChanges;
    if (gChanges == gKillAtChange)
        die("at a row change");
}

int onCommit(void*) {
    if (gKillAtCommit && gChanges > 0)
        die("at the commit");
    return 0;
}

int watch(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_update_hook(db, onChange, nullptr);
    sqlite3_commit_hook(db, onCommit, nullptr);
    return SQLITE_OK;
}

int usage() {
    std::fprintf(stderr, "usage: vantelo_crash_helper <data folder> refresh|prefs|create "
                         "none|row:N|commit|after\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4)
        return usage();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QByteArray step = argv[2];
    const QByteArray point = argv[3];
    if (point.startsWith("row:"))
        gKillAtChange = point.mid(4).toLongLong();
    gKillAtCommit = point == "commit";
    const bool killAfter = point == "after";
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watch));

    TestEnvironment test;
    test.env.dataFolder = folder;
    // Called at the end of the step, while the database is still open.
    auto done = [&] {
        if (killAfter)
            die("after the step");
        std::printf("changes: %lld\n", static_cast<long long>(gChanges));
        return 0;
    };
    if (step == "refresh") {
        gTable = "TauxBCE";
        RatesRun run(test);
        run.refresh->ReadFeed(CrashScenario::newFeed());
        if (run.refresh->lastOutcome() != RateRefresh::Outcome::Stored)
            return 3;
        return done();
    }
    if (step == "prefs") {
        gTable = "VanteloPrefs";
        RatesRun run(test);
        CrashScenario::setNewPreferences(*run.prefs);
        if (!run.prefs->WritePrefDB())
            return 3;
        return done();
    }
    if (step == "create") {
        gTable = "NomMonnaies";
        Database db(test.env, QStringLiteral("Vantelo"));
        if (!db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
            return 3;
        return done();
    }
    return usage();
}
