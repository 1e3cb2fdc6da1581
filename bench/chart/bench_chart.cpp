// SPDX-License-Identifier: GPL-3.0-or-later
// The rate-history window over a stored whole history (every TARGET working
// day from 4 January 1999 to 11 December 2026, 30 currencies): the series
// read for a span, the whole history drawn, and a switch of span (read and
// drawn). Drawing is the chart painted into a picture of the window's size,
// as the screen would get it. Asserts no time.
#include "Database.h"
#include "PreferencesStore.h"
#include "RateChartModel.h"
#include "RateChartWindow.h"
#include "RateHistory.h"
#include "RatesInUse.h"
#include "SyntheticHistory.h"

#include <QChartView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

class SilentDialogs final : public Dialogs {
public:
    int show(const DialogRequest&) override { return 0; }
};

const QDateTime kNow(QDate(2026, 12, 11), QTime(18, 0));

} // namespace

class BenchChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        env.dataFolder = dir.path();
        env.resourcesFolder = QStringLiteral(VANTELO_SOURCE_RESOURCES);
        env.dialogs = std::make_shared<SilentDialogs>();
        env.clock = [] { return kNow; };
        db = std::make_unique<Database>(env, QStringLiteral("Vantelo"));
        QVERIFY(db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
        prefs = std::make_unique<PreferencesStore>(*db);
        prefs->InitPrefDB();
        RateHistory history(*db);
        const RateHistory::Feed feed =
            RateHistory::read(syntheticHistory(RateHistory::firstDay(), kNow.date(),
                                               [](const QDate&) { return thirtyCurrencies(); }),
                              kNow);
        QVERIFY(feed.refusal.isEmpty());
        QVERIFY(history.store(feed.days));
        inUse.setDate(QDate(), kNow.date(), true);
        inUse.setCurrency(QStringLiteral("USD"));
        prefs->SetPrefNumber(RateChartModel::kRangeKey, RateSeries::Everything);
        model = std::make_unique<RateChartModel>(
            *db, *prefs, inUse, RateChartModel::Hooks{[] { return kNow; }, {}, {}});
        window = std::make_unique<RateChartWindow>(*model);
        window->resize(900, 560);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        qInfo("whole history: %lld days of USD", qlonglong(model->picture().dates.size()));
    }
    void cleanupTestCase() {
        window.reset();
        model.reset();
    }

    // The series of every day since 1999 read from the database, as the
    // window opens on it (no drawing).
    void readWholeHistory() {
        model->pictureChanged = nullptr;
        QBENCHMARK {
            model->reread();
        }
        model->pictureChanged = [this] { window->redraw(); };
    }

    // The whole history drawn: the series given to the chart and painted.
    void drawWholeHistory() {
        QBENCHMARK {
            window->redraw();
            const QPixmap picture = window->chartView()->grab();
            Q_UNUSED(picture);
        }
    }

    // A switch of span there and back (two switches an iteration), each
    // read and painted, as a choice in the window does it.
    void switchSpanThereAndBack_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("a month and everything") << 0 << 4;
        QTest::newRow("a year and five years") << 2 << 3;
    }
    void switchSpanThereAndBack() {
        QFETCH(int, from);
        QFETCH(int, to);
        model->chooseSpan(from);
        QBENCHMARK {
            model->chooseSpan(to);
            const QPixmap there = window->chartView()->grab();
            model->chooseSpan(from);
            const QPixmap back = window->chartView()->grab();
            Q_UNUSED(there);
            Q_UNUSED(back);
        }
    }

private:
    QTemporaryDir dir;
    Environment env;
    std::unique_ptr<Database> db;
    std::unique_ptr<PreferencesStore> prefs;
    RatesInUse inUse;
    std::unique_ptr<RateChartModel> model;
    std::unique_ptr<RateChartWindow> window;
};

QTEST_MAIN(BenchChart)
#include "bench_chart.moc"
