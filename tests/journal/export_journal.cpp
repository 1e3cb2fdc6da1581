// SPDX-License-Identifier: GPL-3.0-or-later
// Exports a journal of six entries (short sample entries) as the journal window
// does, for the tests that put the file where it cannot be written whole.
//   export_journal PATH
// prints "reason: " and why it was not written and exits 1, or exits 0.
#include "Database.h"
#include "JournalExport.h"
#include "JournalModel.h"
#include "JournalSamples.h"
#include "JournalStore.h"
#include "TestSupport.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_journal PATH\n");
        return 2;
    }
    TestEnvironment t;
    Database database(t.env, QStringLiteral("Vantelo"));
    if (!database.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
        return 3;
    JournalStore store(database);
    // A small file (about 2 kB), which a buffered writer would hold back
    // whole until the end.
    QList<JournalEntry> entries;
    for (int i = 0; i < 2; ++i)
        entries << JournalSamples::ordinary() << JournalSamples::latestRates()
                << JournalSamples::saturday();
    for (JournalEntry& entry : entries) {
        if (!store.add(entry))
            return 3;
    }
    JournalModel model(store, QLocale(QLocale::French, QLocale::France));
    if (!model.reload() || model.rowCount() != 6)
        return 3;
    const QString why = JournalExport::write(model, QString::fromLocal8Bit(argv[1]),
                                             QLocale(QLocale::French, QLocale::France));
    if (why.isEmpty())
        return 0;
    std::printf("reason: %s\n", why.toUtf8().constData());
    return 1;
}
