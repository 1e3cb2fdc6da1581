// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"
#include "RateHistory.h"
#include "SyntheticHistory.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Answers every dialog at once; a benchmark shows nothing.
class SilentDialogs final : public Dialogs {
public:
    // Returns 0 for every request, without showing anything.
    int show(const DialogRequest&) override { return 0; }
};

// A fixed clock, given to read, ratesFor and env.clock, so that results do not depend on the day
// the benchmark runs.
const QDateTime kNow(QDate(2026, 12, 13), QTime(12, 0));

// Every TARGET working day from the euro's first to December 2026, with the
// thirty currencies of the ECB's list: the size of its whole history.
QByteArray wholeHistory() {
    // The history ends on 11 December, two days before kNow.
    return syntheticHistory(RateHistory::firstDay(), QDate(2026, 12, 11),
                            [](const QDate&) { return thirtyCurrencies(); });
}

// Each fixture has its own temporary folder and database. Because dir is declared before db, db is
// destroyed first and the folder is removed after it.
struct HistoryFixture {
    HistoryFixture() {
        env.dataFolder = dir.path();
        env.resourcesFolder = QStringLiteral(VANTELO_SOURCE_RESOURCES);
        env.dialogs = std::make_shared<SilentDialogs>();
        env.clock = [] { return kNow; };
        db = std::make_unique<Database>(env, QStringLiteral("Vantelo"));
        // Without a database, nothing can be measured, so the run ends here.
        if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
            qFatal("cannot make the benchmark database");
    }
    QTemporaryDir dir;
    Environment env;
    std::unique_ptr<Database> db;
};

} // namespace

class HistoryBench : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readWholeHistory();
    void readAndStoreWholeHistory();
    void storeAgainOverItself();
    void ratesOfADay_data();
    void ratesOfADay();
};

void HistoryBench::readWholeHistory() {
    // The body is built once, outside the timed loop, so only the reading is measured.
    const QByteArray body = wholeHistory();
    qInfo("history of %lld bytes", static_cast<long long>(body.size()));
    // Fewer than 7000 days is treated like a refusal, so a reading that drops most of the history
    // cannot pass as fast.
    QBENCHMARK {
        const RateHistory::Feed feed = RateHistory::read(body, kNow);
        if (!feed.refusal.isEmpty() || feed.days.size() < 7000)
            qFatal("history refused");
    }
}

void HistoryBench::readAndStoreWholeHistory() {
    const QByteArray body = wholeHistory();
    HistoryFixture d;
    RateHistory history(*d.db);
    // Once: into the empty table of a new database, as at the first use.
    QBENCHMARK_ONCE {
        const RateHistory::Feed feed = RateHistory::read(body, kNow);
        if (!feed.refusal.isEmpty() || !history.store(feed.days))
            qFatal("history not stored");
    }
    // The rows are counted after the benchmark, from the TauxBCEHisto table.
    QSqlQuery count(d.db->db());
    count.exec(QStringLiteral("SELECT count(*) FROM TauxBCEHisto"));
    count.next();
    qInfo("%lld rows stored", count.value(0).toLongLong());
}

void HistoryBench::storeAgainOverItself() {
    HistoryFixture d;
    RateHistory history(*d.db);
    const RateHistory::Feed feed = RateHistory::read(wholeHistory(), kNow);
    // The first store happens outside timing and its result is not checked; every timed store then
    // goes over a full table.
    history.store(feed.days);
    QBENCHMARK {
        if (!history.store(feed.days))
            qFatal("history not stored");
    }
}

// Easter Monday is a TARGET holiday and the Sunday is a weekend, so the last two days have no
// entry of their own in the synthetic history.
void HistoryBench::ratesOfADay_data() {
    QTest::addColumn<QDate>("day");
    QTest::newRow("a working day of 2003") << QDate(2003, 6, 12);
    QTest::newRow("Easter Monday 2019") << QDate(2019, 4, 22);
    QTest::newRow("a Sunday of 2026") << QDate(2026, 11, 29);
}

void HistoryBench::ratesOfADay() {
    QFETCH(QDate, day);
    // The fixture is static, so it is shared by the three rows: the whole history is stored once,
    // on the first row, and kept until the program exits.
    static HistoryFixture* shared = nullptr;
    static std::unique_ptr<HistoryFixture> owner;
    if (!shared) {
        owner = std::make_unique<HistoryFixture>();
        shared = owner.get();
        RateHistory(*shared->db).store(RateHistory::read(wholeHistory(), kNow).days);
    }
    RateHistory history(*shared->db);
    // Every lookup must return the 30 codes that thirtyCurrencies() put into the history.
    QBENCHMARK {
        const std::optional<RateHistory::Rates> rates = history.ratesFor(day, kNow);
        if (!rates || rates->codes.size() != 30)
            qFatal("no rates");
    }
}

QTEST_MAIN(HistoryBench)
#include "bench_history.moc"
