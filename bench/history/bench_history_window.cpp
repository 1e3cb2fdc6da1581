// SPDX-License-Identifier: GPL-3.0-or-later
// How long the window stays blocked while a day's history comes: a heartbeat
// timer on the main thread records its longest silence while DatedRates
// takes a history body (handed over in process, as if downloaded at once),
// reads it and stores it. Prints one line a case; asserts no time.
#include "Database.h"
#include "DatedRates.h"
#include "RateHistory.h"
#include "SyntheticHistory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Returns 0 for every request, without showing anything.
class SilentDialogs final : public Dialogs {
public:
    int show(const DialogRequest&) override { return 0; }
};

const QDateTime kNow(QDate(2026, 12, 11), QTime(18, 0));

// Wraps the day cubes in the envelope and namespaces of the ECB feed, with one outer Cube around
// them.
QByteArray envelope(const QByteArray& days) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><gesmes:Envelope "
           "xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
           "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">"
           "<gesmes:subject>Reference rates</gesmes:subject><gesmes:Sender>"
           "<gesmes:name>European Central Bank</gesmes:name></gesmes:Sender><Cube>" +
           days + "</Cube></gesmes:Envelope>";
}

// The codes AAA, AAB, … (the first `count`).
QStringList codes(int count) {
    // USD comes first, then generated three-letter codes until count is reached; for example,
    // count 3 gives USD, AAA, AAB.
    QStringList list{QStringLiteral("USD")};
    for (int i = 0; list.size() < count; ++i)
        list.append(QString(QChar(u'A' + i / 676 % 26)) + QChar(u'A' + i / 26 % 26) +
                    QChar(u'A' + i % 26));
    return list;
}

// Every weekday from 4 January 1999 with `count` currencies, each rate
// written with `digits` decimals.
QByteArray everyWeekday(int count, int digits) {
    const QStringList list = codes(count);
    QByteArray days;
    const QByteArray zeros(digits, '0');
    // Walks backward from kNow's date to the first day and skips only Saturdays and Sundays, so
    // holidays are included, unlike in the genuine format.
    for (QDate day = kNow.date(); day >= RateHistory::firstDay(); day = day.addDays(-1)) {
        if (day.dayOfWeek() >= 6)
            continue;
        days += "<Cube time=\"" + day.toString(Qt::ISODate).toLatin1() + "\">";
        for (const QString& code : list)
            days += "<Cube currency=\"" + code.toLatin1() + "\" rate=\"1." + zeros + "1\"/>";
        days += "</Cube>\n";
    }
    return envelope(days);
}

struct Case {
    const char* name;
    QByteArray body;
    QDate asked;
    // When set, the window closes this long after the store began.
    int closeAfterMs = -1;
};

void run(const Case& c) {
    QTemporaryDir dir;
    Environment env;
    env.dataFolder = dir.path();
    env.resourcesFolder = QStringLiteral(VANTELO_SOURCE_RESOURCES);
    env.dialogs = std::make_shared<SilentDialogs>();
    env.clock = [] { return kNow; };
    // The answer is queued rather than given at once, so it arrives through the event loop after
    // the check has returned, as a real check would.
    env.connectivityCheck = [](Environment::ConnectivityAnswer answer) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [answer] { answer(true); }, Qt::QueuedConnection);
    };
    env.feedUrl = QUrl(QStringLiteral("https://localhost/stats/eurofxref/eurofxref-daily.xml"));
    // The daily-feed bound is raised to the history bound, so that the body size is limited only
    // by that one bound.
    env.maxFeedBytes = env.maxHistoryBytes;
    const QByteArray body = c.body;
    // body is captured by reference; it lives on run's stack until run returns, which happens
    // after the wait below. The result is also queued, so the transfer finishes on a later turn of
    // the event loop.
    env.transfer = [&body](const TransferRequest& request) {
        TransferResult result;
        result.failure = TransferResult::Failure::None;
        result.httpStatus = 200;
        result.body = body;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [finished = request.finished, result] { finished(result); }, Qt::QueuedConnection);
    };
    Database db(env, QStringLiteral("Vantelo"));
    if (!db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
        qFatal("cannot make the benchmark database");
    DatedRates rates(env, db);

    // The heartbeat fires every millisecond when the loop is free, and each tick keeps the largest
    // gap since the previous tick, so longest measures the longest time the main thread stayed
    // blocked.
    QElapsedTimer beat;
    qint64 longest = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout,
                     [&] { longest = std::max(longest, beat.restart()); });
    heartbeat.start(1);
    QElapsedTimer closing;
    QTimer closer;
    closer.setSingleShot(true);
    // closing starts when the cancel happens, so its elapsed time shows how long the work went on
    // after the window closed.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        closing.start();
        rates.cancel(); // what the window's close does
    });
    // The closer is armed only when the progress text reports storing, so closeAfterMs counts from
    // the start of the store, not from the request.
    QObject::connect(&rates, &DatedRates::progress, [&](const QString& text) {
        if (c.closeAfterMs >= 0 && text == DatedRates::kStoring())
            closer.start(c.closeAfterMs);
    });
    QElapsedTimer total;
    total.start();
    beat.start();
    std::optional<DatedRates::Answer> came;
    QObject::connect(&rates, &DatedRates::answered,
                     [&came](const DatedRates::Answer& told) { came = told; });
    DatedRates::Answer answer = rates.choose(c.asked);
    // If the answer is pending, the wait processes events for up to 600000 ms (ten minutes). If
    // the time runs out, answer stays the pending one.
    if (answer.pending && QTest::qWaitFor([&came] { return came.has_value(); }, 600000))
        answer = *came;
    // The gap since the last tick is added, so a block that lasts until the end is counted too.
    longest = std::max(longest, beat.elapsed());
    const qint64 took = total.elapsed();
    heartbeat.stop();
    std::printf(
        "%-46s %9.1f MB  total %6lld ms  longest block %6lld ms  %s\n", c.name,
        double(body.size()) / 1e6, static_cast<long long>(took), static_cast<long long>(longest),
        answer.published.isValid()
            ? qPrintable(QStringLiteral("answered ") + answer.published.toString(Qt::ISODate))
            : qPrintable(QStringLiteral("refused: ") + answer.refusal.left(90)));
    // closing is valid only when the closer fired, which means only for a case with closeAfterMs
    // set.
    if (closing.isValid()) {
        QSqlQuery count(db.db());
        count.exec(QStringLiteral("SELECT count(*) FROM TauxBCEHisto"));
        count.next();
        std::printf("  closed %lld ms after the store began: ended %lld ms later, %lld rows "
                    "stored\n",
                    static_cast<long long>(c.closeAfterMs),
                    static_cast<long long>(closing.elapsed()), count.value(0).toLongLong());
    }
    // Flushed after every case, so each line appears as soon as its case ends, even when stdout
    // goes to a pipe.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The day asked for in the first three cases.
    const QDate old(2003, 6, 12);
    // The genuine format: every TARGET working day, the thirty currencies.
    const QByteArray genuine = syntheticHistory(RateHistory::firstDay(), QDate(2026, 12, 11),
                                                [](const QDate&) { return thirtyCurrencies(); });
    run({"whole history, genuine format (30 a day)", genuine, old});
    // The most the bounds allow: 64 currencies every weekday, the rates
    // written long enough to fill the 48 MiB bound.
    const QByteArray sixtyFour = everyWeekday(64, 0);
    // room is what 48 MiB leaves over the body with no extra digits. Each added digit costs one
    // byte per rate, so room / rates digits would fill it; one fewer stays under the bound. For
    // example, room 1,000,000 over 100,000 rates gives 10 − 1 = 9 digits. A negative result is
    // clamped to 0.
    const qint64 room = 48LL * 1024 * 1024 - sixtyFour.size();
    // Counting the day openings gives the number of days, and times 64 gives the number of rates.
    const qint64 rates = 64LL * (sixtyFour.count("<Cube time="));
    const int digits = static_cast<int>(std::max<qint64>(0, room / rates - 1));
    const QByteArray largest = everyWeekday(64, digits);
    run({"largest body the bounds allow (64 a day)", largest, old});
    // The same body, with the window closed 500 ms after storing begins.
    run({"the same, the window closed while it is stored", largest, old, 500});
    // The testers' body: one day of every three-letter code.
    QByteArray oneDay = "<Cube time=\"2026-12-10\">";
    // 26 × 26 × 26 = 17,576 codes, AAA to ZZZ. The first letter needs no % 26 because i stays
    // below 17,576.
    for (int i = 0; i < 26 * 26 * 26; ++i) {
        const QString code =
            QString(QChar(u'A' + i / 676)) + QChar(u'A' + i / 26 % 26) + QChar(u'A' + i % 26);
        oneDay += "<Cube currency=\"" + code.toLatin1() + "\" rate=\"1.5\"/>";
    }
    oneDay += "</Cube>";
    // The day asked for is the body's only day.
    run({"one day of 17,576 codes", envelope(oneDay), QDate(2026, 12, 10)});
    return 0;
}
