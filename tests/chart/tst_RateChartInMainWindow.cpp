// SPDX-License-Identifier: GPL-3.0-or-later
// The rate-history window opened from the calculator window: the program's
// own wiring, with the window's code linked rather than loaded.
#include "AmountField.h"
#include "App.h"
#include "CalendarDateEdit.h"
#include "Database.h"
#include "MainWindow.h"
#include "PreferencesStore.h"
#include "RateChartOpener.h"
#include "RateChartWindow.h"
#include "RateHistory.h"
#include "RatesInUse.h"
#include "Schema.h"
#include "TestSupport.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

// The program started offline on a database holding the genuine 90-day
// history to 27 February 2024 and that day's rates, on its evening.
struct Run {
    // Each test builds its own Run on a fresh TestEnvironment. withModule = false leaves the
    // chart-window factory unset, which the last test uses to reach the "no module" path.
    explicit Run(TestEnvironment& t, bool withModule = true) : t(t) {
        t.online = false;
        t.now = QDateTime(QDate(2024, 2, 27), QTime(18, 0), QTimeZone("Europe/Paris"));
        if (withModule)
            t.env.rateChartWindow = [](RateChartSource& source) {
                return makeRateChartWindow(source);
            };
        app = std::make_unique<App>(t.env);
        // qFatal stops the whole test run, since no test can mean anything without a started
        // program.
        if (!app->Event_Open())
            qFatal("start-up failed");
        const RateHistory::Feed feed =
            RateHistory::read(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")), t.now);
        // The history must be read without refusal and stored before the window opens, or the
        // chart would have no days to draw.
        if (!feed.refusal.isEmpty() || !RateHistory(app->database()).store(feed.days))
            qFatal("history not stored");
        QSqlQuery query(app->database().db());
        // Only the first day of the feed fills TauxBCE, as the rates in use; the view is then
        // rebuilt over it.
        for (const ExchangeRate& rate : feed.days.first().rates)
            query.exec(QStringLiteral("INSERT INTO TauxBCE VALUES ('%1', %2)")
                           .arg(rate.isoCode(), rate.text()));
        query.exec(Schema::ratesViewStatement());
        app->prefs().SetPrefString(QStringLiteral("DateOfLastRateChange"),
                                   QStringLiteral("2024-02-27"));
        app->prefs().SetPrefNumber(QStringLiteral("RateChartRange"), 1);
        // Dialogs are cleared before the window opens and again once its opening rates have
        // loaded, so tests see only the messages their own steps cause.
        t.dialogs->clear();
        window = static_cast<MainWindow*>(app->openMainWindow());
        QApplication::setActiveWindow(window);
        // qWaitFor gives up after its default timeout (five seconds) and returns false, which
        // aborts the run.
        if (!QTest::qWaitFor([this] { return window->openingRatesLoaded(); }))
            qFatal("the rates of the opening were not loaded");
        t.dialogs->clear();
    }
    // The window is closed before Event_Close so the program shuts down with it already gone.
    ~Run() {
        if (window && window->isVisible())
            window->close();
        app->Event_Close();
    }
    RateChartWindow* chart() const {
        // Null until the chart has first been asked for, which the first test relies on.
        return static_cast<RateChartWindow*>(window->rateChart().window());
    }
    // Ctrl+H in the calculator window.
    void openChart() {
        window->activateWindow();
        // Sent to the euro net field, so the shortcut must work from inside the calculator's
        // input, not only from the window itself.
        QTest::keyClick(window->euroNet, Qt::Key_H, Qt::ControlModifier);
    }

    TestEnvironment& t;
    std::unique_ptr<App> app;
    MainWindow* window = nullptr;
};

} // namespace

class TestRateChartInMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // French default locale, so titles, labels and dates read as the checks below expect
    // (dd/MM/yyyy, "Plus bas : ").
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void ctrlHOpensItOnTheChosenCurrency() {
        TestEnvironment t;
        Run run(t);
        QVERIFY(!run.chart()); // nothing made before it is asked for
        run.openChart();
        QVERIFY(run.chart());
        QTRY_VERIFY(run.chart()->isVisible());
        QCOMPARE(run.chart()->windowTitle(), QStringLiteral("Historique du taux"));
        const QString code = run.window->ratesInUse().currencyCode();
        QVERIFY(!code.isEmpty());
        QVERIFY(run.chart()
                    ->findChild<QLabel*>(QStringLiteral("RateChartHeadingLbl"))
                    ->text()
                    .contains(QStringLiteral("(%1) pour 1 €").arg(code)));
        // The chart's summary line begins with the lowest rate of the span.
        QVERIFY(run.chart()->linesLabel()->text().startsWith(QStringLiteral("Plus bas : ")));
        // The date in use is marked, and the cursor starts there.
        QCOMPARE(run.chart()->cursorLabel()->text().left(10), QStringLiteral("27/02/2024"));
        // Asked again: the same window, forward.
        RateChartWindow* first = run.chart();
        // A second Ctrl+H brings the same window forward; it does not build a new one.
        run.openChart();
        QCOMPARE(run.chart(), first);
    }

    // A day chosen on the chart is entered as if typed in "Taux du :".
    void aDayChosenOnTheChartBecomesTheDateInUse() {
        TestEnvironment t;
        Run run(t);
        run.openChart();
        QTRY_VERIFY(run.chart() && run.chart()->isVisible());
        QChartView* view = run.chart()->chartView();
        view->setFocus();
        // The cursor moves over the days the history holds: from 27/02 it goes to 26/02, 23/02 and
        // then 22/02, as the reference rates skip the weekend.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(run.chart()->cursorLabel()->text().left(10), QStringLiteral("22/02/2024"));
        // Return sends the day to the calculator, which must change both the rates asked for and
        // the visible date field without showing a dialog.
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(run.window->ratesAsked(), QDate(2024, 2, 22));
        QCOMPARE(run.window->askedDateEdit->date(), QDate(2024, 2, 22));
        QVERIFY(t.dialogs->shown.isEmpty());
        // The chart follows: the day asked is marked, the cursor on it.
        QCOMPARE(run.chart()->cursorLabel()->text().left(10), QStringLiteral("22/02/2024"));
    }

    void anotherCurrencyIsChartedAtOnce() {
        TestEnvironment t;
        Run run(t);
        run.openChart();
        QTRY_VERIFY(run.chart() && run.chart()->isVisible());
        QComboBox* currencies = run.window->currencyBox;
        const int jpy = currencies->findText(QStringLiteral("JPY"), Qt::MatchContains);
        QVERIFY(jpy >= 0);
        // The chart must follow a currency change without being reopened; QTRY allows for that
        // update arriving later.
        currencies->setCurrentIndex(jpy);
        QTRY_VERIFY(run.chart()
                        ->findChild<QLabel*>(QStringLiteral("RateChartHeadingLbl"))
                        ->text()
                        .contains(QStringLiteral("(JPY)")));
        QVERIFY(run.chart()->cursorLabel()->text().contains(QStringLiteral("JPY")));
    }

    void itsPlaceAndSpanAreKept() {
        TestEnvironment t;
        Run run(t);
        run.openChart();
        QTRY_VERIFY(run.chart() && run.chart()->isVisible());
        // setCurrentIndex does not emit activated, which only a user's choice raises, so the
        // signal is sent by hand to take the path a click would.
        run.chart()->spanBox()->setCurrentIndex(0);
        Q_EMIT run.chart()->spanBox()->activated(0);
        run.chart()->close();
        // Closing stores the window's place under a key built from its title.
        QVERIFY(!run.app->prefs()
                     .GetPrefString(QStringLiteral("Window_Historique du taux"), QString())
                     .isEmpty());
        // After the first span is chosen, RateChartRange reads 1; the default of -1 makes a
        // missing key fail.
        QCOMPARE(run.app->prefs().GetPrefNumber(QStringLiteral("RateChartRange"), -1), 1);
    }

    void withoutTheModuleTheUserIsTold() {
        TestEnvironment t;
        Run run(t, false);
        run.openChart();
        // Exactly one message, the no-module text, and no window is made.
        QCOMPARE(t.dialogs->messages(), QStringList{RateChartOpener::kNoModule()});
        QVERIFY(!run.chart());
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets and chart view need.
QTEST_MAIN(TestRateChartInMainWindow)
#include "tst_RateChartInMainWindow.moc"
