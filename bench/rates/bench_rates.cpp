// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurrencyMenu.h"
#include "CurrencyMenuView.h"
#include "Database.h"
#include "EcbReader.h"
#include "PreferencesStore.h"
#include "RateRefresh.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Answers every dialog at once; a benchmark shows nothing.
class SilentDialogs final : public Dialogs {
public:
    int show(const DialogRequest&) override { return 0; }
};

QByteArray genuineFeed() {
    // The genuine feed comes from the fixtures folder; without it, the run ends.
    QFile file(QStringLiteral(VANTELO_FIXTURES "/ecb/feed-2026-07-06.xml"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing feed fixture");
    return file.readAll();
}

// Three capital letters per currency, skipping the codes of real currencies.
QStringList syntheticCodes(int count, const QStringList& taken) {
    QStringList codes;
    // Codes are generated in order, and those found in taken are skipped without counting; for
    // example, with an empty taken the codes are AAA, AAB, AAC, and so on.
    for (int i = 0; codes.size() < count; ++i) {
        const QString code = QString(QChar(u'A' + (i / 676) % 26)) + QChar(u'A' + (i / 26) % 26) +
                             QChar(u'A' + i % 26);
        if (!taken.contains(code))
            codes.append(code);
    }
    return codes;
}

QByteArray syntheticFeed(const QStringList& codes) {
    QByteArray cubes;
    for (int i = 0; i < codes.size(); ++i) {
        // The rate is 0.5 + (i × 7919 mod 100000) / 97; for example, i = 1 gives 0.5 + 7919 / 97 ≈
        // 82.1392 at four decimals, and every rate stays between 0.5 and about 1031.4.
        const double rate = 0.5 + (i * 7919 % 100000) / 97.0;
        cubes += "\t\t\t<Cube currency='" + codes.at(i).toLatin1() + "' rate='" +
                 QByteArray::number(rate, 'f', 4) + "'/>\n";
    }
    // The day of the cube matches the date of the Bench clock.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
           "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
           "\t<gesmes:subject>Reference rates</gesmes:subject>\n"
           "\t<Cube>\n\t\t<Cube time='2026-07-06'>\n" +
           cubes + "\t\t</Cube>\n\t</Cube>\n</gesmes:Envelope>\n";
}

// A database of its own, with names for every code of the feed, and the
// controls of the main window.
struct Bench {
    explicit Bench(const QStringList& extraCodes) {
        env.dataFolder = dir.path();
        env.resourcesFolder = QStringLiteral(VANTELO_SOURCE_RESOURCES);
        env.dialogs = std::make_shared<SilentDialogs>();
        env.clock = [] { return QDateTime(QDate(2026, 7, 6), QTime(18, 0)); };
        db = std::make_unique<Database>(env, QStringLiteral("Vantelo"));
        if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
            qFatal("cannot make the benchmark database");
        prefs = std::make_unique<PreferencesStore>(*db);
        prefs->InitPrefDB();

        // All the name rows go into one transaction, so the set-up for 10,000 codes does not
        // commit row by row.
        db->db().transaction();
        QSqlQuery insert(db->db());
        insert.prepare(QStringLiteral("INSERT INTO NomMonnaies VALUES (?, ?, ?)"));
        // The first column gets 1000, 1001, and so on. The name uses position after it has been
        // increased, so the first code AAA becomes "Monnaie AAA 1001" and AAB becomes "Monnaie BAA
        // 1002".
        int position = 1000;
        for (const QString& code : extraCodes) {
            insert.bindValue(0, position++);
            insert.bindValue(1, code);
            // Names that do not follow the codes, for the sort by name.
            QString reversed = code;
            std::reverse(reversed.begin(), reversed.end());
            insert.bindValue(2, QStringLiteral("Monnaie %1 %2").arg(reversed).arg(position));
            insert.exec();
        }
        db->db().commit();

        // The menu is made and bound to the view before the refresh, which takes the menu and the
        // date label.
        menu = std::make_unique<CurrencyMenu>(*db, *prefs, menuView);
        menuView.bind(*menu);
        refresh = std::make_unique<RateRefresh>(env, *db, *prefs, *menu, &dateLabel);
    }

    QTemporaryDir dir;
    Environment env;
    std::unique_ptr<Database> db;
    std::unique_ptr<PreferencesStore> prefs;
    QComboBox currencies;
    QPushButton sort{QStringLiteral("Tri BCE")};
    QLabel rateLabel;
    QLabel valueLabel;
    QLabel dateLabel;
    // Members are initialised in declaration order, so the combo box, button and labels already
    // exist when menuView takes their addresses.
    CurrencyMenuView menuView{{&currencies, &sort, &rateLabel, &valueLabel}};
    std::unique_ptr<CurrencyMenu> menu;
    std::unique_ptr<RateRefresh> refresh;
};

// The codes that the synthetic feeds must avoid, so that no generated code takes the name of a
// real currency.
QStringList realCodes() {
    return {"USD", "JPY", "BGN", "CZK", "DKK", "GBP", "HUF", "PLN", "RON", "SEK", "CHF",
            "ISK", "NOK", "HRK", "RUB", "TRY", "AUD", "BRL", "CAD", "CNY", "HKD", "IDR",
            "ILS", "INR", "KRW", "MXN", "MYR", "NZD", "PHP", "SGD", "THB", "ZAR"};
}

} // namespace

class RatesBenchmark : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void feeds_data();
    void parse_data() { feeds_data(); }
    void parse();
    void refresh_data() { feeds_data(); }
    void refresh();
    void menuByName_data() { feeds_data(); }
    void menuByName();
};

// Zero selects the genuine fixture; any other value is the number of synthetic currencies.
void RatesBenchmark::feeds_data() {
    QTest::addColumn<int>("currencies");
    QTest::newRow("genuine 29") << 0;
    QTest::newRow("100") << 100;
    QTest::newRow("1000") << 1000;
    QTest::newRow("10000") << 10000;
}

namespace {

struct Feed {
    QStringList extraCodes;
    QByteArray body;
};

Feed makeFeed(int currencies) {
    // The genuine feed needs no extra names.
    if (currencies == 0)
        return {{}, genuineFeed()};
    const QStringList codes = syntheticCodes(currencies, realCodes());
    return {codes, syntheticFeed(codes)};
}

} // namespace

// The reader alone: the feed read and checked, each rate parsed, nothing
// stored.
void RatesBenchmark::parse() {
    QFETCH(int, currencies);
    const Feed feed = makeFeed(currencies);
    // Taken once, outside timing, and given to every read.
    const QDateTime now = QDateTime::currentDateTime();
    EcbReader::Result read;
    QBENCHMARK {
        read = EcbReader::read(feed.body, EcbReader::Kind::Daily, now);
    }
    // Only the last iteration's result is checked, after timing ends.
    QVERIFY2(read.accepted(), qPrintable(read.refusal));
    QVERIFY(!read.days.first().rates.isEmpty());
}

// What a refresh does once the body is in: read, replace the stored rates in
// one transaction, date the rates and rebuild the menu in ECB order.
void RatesBenchmark::refresh() {
    QFETCH(int, currencies);
    const Feed feed = makeFeed(currencies);
    Bench bench(feed.extraCodes);
    QBENCHMARK {
        bench.refresh->ReadFeed(feed.body);
    }
    QCOMPARE(bench.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    // The genuine fixture is expected to fill the menu with 29 entries.
    QCOMPARE(bench.currencies.count(), currencies == 0 ? 29 : currencies);
}

// The menu rebuilt in name order from the stored rates.
void RatesBenchmark::menuByName() {
    QFETCH(int, currencies);
    const Feed feed = makeFeed(currencies);
    Bench bench(feed.extraCodes);
    bench.refresh->ReadFeed(feed.body);
    // The button's text is changed after the refresh, which ran with "Tri BCE", and before the
    // timed sorts.
    bench.sort.setText(QStringLiteral("Tri Noms"));
    QBENCHMARK {
        bench.menu->SortCurrencyList();
    }
    QCOMPARE(bench.currencies.count(), currencies == 0 ? 29 : currencies);
}

QTEST_MAIN(RatesBenchmark)
#include "bench_rates.moc"
