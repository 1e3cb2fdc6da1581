// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"
#include "JournalCsv.h"
#include "JournalExport.h"
#include "JournalModel.h"
#include "JournalStore.h"
#include "JournalWindow.h"
#include "TestSupport.h"
#include "WholeFile.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

constexpr int kEntries = 100000;

JournalEntry sample(int i) {
    JournalEntry entry;
    entry.recordedAt = QDateTime(QDate(2026, 1, 1).addDays(i / 300),
                                 QTime(9, 0).addSecs(i % 300 * 60), QTimeZone("Europe/Paris"));
    entry.reference = QStringLiteral("F-2026-%1 client %2").arg(i).arg(i % 977);
    entry.asked = QDate(2025, 12, 31).addDays(i / 300);
    entry.published = entry.asked.addDays(-(i % 3));
    entry.currencyCode = i % 2 ? QStringLiteral("USD") : QStringLiteral("JPY");
    entry.currencyName =
        i % 2 ? QStringLiteral("Dollar des États-Unis") : QStringLiteral("Yen japonais");
    entry.rate = i % 2 ? QStringLiteral("1.1698") : QStringLiteral("122.36");
    entry.vatRate = QStringLiteral("20");
    entry.typedText = QString::number(100 + i % 5000);
    for (int f = 0; f < AmountFormulas::kFieldCount; ++f)
        entry.figures[f] = QStringLiteral("%1.%2").arg(100 + (i * 7 + f) % 99991).arg(i % 90 + 10);
    entry.publicationDigest = QString(64, QLatin1Char('c'));
    return entry;
}

// A database whose journal holds `entries` entries (stored in one
// transaction: the benchmark's own set-up, not the program's way).
struct Journal {
    explicit Journal(int entries) {
        db = std::make_unique<Database>(t.env, QStringLiteral("Vantelo"));
        if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
            qFatal("cannot make the benchmark database");
        store = std::make_unique<JournalStore>(*db);
        db->db().transaction();
        QSqlQuery insert(db->db());
        insert.prepare(QStringLiteral(
            "INSERT INTO ConversionJournal VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < entries; ++i) {
            const JournalEntry e = sample(i);
            const QVariantList values{e.recordedAt.toString(Qt::ISODate),
                                      e.reference,
                                      e.asked.toString(Qt::ISODate),
                                      e.published.toString(Qt::ISODate),
                                      e.currencyCode,
                                      e.currencyName,
                                      e.rate,
                                      e.vatRate,
                                      0,
                                      e.typedText,
                                      e.figures[0],
                                      e.figures[1],
                                      e.figures[2],
                                      e.figures[3],
                                      e.figures[4],
                                      e.figures[5],
                                      e.publicationDigest};
            for (int v = 0; v < values.size(); ++v)
                insert.bindValue(v, values[v]);
            if (!insert.exec())
                qFatal("cannot fill the benchmark journal");
        }
        db->db().commit();
    }
    TestEnvironment t;
    std::unique_ptr<Database> db;
    std::unique_ptr<JournalStore> store;
};

// A figure of /proc/self/status ("VmRSS", "VmHWM"), in MiB.
double statusMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

// Starts the peak (VmHWM) again from what is resident now.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Reads what a table shows on its first screen.
void readFirstScreen(const QAbstractItemModel& model) {
    for (int row = 0; row < std::min(30, model.rowCount()); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            model.index(row, column).data();
}

} // namespace

class JournalBenchmark : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { mJournal = std::make_unique<Journal>(kEntries); }
    void cleanupTestCase() { mJournal.reset(); }
    void recordOne();
    void openModel();
    void openWindow();
    void scrollToTheEnd();
    void searchText();
    void sortByAmount();
    void sortThroughAProxy();
    void exportAll();
    void exportMemory_data();
    void exportMemory();

private:
    std::unique_ptr<Journal> mJournal;
};

// One entry recorded in its own transaction, into a journal of 100,000.
void JournalBenchmark::recordOne() {
    int i = 0;
    QBENCHMARK {
        JournalEntry entry = sample(++i);
        if (!mJournal->store->add(entry))
            QFAIL("add failed");
    }
}

// The ids of every entry, newest first, and the first screen's rows.
void JournalBenchmark::openModel() {
    QBENCHMARK {
        JournalModel model(*mJournal->store);
        model.reload();
        readFirstScreen(model);
    }
}

// The journal window made, shown and drawn once.
void JournalBenchmark::openWindow() {
    QBENCHMARK {
        JournalModel model(*mJournal->store);
        model.reload();
        JournalWindow window(model, QDate(2026, 7, 6));
        window.show();
        window.grab();
    }
}

// From the first row to the last, as the End key does: the last page read.
void JournalBenchmark::scrollToTheEnd() {
    JournalModel model(*mJournal->store);
    model.reload();
    JournalWindow window(model, QDate(2026, 7, 6));
    window.show();
    QBENCHMARK {
        window.table->scrollToTop();
        window.table->scrollToBottom();
        window.table->viewport()->grab();
    }
}

// A text typed into the search: every entry looked at.
void JournalBenchmark::searchText() {
    JournalModel model(*mJournal->store);
    QBENCHMARK {
        model.setFilter(QStringLiteral("client 97"), {}, {});
        readFirstScreen(model);
    }
}

// A click on the heading of an amount: the database sorts the ids.
void JournalBenchmark::sortByAmount() {
    JournalModel model(*mJournal->store);
    model.reload();
    bool ascending = false;
    QBENCHMARK {
        ascending = !ascending;
        model.sort(JournalModel::EuroTotal, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        readFirstScreen(model);
    }
}

// The same sort through a QSortFilterProxyModel over the paged model, for
// comparison: the proxy reads every row's text, in the order of its sort, so
// that pages are read again and again. Measured once: not ended after 300 s
// (the test library's watchdog); run with the argument "proxy" to see it.
void JournalBenchmark::sortThroughAProxy() {
    if (!QCoreApplication::arguments().contains(QStringLiteral("proxy")))
        QSKIP("takes more than five minutes; pass \"proxy\" to run it");
    JournalModel model(*mJournal->store);
    model.reload();
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    bool ascending = false;
    QBENCHMARK {
        ascending = !ascending;
        proxy.sort(JournalModel::Reference, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        readFirstScreen(proxy);
    }
}

// Every entry read and written to the CSV file, as the journal's export
// does it.
void JournalBenchmark::exportAll() {
    JournalModel model(*mJournal->store);
    model.reload();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("journal.csv"));
    QBENCHMARK {
        if (!JournalExport::write(model, path).isEmpty())
            qFatal("the export was not written");
    }
    qInfo("%lld bytes", static_cast<long long>(QFileInfo(path).size()));
}

// The memory the export of the 100,000 entries takes: resident before, at the
// peak and after, streamed to the file (the export's way) or with every entry
// and the whole file held first. Run one row per process
// (`bench_journal exportMemory:streamed`), the other's heap not reused.
void JournalBenchmark::exportMemory_data() {
    QTest::addColumn<bool>("streamed");
    QTest::newRow("streamed") << true;
    QTest::newRow("whole file held") << false;
}
void JournalBenchmark::exportMemory() {
    QFETCH(bool, streamed);
    JournalModel model(*mJournal->store);
    model.reload();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("journal.csv"));
    const double before = statusMiB("VmRSS");
    resetPeak();
    const QString failure = streamed
                                ? JournalExport::write(model, path)
                                : WholeFile::write(path, JournalCsv::write(model.shownEntries()));
    if (!failure.isEmpty())
        qFatal("the export was not written");
    const double peak = statusMiB("VmHWM");
    const double after = statusMiB("VmRSS");
    qInfo("resident before %.1f MiB, peak %.1f MiB (+%.1f), after %.1f MiB (+%.1f); %lld bytes",
          before, peak, peak - before, after, after - before,
          static_cast<long long>(QFileInfo(path).size()));
}

QTEST_MAIN(JournalBenchmark)
#include "bench_journal.moc"
