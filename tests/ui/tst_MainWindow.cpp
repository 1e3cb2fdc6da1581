// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleTexts.h"
#include "AmountCalculator.h"
#include "AmountField.h"
#include "Announcer.h"
#include "App.h"
#include "CalendarDateEdit.h"
#include "ClipboardExport.h"
#include "Commands.h"
#include "CurrencyMenu.h"
#include "DatedRates.h"
#include "DesignWidgets.h"
#include "FeedServer.h"
#include "Legibility.h"
#include "MainToolBar.h"
#include "MainWindow.h"
#include "MainWindowTexts.h"
#include "RateHistory.h"
#include "RateRefresh.h"
#include "RatesDateView.h"
#include "Schema.h"
#include "SyntheticHistory.h"
#include "ShadedRectangle.h"
#include "SqliteCache.h"
#include "TestSupport.h"
#include "Texts.h"
#include "ToolBarItems.h"
#include "VatRatesDialog.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QWindow>

#include <memory>

namespace {

// One run of the program: the application object started in a test
// environment whose database already holds the rates of 6 July 2026, offline,
// so that the window opens on the stored rates. The run waits for the rates
// of the opening unless told not to.
// The program's translations for `locale`, as the build compiles them,
// installed for the lifetime of the object.
struct Language {
    explicit Language(const QString& locale)
        : installed(Texts::installTranslations(QStringLiteral(VANTELO_STAGE_TRANSLATIONS),
                                               QLocale(locale))) {}
    ~Language() {
        for (QTranslator* translator : installed) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;
    const QList<QTranslator*> installed;
};

struct Run {
    explicit Run(TestEnvironment& t, bool waitForRates = true) : t(t) {
        t.online = false;
        app = std::make_unique<App>(t.env);
        if (!app->Event_Open())
            qFatal("start-up failed");
        QSqlQuery query(app->database().db());
        query.exec(QStringLiteral("SELECT COUNT(*) FROM TauxBCE"));
        query.next();
        if (query.value(0).toInt() == 0) {
            const char* rates[][2] = {{"USD", "1.1415"},
                                      {"JPY", "185.31"},
                                      {"CZK", "24.157"},
                                      {"GBP", "0.85538"},
                                      {"SEK", "11.0150"}};
            for (const auto& rate : rates)
                query.exec(QStringLiteral("INSERT INTO TauxBCE VALUES ('%1', %2)")
                               .arg(QLatin1String(rate[0]), QLatin1String(rate[1])));
            query.exec(Schema::ratesViewStatement());
            app->prefs().SetPrefString(QStringLiteral("DateOfLastRateChange"),
                                       QStringLiteral("2026-07-06"));
        }
        t.dialogs->clear();
        window = static_cast<MainWindow*>(app->openMainWindow());
        QApplication::setActiveWindow(window);
        if (waitForRates && !QTest::qWaitFor([this] { return window->openingRatesLoaded(); }))
            qFatal("the rates of the opening were not loaded");
    }
    ~Run() {
        if (window && window->isVisible())
            window->close();
        app->Event_Close();
    }
    void type(AmountField* field, const QString& keys) {
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, keys);
    }

    TestEnvironment& t;
    std::unique_ptr<App> app;
    MainWindow* window = nullptr;
};

// What assistive technology reads of a control.
QString accessibleName(QObject* control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

QImage grabbed(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void opensLaidOut_data();
    void opensLaidOut();
    void opensOnTheStoredRates();
    void ratesComeOnceTheWindowIsDrawn();
    void windowClosedBeforeItsRatesLoadsNone();
    void quittingDuringTheCheckTellsNothing();
    void indicatorFollowsTheFocusedColumn();
    void editMenuWithTheMainWindowInFront();
    void typingStartsInTheEuroAmount();
    void largeFiguresShowWhole();
    void copiesTheFigures();
    void copyIsDatedByTheRatesInUse();
    void aChosenDateUsesThatDaysRates();
    void databasePagesHandedBackAfterRefreshesAndDays();
    void theCalendarSpeaksTheWindowsLanguage_data();
    void theCalendarSpeaksTheWindowsLanguage();
    void aDateThatCannotBeServedIsRefused_data();
    void aDateThatCannotBeServedIsRefused();
    void aDateIsReadWholeAsPeopleTypeIt_data();
    void aDateIsReadWholeAsPeopleTypeIt();
    void aDateSetIsTypedOverAfterShiftTab();
    void whatIsNotADateIsRefusedAndNothingChanges_data();
    void whatIsNotADateIsRefusedAndNothingChanges();
    void escapeRestoresTheDateOnlyWhileItIsEdited();
    void anEmptiedFieldMeansTheLatestRates();
    void keysOpenTheCalendar_data();
    void keysOpenTheCalendar();
    void theRateDateHasAMnemonic();
    void oneDateFormatUnderEnglish();
    void aCurrencyMissingThatDayIsSaid();
    void reloadTellsTheDateOfTheRatesInUse();
    void aHistoryOnItsWayCanBeCancelled_data();
    void aHistoryOnItsWayCanBeCancelled();
    void aQuitWhileAHistoryIsStoredKeepsEveryPreference_data();
    void aQuitWhileAHistoryIsStoredKeepsEveryPreference();
    void withoutAnyRateTheEuroColumnWorks();
    void everyPlaceTriggersTheOneCommand_data();
    void everyPlaceTriggersTheOneCommand();
    void toolbarCommandsByTheirKeys_data();
    void toolbarCommandsByTheirKeys();
    void copyShortcutsChangeNoField_data();
    void copyShortcutsChangeNoField();
    void editingKeysActOnTheField_data();
    void editingKeysActOnTheField();
    void editMenuCopiesAndPastesAmounts();
    void aDateWithoutAmountsLeavesThemEmpty();
    void editMenuOpenedByKeyboardActsOnTheField();
    void keyboardStartsInTheAmountsAndF6LeavesTheirRing();
    void closingStoresWhatTheNextStartRestores();
    void namesFollowTheCurrency_data();
    void namesFollowTheCurrency();
    void labelsTiedToTheirFields();
    void announcesWhatHappened_data();
    void announcesWhatHappened();
    void dateColoursReadOnTheirBackground_data();
    void dateColoursReadOnTheirBackground();
    void textsReadUnderEveryPalette_data();
    void textsReadUnderEveryPalette();
    void noTextCutAtItsEdge_data();
    void noTextCutAtItsEdge();
};

void TestMainWindow::opensLaidOut_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("TVARatePupMnu") << "TVARatePupMnu" << QRect(35, 46, 75, 20);
    QTest::newRow("SortBvBtn") << "SortBvBtn" << QRect(480, 46, 87, 22);
    QTest::newRow("CurrencyPupMnu") << "CurrencyPupMnu" << QRect(264, 46, 200, 20);
    QTest::newRow("DateLbl") << "DateLbl" << QRect(333, 14, 244, 31);
    QTest::newRow("RateDateLbl") << "RateDateLbl" << QRect(140, 19, 62, 20);
    QTest::newRow("RateDateEdit") << "RateDateEdit" << QRect(205, 18, 106, 22);
    QTest::newRow("LatestRateBtn") << "LatestRateBtn" << QRect(312, 19, 20, 20);
    QTest::newRow("RateLbl") << "RateLbl" << QRect(140, 47, 115, 20);
    QTest::newRow("CurValueLbl") << "CurValueLbl" << QRect(379, 87, 161, 20);
    QTest::newRow("ConvertCanvas") << "ConvertCanvas" << QRect(286, 84, 32, 32);
    QTest::newRow("EuroValue") << "EuroValue" << QRect(23, 115, 240, 42);
    QTest::newRow("EuroTVA") << "EuroTVA" << QRect(23, 167, 240, 42);
    QTest::newRow("EuroTotal") << "EuroTotal" << QRect(23, 219, 240, 42);
    QTest::newRow("CurrencyValue") << "CurrencyValue" << QRect(340, 115, 240, 42);
    QTest::newRow("CurrencyTVA") << "CurrencyTVA" << QRect(340, 169, 240, 42);
    QTest::newRow("CurrencyTotal") << "CurrencyTotal" << QRect(340, 219, 240, 42);
    QTest::newRow("BottomMainWindow") << "BottomMainWindow" << QRect(0, 270, 600, 50);
}

void TestMainWindow::opensLaidOut() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    TestEnvironment t;
    Run run(t);
    QCOMPARE(run.window->windowTitle(), QStringLiteral("Vantelo"));
    QCOMPARE(run.window->content()->size(), QSize(600, 320));
    auto* control = run.window->content()->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
    QVERIFY(control->isVisible());
}

void TestMainWindow::opensOnTheStoredRates() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    QCOMPARE(t.dialogs->messages(),
             QStringList{QStringLiteral("Vous n'êtes pas connecté à Internet")});
    // The date of the stored rates, still the latest published: green.
    QCOMPARE(w.ratesDateLabel->text(), QStringLiteral("Taux de change du : 06/07/2026"));
    QCOMPARE(w.ratesDateLabel->palette().color(QPalette::WindowText), RatesDateView::kGreen);
    QCOMPARE(w.statusLabel->text(),
             QStringLiteral("Mise à jour impossible : pas de connexion à Internet — taux du "
                            "06/07/2026 conservés"));
    QVERIFY(w.statusLabel->isVisible());
    // The longest date text, out of date, is not cut.
    QVERIFY(w.ratesDateLabel->fontMetrics().horizontalAdvance(w.ratesDateLabel->text()) <=
            w.ratesDateLabel->contentsRect().width());
    QCOMPARE(w.currencyBox->count(), 5);
    QCOMPARE(w.currencyBox->currentText(), QStringLiteral("USD - Dollar des États-Unis"));
    QCOMPARE(w.rateLabel->text(), QStringLiteral("1 € = 1,1415"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("CurValueLbl"))->text(),
             QStringLiteral("Valeurs en : USD"));
    QCOMPARE(w.vatRateMenu->currentText(), QStringLiteral("20,0 %"));
    QCOMPARE(w.findChild<MainToolBar*>(QStringLiteral("mzToolbarClass1"))->items().size(), 9);
    QCOMPARE(w.sortButton->text(), QStringLiteral("Tri BCE"));
}

void TestMainWindow::ratesComeOnceTheWindowIsDrawn() {
    TestEnvironment t;
    int checks = 0;
    bool drawnBefore = false;
    t.env.connectivityCheck = connectivityFrom([&] {
        ++checks;
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* widget : windows) {
            if (qobject_cast<MainWindow*>(widget))
                drawnBefore = widget->windowHandle() && widget->windowHandle()->isExposed();
        }
        return false;
    });
    Run run(t, false);
    MainWindow& w = *run.window;
    // The window is up, on the stored rates, before anything is refreshed.
    QVERIFY(w.isVisible());
    QCOMPARE(checks, 0);
    QCOMPARE(w.currencyBox->count(), 5);
    QCOMPARE(w.ratesDateLabel->text(), QStringLiteral("Taux de change du : 06/07/2026"));
    QVERIFY(t.dialogs->messages().isEmpty());

    // They come as soon as the window has been drawn, not by the fallback
    // that serves a window never exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    QCOMPARE(checks, 1);
    QTRY_VERIFY(w.openingRatesLoaded());
    QCOMPARE(checks, 1);
    QVERIFY(drawnBefore);
    QCOMPARE(w.currencyBox->count(), 5);
    QCOMPARE(t.dialogs->messages(),
             QStringList{QStringLiteral("Vous n'êtes pas connecté à Internet")});
}

void TestMainWindow::windowClosedBeforeItsRatesLoadsNone() {
    TestEnvironment t;
    int checks = 0;
    t.env.connectivityCheck = connectivityFrom([&] {
        ++checks;
        return false;
    });
    Run run(t, false);
    run.window->close();
    QTRY_VERIFY(run.window->openingRatesLoaded());
    QCOMPARE(checks, 0);
    QVERIFY(t.dialogs->messages().isEmpty());
}

void TestMainWindow::quittingDuringTheCheckTellsNothing() {
    // The user closes the window while the connectivity check waits (it then
    // fails, as a check cut short by the program's end does).
    TestEnvironment t;
    t.env.connectivityCheck = connectivityFrom([] {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* widget : windows) {
            if (qobject_cast<MainWindow*>(widget))
                widget->close();
        }
        return false;
    });
    Run run(t);
    QVERIFY(!run.window->isVisible());
    QVERIFY(t.dialogs->messages().isEmpty());
    QCOMPARE(run.window->rateRefresh().lastOutcome(), RateRefresh::Outcome::None);
}

void TestMainWindow::indicatorFollowsTheFocusedColumn() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    auto* picture = w.findChild<PictureCanvas*>(QStringLiteral("ConvertCanvas"));
    const QImage currencyShown = grabbed(picture);
    w.currencyNet->setFocus();
    QTRY_COMPARE(w.PosFocus(), qint64(3));
    const QImage euroShown = grabbed(picture);
    QVERIFY(euroShown != currencyShown);
    w.euroTotal->setFocus();
    QTRY_COMPARE(w.PosFocus(), qint64(2));
    QCOMPARE(grabbed(picture), currencyShown);
}

void TestMainWindow::editMenuWithTheMainWindowInFront() {
    TestEnvironment t;
    Run run(t);
    MainMenuBar& bar = run.app->menuBar();
    run.window->euroNet->setFocus();
    QTRY_VERIFY(run.window->euroNet->hasFocus());
    bar.updateEditMenu();
    QVERIFY(!bar.item(QStringLiteral("EditSelectAll"))->isEnabled());
    QTest::keyClicks(run.window->euroNet, QStringLiteral("12"));
    bar.updateEditMenu();
    // Nothing selected: only a paste can change the amount.
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditClear"})
        QVERIFY2(!bar.item(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(bar.item(QStringLiteral("EditPaste"))->isEnabled());
    QVERIFY(bar.item(QStringLiteral("EditSelectAll"))->isEnabled());
    bar.item(QStringLiteral("EditSelectAll"))->trigger();
    QCOMPARE(run.window->euroNet->selectedText(), QStringLiteral("12"));
    bar.updateEditMenu();
    for (const char* name : {"EditCut", "EditCopy", "EditClear"})
        QVERIFY2(bar.item(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(!bar.item(QStringLiteral("EditUndo"))->isEnabled());
}

void TestMainWindow::copiesTheFigures() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    run.type(w.euroNet, QStringLiteral("100"));
    QCOMPARE(w.currencyTotal->text(), QStringLiteral("136,98"));
    w.ClipBoardPrepareValues(true);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("20,0 %\tUSD - Dollar des États-Unis\n"
                            "06/07/2026\t1,1415\n"
                            "100\t114,15\n"
                            "20,00\t22,83\n"
                            "120,00\t136,98\n"));
    w.ClipBoardPrepareValues(false);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(),
             QStringLiteral("Taux TVA : \t20,0 %\tMonnaie : \tUSD - Dollar des États-Unis"));
    QCOMPARE(lines.at(4), QStringLiteral("Total € : \t120,00\tTotal monnaie : \t136,98"));
}

void TestMainWindow::typingStartsInTheEuroAmount() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.euroNet));
    QTRY_VERIFY(w.euroNet->hasFocus());
    // Keys typed at once go to the amount, not to the VAT menu.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QCOMPARE(w.euroNet->text(), QStringLiteral("12"));
    QCOMPARE(w.vatRateMenu->currentText(), QStringLiteral("20,0 %"));
    QCOMPARE(w.euroVat->text(), QStringLiteral("2,40"));
}

void TestMainWindow::largeFiguresShowWhole() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    auto fitsWhole = [](const AmountField* field) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->rect();
        option.lineWidth =
            field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        const QRect contents =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        return QFontMetrics(field->font()).horizontalAdvance(field->text()) <= contents.width() - 4;
    };
    run.type(w.euroTotal, QStringLiteral("999999999999"));
    // 833 333 333 332,50 and more: twelve integer digits and above.
    const QList<AmountField*> computed{w.euroNet, w.euroVat, w.currencyNet, w.currencyVat,
                                       w.currencyTotal};
    for (AmountField* field : computed) {
        QVERIFY2(fitsWhole(field), qPrintable(field->objectName() + ": " + field->text()));
    }
    constexpr int designed = 24; // the amounts' Verdana 24 bold
    QVERIFY(w.euroNet->font().pixelSize() < designed);
    QCOMPARE(w.euroNet->text(), QString::fromUtf8("833\u202f333\u202f333\u202f332,50"));
    // Still an ordinary field text: it can be selected whole.
    w.euroNet->selectAll();
    QCOMPARE(w.euroNet->selectedText(), w.euroNet->text());
    // A short figure is shown in the designed size again.
    w.euroTotal->clear();
    run.type(w.euroTotal, QStringLiteral("120"));
    QCOMPARE(w.euroNet->text(), QStringLiteral("100,00"));
    QCOMPARE(w.euroNet->font().pixelSize(), designed);
}

void TestMainWindow::copyIsDatedByTheRatesInUse() {
    // An offline start months after the stored rates: the copy carries their
    // date, not the day of the copy.
    TestEnvironment t;
    t.now = QDateTime(QDate(2026, 12, 13), QTime(10, 0), QTimeZone("Europe/Paris"));
    Run run(t);
    // Stale, and said so in words, read whole beside the date control.
    const QLabel* date = run.window->ratesDateLabel;
    QVERIFY(date->text().endsWith(AccessibleTexts::staleSuffix()));
    QVERIFY(date->fontMetrics()
                .boundingRect(date->contentsRect(), Qt::TextWordWrap, date->text())
                .height() <= date->contentsRect().height());
    run.window->ClipBoardPrepareValues(true);
    QCOMPARE(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')).at(1),
             QStringLiteral("06/07/2026\t1,1415"));
    run.window->ClipBoardPrepareValues(false);
    QCOMPARE(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')).at(1),
             QStringLiteral("Date validité : \t06/07/2026\tTaux change : \t1,1415"));
}

namespace {

// The genuine 90-day history (30 November 2023 to 27 February 2024) stored
// as a past run would have left it.
void storeGenuineHistory(Run& run) {
    const RateHistory::Feed feed =
        RateHistory::read(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")), run.t.now);
    QVERIFY(feed.refusal.isEmpty());
    QVERIFY(RateHistory(run.app->database()).store(feed.days));
}

// Types a date into the control as a user does: what it holds selected
// (Ctrl+A), typed over, then Enter.
void typeDate(MainWindow& w, const QString& typed) {
    w.askedDateEdit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.askedDateEdit->hasFocus());
    QTest::keyClick(w.askedDateEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.askedDateEdit, typed);
    QTest::keyClick(w.askedDateEdit, Qt::Key_Return);
}

// "dernier taux": the field empty, the words in its place.
bool showsLatestRates(const MainWindow& w) {
    return w.askedDateEdit->text().isEmpty() && !w.askedDateEdit->date().isValid() &&
           w.askedDateEdit->placeholderText() == QStringLiteral("dernier taux");
}

// A window on the stored rates of 6 July 2026 with the genuine 90-day
// history stored.
struct HistoryRun {
    HistoryRun() : run(t), w(*run.window) {
        storeGenuineHistory(run);
        t.dialogs->clear(); // the opening's, offline
    }
    TestEnvironment t;
    Run run;
    MainWindow& w;
};

// A click on the arrow at the right of the date control.
void clickCalendarArrow(MainWindow& w) {
    QToolButton* arrow = w.askedDateEdit->calendarButton();
    QVERIFY(arrow && arrow->isVisible());
    QVERIFY(arrow->geometry().right() >= w.askedDateEdit->width() - 4);
    QTest::mouseClick(arrow, Qt::LeftButton);
}

} // namespace

// Whatever a refresh asked for later or a day's rates read, the database's
// cache does not keep it while the window sits on the screen.
void TestMainWindow::databasePagesHandedBackAfterRefreshesAndDays() {
    GenuineFeed feed;
    Run run(feed.test);
    MainWindow& w = *run.window;
    QSqlDatabase& db = run.app->database().db();
    auto* release = w.findChild<QTimer*>(QStringLiteral("releaseMemory"));
    QVERIFY(release);
    QTRY_VERIFY(!release->isActive()); // the opening's own

    // The history stored fills the cache; so does a refresh's storing.
    storeGenuineHistory(run);
    const int filled = sqliteCachedBytes(db);
    QVERIFY(filled > 0);
    feed.test.online = true;
    w.loadRates();
    QTRY_VERIFY(!w.rateRefresh().isBusy());
    QCOMPARE(w.ratesDateLabel->text(), QStringLiteral("Taux de change du : 06/07/2026"));
    QTRY_VERIFY2(
        sqliteCachedBytes(db) < filled / 2,
        qPrintable(QStringLiteral("%1 of %2 bytes").arg(sqliteCachedBytes(db)).arg(filled)));

    storeGenuineHistory(run);
    QVERIFY(sqliteCachedBytes(db) >= filled / 2);
    typeDate(w, QStringLiteral("25122023"));
    QCOMPARE(w.ratesAsked(), QDate(2023, 12, 25));
    QTRY_VERIFY2(
        sqliteCachedBytes(db) < filled / 2,
        qPrintable(QStringLiteral("%1 of %2 bytes").arg(sqliteCachedBytes(db)).arg(filled)));
}

// The window speaks French under every locale but an English one: the
// calendar's months and days too, under the C locale as under fr_FR; where
// the language is the locale's own, the locale's calendar stays (Canada
// starts its weeks on Sunday).
void TestMainWindow::theCalendarSpeaksTheWindowsLanguage_data() {
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QString>("december");
    QTest::addColumn<Qt::DayOfWeek>("firstDay");
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "décembre" << Qt::Monday;
    QTest::newRow("C") << QLocale::c() << "décembre" << Qt::Monday;
    QTest::newRow("fr_CA") << QLocale(QLocale::French, QLocale::Canada) << "décembre" << Qt::Sunday;
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "December"
                           << Qt::Monday;
}

void TestMainWindow::theCalendarSpeaksTheWindowsLanguage() {
    QFETCH(QLocale, system);
    QFETCH(QString, december);
    QFETCH(Qt::DayOfWeek, firstDay);
    QLocale::setDefault(system);
    TestEnvironment t;
    {
        Run run(t);
        const QCalendarWidget* calendar = run.window->askedDateEdit->calendar();
        QCOMPARE(calendar->locale().monthName(12), december);
        QCOMPARE(calendar->firstDayOfWeek(), firstDay);
    }
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestMainWindow::aChosenDateUsesThatDaysRates() {
    TestEnvironment t;
    {
        Run run(t);
        storeGenuineHistory(run);
        MainWindow& w = *run.window;
        QVERIFY(showsLatestRates(w));

        // Christmas Day 2023, a Monday: the rates of Friday 22 December.
        typeDate(w, QStringLiteral("25122023"));
        QCOMPARE(w.ratesAsked(), QDate(2023, 12, 25));
        QCOMPARE(w.ratesDateLabel->text(),
                 QStringLiteral("taux BCE du 22/12/2023 pour le 25/12/2023"));
        QVERIFY(w.ratesDateLabel->fontMetrics()
                    .boundingRect(w.ratesDateLabel->contentsRect(), Qt::TextWordWrap,
                                  w.ratesDateLabel->text())
                    .height() <= w.ratesDateLabel->contentsRect().height());
        // The currencies of that day: BGN among them, not in the latest rates.
        QVERIFY(w.currencyBox->findData(QStringLiteral("BGN"), CurrencyMenu::kCodeRole) >= 0);
        QCOMPARE(w.currencyMenu().selectedCode(), QStringLiteral("USD"));
        QCOMPARE(w.rateLabel->text(), QStringLiteral("1 € = 1,1023"));
        w.euroNet->setFocus();
        QTRY_VERIFY(w.euroNet->hasFocus());
        w.euroNet->selectAll();
        QTest::keyClicks(w.euroNet, QStringLiteral("100"));
        QCOMPARE(w.currencyNet->text(), QStringLiteral("110,23"));
        QCOMPARE(w.currencyTotal->text(), QStringLiteral("132,28"));
        w.ClipBoardPrepareValues(false);
        QCOMPARE(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')).at(1),
                 QStringLiteral("Date validité : \t22/12/2023\tTaux change : \t1,1023"));

        // Back to the latest rates: today's behaviour again.
        QTest::mouseClick(w.latestRatesButton, Qt::LeftButton);
        QVERIFY(showsLatestRates(w));
        QVERIFY(!w.ratesPublished().isValid());
        QCOMPARE(w.ratesDateLabel->text(), QStringLiteral("Taux de change du : 06/07/2026"));
        QCOMPARE(w.rateLabel->text(), QStringLiteral("1 € = 1,1415"));
        QCOMPARE(w.currencyNet->text(), QStringLiteral("114,15"));
        QCOMPARE(w.currencyBox->findData(QStringLiteral("BGN"), CurrencyMenu::kCodeRole), -1);

        // A date chosen in the calendar: the start has not made it, a click
        // on the control's arrow does, on the current month.
        QVERIFY(!w.askedDateEdit->madeCalendar());
        clickCalendarArrow(w);
        QCalendarWidget* calendar = w.askedDateEdit->madeCalendar();
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->monthShown(), run.t.now.date().month());
        QCOMPARE(calendar->yearShown(), run.t.now.date().year());
        // Closed without a choice: the latest rates stay.
        QTest::keyClick(calendar, Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
        w.euroNet->setFocus();
        QTRY_VERIFY(w.euroNet->hasFocus());
        QVERIFY(showsLatestRates(w));
        QVERIFY(!w.ratesPublished().isValid());
        // Opened again, and a day chosen.
        clickCalendarArrow(w);
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(w.askedDateEdit->madeCalendar(), calendar);
        calendar->setSelectedDate(QDate(2024, 2, 24));
        Q_EMIT calendar->activated(QDate(2024, 2, 24));
        QTRY_COMPARE(w.ratesPublished(), QDate(2024, 2, 23));
        QCOMPARE(w.askedDateEdit->date(), QDate(2024, 2, 24));
        QVERIFY(!calendar->isVisible());
    }
    // Not remembered: the next start uses the latest rates.
    Run again(t);
    QVERIFY(showsLatestRates(*again.window));
    QCOMPARE(again.window->ratesDateLabel->text(),
             QStringLiteral("Taux de change du : 06/07/2026"));
}

void TestMainWindow::aDateThatCannotBeServedIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("says");
    QTest::newRow("before 4 January 1999") << "01121998"
                                           << "commencent le 04/01/1999";
    // The lowest date of the calendar is a date like any other.
    QTest::newRow("1 January 1900") << "01/01/1900"
                                    << "le 01/01/1900 est antérieur";
    QTest::newRow("in the future") << "07072026"
                                   << "dans le futur";
    // Offline, and not in the stored history.
    QTest::newRow("not stored") << "15062026"
                                << "ne sont pas enregistrés";
}

void TestMainWindow::aDateThatCannotBeServedIsRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, says);
    TestEnvironment t;
    Run run(t);
    storeGenuineHistory(run);
    MainWindow& w = *run.window;
    typeDate(w, QStringLiteral("22022024"));
    QCOMPARE(w.ratesPublished(), QDate(2024, 2, 22));
    const QString label = w.ratesDateLabel->text();
    t.dialogs->clear();

    typeDate(w, typed);

    // Offline is known once the connectivity check has answered.
    QTRY_COMPARE(t.dialogs->shown.size(), 1);
    QVERIFY2(t.dialogs->shown.first().message.contains(says),
             qPrintable(t.dialogs->shown.first().message));
    // The date in use stays, and the control shows it again.
    QCOMPARE(w.ratesPublished(), QDate(2024, 2, 22));
    QCOMPARE(w.askedDateEdit->date(), QDate(2024, 2, 22));
    QCOMPARE(w.ratesDateLabel->text(), label);
}

enum class Entry { Return, Tab, ClickThenReturn };

// Typed as people type a date, read whole once typed: the day and the month
// never move on by themselves, a separator never skips a part, the day is
// checked against the month typed.
void TestMainWindow::aDateIsReadWholeAsPeopleTypeIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QDate>("asked");
    const QDate fifth(2024, 1, 5);
    QTest::newRow("slashes") << "05/01/2024" << Entry::Return << fifth;
    QTest::newRow("full stops") << "05.01.2024" << Entry::Return << fifth;
    QTest::newRow("hyphens") << "05-01-2024" << Entry::Return << fifth;
    QTest::newRow("blanks") << "05 01 2024" << Entry::Return << fifth;
    QTest::newRow("two-digit year") << "05/01/24" << Entry::Return << fifth;
    QTest::newRow("one-digit day and month") << "5/1/2024" << Entry::Return << fifth;
    QTest::newRow("digits alone") << "05012024" << Entry::Return << fifth;
    QTest::newRow("year first") << "2024-01-05" << Entry::Return << fifth;
    QTest::newRow("30 January, slashes") << "30/01/2024" << Entry::Return << QDate(2024, 1, 30);
    QTest::newRow("30 January, digits") << "30012024" << Entry::Return << QDate(2024, 1, 30);
    QTest::newRow("31 January") << "31/01/24" << Entry::Return << QDate(2024, 1, 31);
    QTest::newRow("read when the focus leaves") << "05/01/2024" << Entry::Tab << fifth;
    QTest::newRow("typed after a click on dernier taux")
        << "05/01/2024" << Entry::ClickThenReturn << fifth;
}

void TestMainWindow::aDateIsReadWholeAsPeopleTypeIt() {
    QFETCH(QString, typed);
    QFETCH(Entry, entry);
    QFETCH(QDate, asked);
    HistoryRun history;
    TestEnvironment& t = history.t;
    MainWindow& w = history.w;
    QVERIFY(showsLatestRates(w));
    if (entry == Entry::ClickThenReturn) {
        QTest::mouseClick(w.askedDateEdit, Qt::LeftButton, {},
                          QPoint(10, w.askedDateEdit->height() / 2));
        QTRY_VERIFY(w.askedDateEdit->hasFocus());
    } else {
        w.askedDateEdit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.askedDateEdit->hasFocus());
    }
    QTest::keyClicks(w.askedDateEdit, typed);
    // Nothing is read while it is typed.
    QVERIFY(!w.ratesAsked().isValid());
    QCOMPARE(w.askedDateEdit->text(), typed);
    if (entry == Entry::Tab)
        QTest::keyClick(w.askedDateEdit, Qt::Key_Tab);
    else
        QTest::keyClick(w.askedDateEdit, Qt::Key_Return);
    QCOMPARE(w.ratesAsked(), asked);
    QVERIFY(w.ratesPublished().isValid());
    QCOMPARE(w.askedDateEdit->text(), asked.toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY2(
        w.ratesDateLabel->text().endsWith(asked.toString(QStringLiteral(" 'pour le' dd/MM/yyyy"))),
        qPrintable(w.ratesDateLabel->text()));
    QVERIFY(t.dialogs->shown.isEmpty());
}

// Once a date is set, Shift+Tab from the next control comes back to the
// whole field, and a new date typed over it replaces it.
void TestMainWindow::aDateSetIsTypedOverAfterShiftTab() {
    HistoryRun history;
    MainWindow& w = history.w;
    typeDate(w, QStringLiteral("22/02/2024"));
    QCOMPARE(w.ratesAsked(), QDate(2024, 2, 22));
    w.latestRatesButton->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.latestRatesButton->hasFocus());
    QTest::keyClick(w.latestRatesButton, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(w.askedDateEdit->hasFocus());
    QCOMPARE(w.askedDateEdit->selectedText(), QStringLiteral("22/02/2024"));
    QTest::keyClicks(w.askedDateEdit, QStringLiteral("5/1/24"));
    QTest::keyClick(w.askedDateEdit, Qt::Key_Return);
    QCOMPARE(w.ratesAsked(), QDate(2024, 1, 5));
    QCOMPARE(w.askedDateEdit->text(), QStringLiteral("05/01/2024"));
}

void TestMainWindow::whatIsNotADateIsRefusedAndNothingChanges_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("31 February") << "31/02/2024";
    QTest::newRow("one-digit year") << "30/10/1";
    QTest::newRow("no year") << "05/01";
    QTest::newRow("a word") << "hier";
    QTest::newRow("month 13") << "05/13/2024";
}

void TestMainWindow::whatIsNotADateIsRefusedAndNothingChanges() {
    QFETCH(QString, typed);
    HistoryRun history;
    TestEnvironment& t = history.t;
    MainWindow& w = history.w;
    typeDate(w, QStringLiteral("22/02/2024"));
    const QString label = w.ratesDateLabel->text();
    const QString rate = w.rateLabel->text();
    t.dialogs->clear();

    typeDate(w, typed);

    // Offline is known once the connectivity check has answered.
    QTRY_COMPARE(t.dialogs->shown.size(), 1);
    const QString message = t.dialogs->shown.first().message;
    QVERIFY2(message.contains(QStringLiteral("« %1 » n'est pas une date").arg(typed)) &&
                 message.contains(QStringLiteral("par exemple 31/10/2020")),
             qPrintable(message));
    QCOMPARE(w.ratesAsked(), QDate(2024, 2, 22));
    QCOMPARE(w.askedDateEdit->text(), QStringLiteral("22/02/2024"));
    QCOMPARE(w.ratesDateLabel->text(), label);
    QCOMPARE(w.rateLabel->text(), rate);
    // Said once: the focus leaving afterwards reads nothing again.
    w.euroNet->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.euroNet->hasFocus());
    QCOMPARE(t.dialogs->shown.size(), 1);
}

// Escape puts back the date shown while the field is being edited; else it
// is the window's (a download under way is stopped with it).
void TestMainWindow::escapeRestoresTheDateOnlyWhileItIsEdited() {
    HistoryRun history;
    TestEnvironment& t = history.t;
    MainWindow& w = history.w;
    int windowEscapes = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &w);
    connect(shortcut, &QShortcut::activated, this, [&] { ++windowEscapes; });
    typeDate(w, QStringLiteral("22/02/2024"));
    QVERIFY(w.askedDateEdit->hasFocus());

    QTest::keyClicks(w.askedDateEdit, QStringLiteral("05/01"));
    QTest::keyClick(w.askedDateEdit, Qt::Key_Escape);
    QCOMPARE(w.askedDateEdit->text(), QStringLiteral("22/02/2024"));
    QCOMPARE(windowEscapes, 0);
    // Nothing left to read.
    QTest::keyClick(w.askedDateEdit, Qt::Key_Return);
    QCOMPARE(w.ratesAsked(), QDate(2024, 2, 22));
    QVERIFY(t.dialogs->shown.isEmpty());

    QTest::keyClick(w.askedDateEdit, Qt::Key_Escape);
    QCOMPARE(windowEscapes, 1);
    QCOMPARE(w.askedDateEdit->text(), QStringLiteral("22/02/2024"));

    // From "dernier taux" too.
    QTest::mouseClick(w.latestRatesButton, Qt::LeftButton);
    w.askedDateEdit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.askedDateEdit->hasFocus());
    QTest::keyClicks(w.askedDateEdit, QStringLiteral("05/01/2024"));
    QTest::keyClick(w.askedDateEdit, Qt::Key_Escape);
    QVERIFY(showsLatestRates(w));
    QCOMPARE(windowEscapes, 1);
    w.euroNet->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.euroNet->hasFocus());
    QVERIFY(!w.ratesAsked().isValid());
}

// "dernier taux" is a choice of its own: the ↺ button, or the field emptied.
void TestMainWindow::anEmptiedFieldMeansTheLatestRates() {
    HistoryRun history;
    TestEnvironment& t = history.t;
    MainWindow& w = history.w;
    typeDate(w, QStringLiteral("22/02/2024"));
    QCOMPARE(w.ratesAsked(), QDate(2024, 2, 22));
    QTest::keyClick(w.askedDateEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.askedDateEdit, Qt::Key_Delete);
    QTest::keyClick(w.askedDateEdit, Qt::Key_Return);
    QVERIFY(!w.ratesAsked().isValid());
    QVERIFY(!w.ratesPublished().isValid());
    QVERIFY(showsLatestRates(w));
    QCOMPARE(w.ratesDateLabel->text(), QStringLiteral("Taux de change du : 06/07/2026"));
    QVERIFY(t.dialogs->shown.isEmpty());
}

void TestMainWindow::keysOpenTheCalendar_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers();
}

void TestMainWindow::keysOpenTheCalendar() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    HistoryRun history;
    TestEnvironment& t = history.t;
    MainWindow& w = history.w;
    QVERIFY(!w.askedDateEdit->madeCalendar());
    w.askedDateEdit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.askedDateEdit->hasFocus());
    QTest::keyClick(w.askedDateEdit, Qt::Key(key), modifiers);
    QCalendarWidget* calendar = w.askedDateEdit->madeCalendar();
    QVERIFY(calendar);
    QTRY_VERIFY(calendar->isVisible());
    // On today while the latest rates serve.
    QCOMPARE(calendar->selectedDate(), t.now.date());
    // Its month and year say they can be clicked.
    for (const char* name : {"qt_calendar_monthbutton", "qt_calendar_yearbutton"}) {
        auto* button = calendar->findChild<QToolButton*>(QLatin1String(name));
        QVERIFY(button);
        QVERIFY2(!button->toolTip().isEmpty() && button->font().underline(), name);
    }
    // A day chosen with the keyboard: Enter in the calendar.
    calendar->setSelectedDate(QDate(2024, 1, 5));
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
    QTRY_COMPARE(w.ratesAsked(), QDate(2024, 1, 5));
    QVERIFY(!calendar->isVisible());
    QCOMPARE(w.askedDateEdit->text(), QStringLiteral("05/01/2024"));
    // Opened again on the date set.
    QTRY_VERIFY(w.askedDateEdit->hasFocus());
    QTest::keyClick(w.askedDateEdit, Qt::Key(key), modifiers);
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2024, 1, 5));
    QTest::keyClick(calendar, Qt::Key_Escape);
    QTRY_VERIFY(!calendar->isVisible());
}

void TestMainWindow::theRateDateHasAMnemonic() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    QCOMPARE(w.askedDateLabel->text(), QStringLiteral("&Taux du :"));
    QCOMPARE(w.askedDateLabel->buddy(), w.askedDateEdit);
    QCOMPARE(w.askedDateEdit->accessibleName(), QStringLiteral("Taux du :"));
    QVERIFY(w.euroNet->hasFocus());
    QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(w.askedDateEdit->hasFocus());
}

// Under English, every date of the window is written one way, the locale's
// (the date control, the labels, the messages, the copy), and dates are
// typed in its order.
void TestMainWindow::oneDateFormatUnderEnglish() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto french =
        qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); });
    {
        TestEnvironment t;
        Run run(t);
        storeGenuineHistory(run);
        MainWindow& w = *run.window;
        QCOMPARE(w.ratesDateLabel->text(), QStringLiteral("Taux de change du : 7/6/26"));
        typeDate(w, QStringLiteral("2/24/2024"));
        QCOMPARE(w.ratesAsked(), QDate(2024, 2, 24));
        QCOMPARE(w.askedDateEdit->text(), QStringLiteral("2/24/24"));
        QCOMPARE(w.ratesDateLabel->text(), QStringLiteral("taux BCE du 2/23/24 pour le 2/24/24"));
        QVERIFY2(w.rateLabel->accessibleName().endsWith(QStringLiteral("2/23/24")),
                 qPrintable(w.rateLabel->accessibleName()));
        w.ClipBoardPrepareValues(true);
        QCOMPARE(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')).at(1),
                 QStringLiteral("2/23/24\t1.0834"));
        // The day first is not the order of this locale.
        t.dialogs->clear();
        typeDate(w, QStringLiteral("24/02/2024"));
        QCOMPARE(w.ratesAsked(), QDate(2024, 2, 24));
        QCOMPARE(t.dialogs->shown.size(), 1);
        QVERIFY2(t.dialogs->shown.first().message.contains(QStringLiteral("10/31/20")),
                 qPrintable(t.dialogs->shown.first().message));
        // A refusal names the day as the window writes it.
        t.dialogs->clear();
        typeDate(w, QStringLiteral("7/7/2026"));
        QCOMPARE(t.dialogs->shown.size(), 1);
        QVERIFY2(t.dialogs->shown.first().message.startsWith(QStringLiteral("Le 7/7/26 ")),
                 qPrintable(t.dialogs->shown.first().message));
    }
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

// A currency chosen that the ECB did not publish on the day asked: another
// is shown, and the status line says which and why until it is back.
void TestMainWindow::aCurrencyMissingThatDayIsSaid() {
    HistoryRun history;
    Run& run = history.run;
    MainWindow& w = history.w;
    QSqlQuery query(run.app->database().db());
    QVERIFY(query.exec(QStringLiteral("INSERT INTO TauxBCE VALUES ('HRK', 7.5345)")));
    QVERIFY(w.currencyMenu().SortCurrencyList());
    w.currencyBox->setCurrentIndex(
        w.currencyBox->findData(QStringLiteral("HRK"), CurrencyMenu::kCodeRole));
    QCOMPARE(w.currencyMenu().selectedCode(), QStringLiteral("HRK"));
    const QString before = w.statusLabel->text();
    QStringList heard;
    connect(&w.announcer(), &Announcer::announced, this,
            [&](const QString& text) { heard.append(text); });

    typeDate(w, QStringLiteral("22/02/2024"));

    QCOMPARE(w.ratesPublished(), QDate(2024, 2, 22));
    QCOMPARE(w.currencyMenu().selectedCode(), QStringLiteral("USD"));
    const QString said = QStringLiteral(
        "La BCE ne publiait pas la devise HRK le 22/02/2024 : USD est affichée à sa place.");
    QVERIFY2(w.statusLabel->text().startsWith(said), qPrintable(w.statusLabel->text()));
    QVERIFY(!heard.isEmpty() && heard.last().contains(said));
    // Back to the latest rates: the currency chosen, and the line as it was.
    QTest::mouseClick(w.latestRatesButton, Qt::LeftButton);
    QCOMPARE(w.currencyMenu().selectedCode(), QStringLiteral("HRK"));
    QCOMPARE(w.statusLabel->text(), before);
    // Another currency chosen by hand on that day: nothing more to say.
    typeDate(w, QStringLiteral("22/02/2024"));
    QVERIFY(w.statusLabel->text().startsWith(said));
    w.currencyBox->setCurrentIndex(
        w.currencyBox->findData(QStringLiteral("JPY"), CurrencyMenu::kCodeRole));
    QCOMPARE(w.statusLabel->text(), before);
}

void TestMainWindow::aHistoryOnItsWayCanBeCancelled_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Escape, still in the date field") << "Escape in the field";
    QTest::newRow("the status line's button") << "button";
    QTest::newRow("closing the window") << "close";
}

// A history that does not come (a server that answers a byte now and then)
// can be cancelled; while it comes, the day asked stays in the control, even
// when the user goes to an amount.
void TestMainWindow::aHistoryOnItsWayCanBeCancelled() {
    QFETCH(QString, how);
    TestEnvironment t;
    FeedServer server(FeedServer::Tls::Trusted);
    useServer(t, server, 60000);
    t.env.historyTimeoutMs = 60000;
    Run run(t);
    MainWindow& w = *run.window;
    t.online = true;
    server.setResponse(response(QByteArray(), 200, FeedServer::Response::Mode::Drip));
    const QDate asked(2026, 5, 15);
    QStringList seen;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &w, [&] {
        if (server.requests().isEmpty() || !seen.isEmpty())
            return;
        seen.append(w.cancelHistoryButton->isVisible() ? "button shown" : "no button");
        if (how != u"Escape in the field") {
            QTest::mouseClick(w.euroNet, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        seen.append(w.askedDateEdit->date() == asked ? "day kept" : "day dropped");
        if (how == u"Escape in the field")
            QTest::keyClick(w.askedDateEdit, Qt::Key_Escape);
        else if (how == u"Escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (how == u"button")
            QTest::mouseClick(w.cancelHistoryButton, Qt::LeftButton);
        else
            w.close();
    });
    watch.start(100);
    QElapsedTimer clock;
    clock.start();
    typeDate(w, asked.toString(QStringLiteral("ddMMyyyy")));
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty() && !w.cancelHistoryButton->isVisible(), 30000);
    QVERIFY(clock.elapsed() < 30000);
    QCOMPARE(seen, (QStringList{"button shown", "day kept"}));
    QVERIFY(!RateHistory(run.app->database()).storedSpan().first.isValid());
    if (how == u"close") {
        QVERIFY(!w.isVisible());
        return;
    }
    // Cancelled: the latest rates stay, and the status line says so.
    QVERIFY(!w.ratesPublished().isValid());
    QVERIFY(w.askedDateEdit->text().isEmpty());
    QCOMPARE(w.askedDateEdit->placeholderText(), QStringLiteral("dernier taux"));
    QCOMPARE(w.statusLabel->text(), DatedRates::kCancelled());
    // Nothing to tell about the day (the opening's offline notice aside).
    for (const QString& message : t.dialogs->messages())
        QVERIFY2(!message.contains(QStringLiteral("15/05/2026")), qPrintable(message));
}

// The reload dialog dates the rates in use, and says why they were not
// renewed.
void TestMainWindow::reloadTellsTheDateOfTheRatesInUse() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    t.dialogs->clear();
    ToolBarItem* reload = nullptr;
    MainToolBar* toolBar = w.findChild<MainToolBar*>(QStringLiteral("mzToolbarClass1"));
    for (ToolBarItem* item : toolBar->items()) {
        if (item->objectName() == QLatin1String("DownLoad"))
            reload = item;
    }
    QVERIFY(reload);

    QTest::mouseClick(toolBar->buttonFor(reload), Qt::LeftButton);

    QTRY_COMPARE(t.dialogs->messages(),
                 (QStringList{QStringLiteral("Vous n'êtes pas connecté à Internet"),
                              QStringLiteral("Dernier taux en date du : 06/07/2026")}));
    QVERIFY2(t.dialogs->shown.last().explanation.startsWith(
                 QStringLiteral("Mise à jour impossible : pas de connexion à Internet — taux du "
                                "06/07/2026 conservés")),
             qPrintable(t.dialogs->shown.last().explanation));
}

// A first start offline without the shipped rates: nothing stops, the euro
// column computes, the currency column stays blank, the menu says why.
void TestMainWindow::aQuitWhileAHistoryIsStoredKeepsEveryPreference_data() {
    QTest::addColumn<bool>("windowClosed");
    // Ctrl+Q closes the windows, then the program ends; the program's end
    // alone (a quit asked from a dialog) must stop the store too.
    QTest::newRow("the window closed, then the program's end") << true;
    QTest::newRow("the program's end alone") << false;
}

// A quit while the whole history is being stored: the store ends before the
// program's end returns (rolled back, nothing of it kept), and the
// preferences are then written whole, without a message.
void TestMainWindow::aQuitWhileAHistoryIsStoredKeepsEveryPreference() {
    QFETCH(bool, windowClosed);
    TestEnvironment t;
    FeedServer server(FeedServer::Tls::Trusted);
    useServer(t, server, 60000);
    t.env.historyTimeoutMs = 60000;
    auto storedPrefs = [&t] {
        QMap<QString, QString> rows;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "reader");
        db.setDatabaseName(t.databasePath());
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT PName, PValues FROM VanteloPrefs"));
            while (query.next())
                rows.insert(query.value(0).toString(), query.value(1).toString());
            query.finish();
            db.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
        return rows;
    };
    { Run first(t); }
    const QMap<QString, QString> before = storedPrefs();
    QVERIFY(before.size() > 10);

    Run run(t);
    MainWindow& w = *run.window;
    t.online = true;
    // Every day since 1999, thirty currencies: stored in many slices.
    server.serve(syntheticHistory(RateHistory::firstDay(), t.now.date().addDays(-1),
                                  [](const QDate&) { return thirtyCurrencies(); }));
    bool quit = false;
    bool ended = false;
    bool busyAtEnd = true;
    bool storingAtEnd = true;
    connect(&w.datedRates(), &DatedRates::progress, &w, [&](const QString& text) {
        if (text != DatedRates::kStoring() || quit)
            return;
        quit = true;
        // Once the store is under way: the program quits, as Ctrl+Q does.
        QTimer::singleShot(0, &w, [&] {
            t.dialogs->clear();
            if (windowClosed)
                w.close();
            run.app->Event_Close();
            busyAtEnd = w.datedRates().isBusy();
            storingAtEnd = QSqlDatabase::contains(QStringLiteral("vantelo-history-store"));
            ended = true;
        });
    });
    typeDate(w, QStringLiteral("15032010"));
    QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
    // The store's thread had ended, its connection closed, when the
    // program's end returned.
    QVERIFY(!busyAtEnd);
    QVERIFY(!storingAtEnd);
    QCOMPARE(t.dialogs->messages(), QStringList());
    QVERIFY(!RateHistory(run.app->database()).storedSpan().first.isValid());
    const QMap<QString, QString> after = storedPrefs();
    for (auto row = before.cbegin(); row != before.cend(); ++row)
        QVERIFY2(after.contains(row.key()), qPrintable(row.key()));
}

void TestMainWindow::withoutAnyRateTheEuroColumnWorks() {
    TestEnvironment t;
    t.online = false;
    QTemporaryDir resources;
    QVERIFY(QFile::copy(t.env.resourcesFolder + QStringLiteral("/Noms_monnaies.txt"),
                        resources.filePath(QStringLiteral("Noms_monnaies.txt"))));
    t.env.resourcesFolder = resources.path();
    App app(t.env);
    QVERIFY(app.Event_Open());
    auto* w = static_cast<MainWindow*>(app.openMainWindow());
    QTRY_VERIFY(w->openingRatesLoaded());
    QVERIFY(t.quitRequests.isEmpty());
    // A first start says nothing of the database it prepares.
    QVERIFY(t.dialogs->messages().isEmpty());
    QVERIFY(w->isVisible());
    QVERIFY(!w->currencyBox->isEnabled());
    QVERIFY(w->statusLabel->text().startsWith(QStringLiteral("Aucun taux de change disponible")));

    QApplication::setActiveWindow(w);
    w->euroNet->setFocus();
    QTRY_VERIFY(w->euroNet->hasFocus());
    QTest::keyClicks(w->euroNet, QStringLiteral("100"));
    QCOMPARE(w->euroVat->text(), QStringLiteral("20,00"));
    QCOMPARE(w->euroTotal->text(), QStringLiteral("120,00"));
    QCOMPARE(w->currencyNet->text(), QString());
    QCOMPARE(w->currencyVat->text(), QString());
    QCOMPARE(w->currencyTotal->text(), QString());
    w->close();
    app.Event_Close();
}

void TestMainWindow::toolbarCommandsByTheirKeys_data() {
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QString>("clipboard"); // how the clipboard then starts
    QTest::addColumn<QString>("shown");     // the title of the window or dialog then shown
    const auto ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+Shift+C copies the values")
        << QKeyCombination(ctrl | Qt::ShiftModifier, Qt::Key_C) << "20,0 %\tUSD"
        << "";
    QTest::newRow("Ctrl+Alt+C copies headings and values")
        << QKeyCombination(ctrl | Qt::AltModifier, Qt::Key_C) << "Taux TVA : \t20,0 %"
        << "";
    QTest::newRow("F5 reloads the rates")
        << QKeyCombination(Qt::Key_F5) << "" << MainWindowTexts::kReloadTitle();
    QTest::newRow("Ctrl+T opens the VAT-rate editor") << QKeyCombination(ctrl, Qt::Key_T) << ""
                                                      << "Modification taux de TVA";
    QTest::newRow("F1 opens the help") << QKeyCombination(Qt::Key_F1) << ""
                                       << "HelpVantelo";
}

// The toolbar's commands from their menu items' keys, pressed while an
// amount field has the focus.
void TestMainWindow::toolbarCommandsByTheirKeys() {
    QFETCH(QKeyCombination, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    run.type(w.euroNet, QStringLiteral("100"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QString modalTitle;
    QTimer::singleShot(0, [&modalTitle] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modalTitle = modal->windowTitle();
            modal->close();
        }
    });
    QTest::keyClick(w.euroNet, keys.key(), keys.keyboardModifiers());
    // A reload tells its end once the rates have come.
    QTRY_VERIFY(!w.rateRefresh().isBusy());

    if (!clipboard.isEmpty())
        QVERIFY2(QGuiApplication::clipboard()->text().startsWith(clipboard),
                 qPrintable(QGuiApplication::clipboard()->text()));
    else
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    if (shown.isEmpty())
        return;
    QStringList titles{modalTitle};
    for (const DialogRequest& request : std::as_const(t.dialogs->shown))
        titles.append(request.title);
    if (QWidget* help = run.app->helpWindow())
        titles.append(help->windowTitle());
    QVERIFY2(titles.contains(shown), qPrintable(titles.join(QLatin1String(" | "))));
}

void TestMainWindow::everyPlaceTriggersTheOneCommand_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("toolbarItem");
    QTest::addColumn<int>("row"); // in the toolbar item's menu; -1 for the button
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("copy"); // 1 values only, 0 headings and values, -1 no copy
    const auto ctrl = Qt::ControlModifier;
    for (const char* locale : {"fr_FR", "en_US"}) {
        const QByteArray tag(locale);
        QTest::newRow(tag + " reload") << locale << "ReloadItem"
                                       << "DownLoad" << -1 << QKeyCombination(Qt::Key_F5) << -1;
        QTest::newRow(tag + " VAT rates")
            << locale << "VatRatesItem"
            << "Prefs" << -1 << QKeyCombination(ctrl, Qt::Key_T) << -1;
        QTest::newRow(tag + " help") << locale << "HelpItem"
                                     << "Help" << -1 << QKeyCombination(Qt::Key_F1) << -1;
        QTest::newRow(tag + " values only")
            << locale << "CopyValuesItem"
            << "ClipBoard" << 0 << QKeyCombination(ctrl | Qt::ShiftModifier, Qt::Key_C) << 1;
        QTest::newRow(tag + " headings and values")
            << locale << "CopyHeadingsItem"
            << "ClipBoard" << 1 << QKeyCombination(ctrl | Qt::AltModifier, Qt::Key_C) << 0;
    }
}

// Each command is one action, in both languages: the menu item is it, and
// the toolbar's button or drop-down row, the menu item and the key all
// trigger it and do the same thing.
void TestMainWindow::everyPlaceTriggersTheOneCommand() {
    QFETCH(QString, locale);
    QFETCH(QString, menuItem);
    QFETCH(QString, toolbarItem);
    QFETCH(int, row);
    QFETCH(QKeyCombination, keys);
    QFETCH(int, copy);
    const Language language(locale);
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    run.type(w.euroNet, QStringLiteral("100"));
    // The dialogs the commands open close again.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(20);

    QAction* command = run.app->menuBar().item(menuItem);
    QVERIFY(command);
    QCOMPARE(command->objectName(), menuItem);
    QVERIFY(run.app->commands().all().contains(command));
    // The menu item the window's menu bar shows is that very action.
    QMenu* holder = nullptr;
    for (QAction* menu : w.menuBar()->actions()) {
        if (menu->menu()->actions().contains(command)) {
            QVERIFY(!holder);
            holder = menu->menu();
        }
    }
    QVERIFY(holder);
    QSignalSpy triggered(command, &QAction::triggered);

    QString expected;
    if (copy >= 0) {
        w.ClipBoardPrepareValues(copy == 1);
        expected = QGuiApplication::clipboard()->text();
        QVERIFY(!expected.isEmpty());
    }
    const auto check = [&](const char* place, int count) {
        QTRY_COMPARE(triggered.size(), count);
        if (copy < 0)
            return;
        QVERIFY2(QGuiApplication::clipboard()->text() == expected, place);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    MainToolBar* toolBar = w.findChild<MainToolBar*>(QStringLiteral("mzToolbarClass1"));
    ToolBarItem* item = toolBar->ItemByName(toolbarItem);
    if (row < 0) {
        QTest::mouseClick(toolBar->buttonFor(item), Qt::LeftButton);
    } else {
        // The row as the user sees it, in the window's language.
        QAction* rowAction = item->menu()->actions().at(row);
        QCOMPARE(rowAction->text(),
                 row == 0 ? ToolBarItems::kValuesOnly() : ToolBarItems::kHeadingsAndValues());
        QTimer::singleShot(0, [rowAction, item] {
            rowAction->trigger();
            item->menu()->close();
        });
        QTest::mouseClick(toolBar->buttonFor(item), Qt::LeftButton);
    }
    check("toolbar", 1);
    if (QTest::currentTestFailed())
        return;
    // The menu opened and its item clicked.
    holder->popup(w.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(holder));
    QTest::mouseClick(holder, Qt::LeftButton, {}, holder->actionGeometry(command).center());
    check("menu item", 2);
    if (QTest::currentTestFailed())
        return;
    QApplication::setActiveWindow(&w);
    w.euroNet->setFocus();
    QTest::keyClick(w.euroNet, keys.key(), keys.keyboardModifiers());
    check("key", 3);
    if (QTest::currentTestFailed())
        return;
}

void TestMainWindow::copyShortcutsChangeNoField_data() {
    QTest::addColumn<int>("modifier");
    QTest::addColumn<bool>("modifiersFirst");
    QTest::addColumn<QString>("copied"); // how the copy starts
    QTest::newRow("Ctrl+Shift+C, modifiers let go first")
        << int(Qt::ShiftModifier) << true << "20,0 %\tUSD";
    QTest::newRow("Ctrl+Shift+C, C let go first")
        << int(Qt::ShiftModifier) << false << "20,0 %\tUSD";
    QTest::newRow("Ctrl+Alt+C, modifiers let go first")
        << int(Qt::AltModifier) << true << "Taux TVA : \t20,0 %";
    QTest::newRow("Ctrl+Alt+C, C let go first")
        << int(Qt::AltModifier) << false << "Taux TVA : \t20,0 %";
}

// A copy's key, however its keys are let go, copies and changes no field: the
// C let go alone after Control is no C typed into the amount.
void TestMainWindow::copyShortcutsChangeNoField() {
    QFETCH(int, modifier);
    QFETCH(bool, modifiersFirst);
    QFETCH(QString, copied);
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    run.type(w.euroNet, QStringLiteral("98765,43"));
    const QList<AmountField*> fields{w.euroNet,     w.euroVat,     w.euroTotal,
                                     w.currencyNet, w.currencyVat, w.currencyTotal};
    QStringList before;
    for (const AmountField* field : fields)
        before.append(field->text());
    QCOMPARE(before.first(), QStringLiteral("98765,43"));

    for (int round = 0; round < 2; ++round) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        strokeShortcut(w.euroNet, modifier == Qt::ShiftModifier ? Qt::Key_Shift : Qt::Key_Alt,
                       Qt::Key_C, modifiersFirst);
        QVERIFY2(QGuiApplication::clipboard()->text().startsWith(copied),
                 qPrintable(QGuiApplication::clipboard()->text()));
        QStringList after;
        for (const AmountField* field : fields)
            after.append(field->text());
        QCOMPARE(after, before);
    }
}

void TestMainWindow::editingKeysActOnTheField_data() {
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QKeyCombination>("keys"); // pressed after Ctrl+A
    QTest::addColumn<QString>("field");        // euroNet after the keys
    QTest::addColumn<QString>("tax");          // euroVat after the keys
    QTest::addColumn<QString>("clipboard");    // the clipboard after the keys
    const auto ctrl = Qt::ControlModifier;
    const auto shift = Qt::ShiftModifier;
    const QString thin(QChar(0x202F));
    QTest::newRow("Ctrl+C copies") << "before" << QKeyCombination(ctrl, Qt::Key_C) << "12345"
                                   << "2" + thin + "469,00"
                                   << "12345";
    QTest::newRow("Ctrl+Insert copies")
        << "before" << QKeyCombination(ctrl, Qt::Key_Insert) << "12345"
        << "2" + thin + "469,00"
        << "12345";
    QTest::newRow("Ctrl+X cuts") << "before" << QKeyCombination(ctrl, Qt::Key_X) << ""
                                 << ",00"
                                 << "12345";
    QTest::newRow("Ctrl+V pastes") << "250" << QKeyCombination(ctrl, Qt::Key_V) << "250"
                                   << "50,00"
                                   << "250";
    QTest::newRow("Shift+Insert pastes a grouped amount")
        << "1" + thin + "234,5" << QKeyCombination(shift, Qt::Key_Insert) << "1234,5"
        << "246,90"
        << "1" + thin + "234,5";
    QTest::newRow("a full stop pasted is the decimal separator")
        << "99.5" << QKeyCombination(ctrl, Qt::Key_V) << "99,5"
        << "19,90"
        << "99.5";
    QTest::newRow("no text but a number is pasted")
        << "douze" << QKeyCombination(ctrl, Qt::Key_V) << "12345"
        << "2" + thin + "469,00"
        << "douze";
}

// The standard editing keys act on the amount field as on any desktop, and
// what a cut or a paste leaves is computed like what the keys type.
void TestMainWindow::editingKeysActOnTheField() {
    QFETCH(QString, clipboardBefore);
    QFETCH(QKeyCombination, keys);
    QFETCH(QString, field);
    QFETCH(QString, tax);
    QFETCH(QString, clipboard);
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    run.type(w.euroNet, QStringLiteral("12345"));
    QGuiApplication::clipboard()->setText(clipboardBefore);
    QTest::keyClick(w.euroNet, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w.euroNet->selectedText(), QStringLiteral("12345"));
    QTest::keyClick(w.euroNet, keys.key(), keys.keyboardModifiers());
    QCOMPARE(w.euroNet->text(), field);
    QCOMPARE(w.euroVat->text(), tax);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

// Edit's items act on the amount field: a copy of a grouped figure carries
// no thin space, a paste computes the other figures.
void TestMainWindow::editMenuCopiesAndPastesAmounts() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    MainMenuBar& bar = run.app->menuBar();
    run.type(w.euroNet, QStringLiteral("98765,43"));
    // The total, grouped while it has no focus, selected by a double click.
    w.euroTotal->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(w.euroTotal->hasFocus());
    w.euroNet->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(w.euroNet->hasFocus());
    QVERIFY(w.euroTotal->text().contains(QChar(0x202F)));
    w.euroNet->selectAll();
    bar.updateEditMenu();
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditClear"})
        QVERIFY2(bar.item(QString::fromLatin1(name))->isEnabled(), name);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    bar.item(QStringLiteral("EditCopy"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("98765,43"));

    QGuiApplication::clipboard()->setText(QStringLiteral("100"));
    bar.item(QStringLiteral("EditPaste"))->trigger();
    QCOMPARE(w.euroNet->text(), QStringLiteral("100"));
    QCOMPARE(w.euroTotal->text(), QStringLiteral("120,00"));
}

// A date chosen before any amount was typed: the six fields stay empty, and
// so does the copy.
void TestMainWindow::aDateWithoutAmountsLeavesThemEmpty() {
    TestEnvironment t;
    Run run(t);
    storeGenuineHistory(run);
    MainWindow& w = *run.window;
    QTRY_VERIFY(w.euroNet->hasFocus());
    typeDate(w, QStringLiteral("25122023"));
    QCOMPARE(w.ratesAsked(), QDate(2023, 12, 25));
    for (const AmountField* field :
         {w.euroNet, w.euroVat, w.euroTotal, w.currencyNet, w.currencyVat, w.currencyTotal})
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName() + field->text()));
    w.ClipBoardPrepareValues(true);
    QCOMPARE(QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 2),
             QStringLiteral("\t\n\t\n\t\n"));
}

// Opening Edit from the keyboard gives the menu bar the focus: the commands
// still act on the amount field the user was in.
void TestMainWindow::editMenuOpenedByKeyboardActsOnTheField() {
    TestEnvironment t;
    Run run(t);
    MainMenuBar& bar = run.app->menuBar();
    run.type(run.window->euroNet, QStringLiteral("12"));
    run.window->menuBar()->setFocus(Qt::MenuBarFocusReason);
    QTRY_VERIFY(run.window->menuBar()->hasFocus());
    bar.updateEditMenu();
    QVERIFY(bar.item(QStringLiteral("EditSelectAll"))->isEnabled());
    bar.item(QStringLiteral("EditSelectAll"))->trigger();
    QCOMPARE(run.window->euroNet->selectedText(), QStringLiteral("12"));
}

// The window opens ready for an amount. Tab keeps going round the column's
// amounts; F6 and Shift+F6 go to the rate area and back to the amount last
// edited.
void TestMainWindow::keyboardStartsInTheAmountsAndF6LeavesTheirRing() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    QTRY_VERIFY(w.euroNet->hasFocus());
    w.currencyVat->setFocus();
    QTRY_VERIFY(w.currencyVat->hasFocus());
    QTest::keyClick(w.currencyVat, Qt::Key_F6);
    QTRY_VERIFY(w.vatRateMenu->hasFocus());
    QTest::keyClick(w.vatRateMenu, Qt::Key_F6, Qt::ShiftModifier);
    QTRY_VERIFY(w.currencyVat->hasFocus());
    QTest::keyClick(w.currencyVat, Qt::Key_Tab);
    QTRY_VERIFY(w.currencyTotal->hasFocus());
}

void TestMainWindow::closingStoresWhatTheNextStartRestores() {
    TestEnvironment t;
    {
        Run run(t);
        MainWindow& w = *run.window;
        w.move(70, 80);
        QTest::mouseClick(w.sortButton, Qt::LeftButton);
        QCOMPARE(w.sortButton->text(), QStringLiteral("Tri Noms"));
        const int sek = w.currencyBox->findText(QStringLiteral("Couronne suédoise - SEK"));
        QVERIFY(sek >= 0);
        w.currencyBox->setCurrentIndex(sek);
        w.vatRateMenu->setCurrentIndex(1);
        w.close();
    }
    t.dialogs->clear();
    Run again(t);
    MainWindow& w = *again.window;
    QCOMPARE(w.pos(), QPoint(70, 80));
    QCOMPARE(w.sortButton->text(), QStringLiteral("Tri Noms"));
    QCOMPARE(w.currencyBox->currentText(), QStringLiteral("Couronne suédoise - SEK"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("CurValueLbl"))->text(),
             QStringLiteral("Valeurs en : SEK"));
    QCOMPARE(w.vatRateMenu->currentText(), QStringLiteral("5,5 %"));
    // An offline run leaves the stored date as it was.
    QCOMPARE(again.app->prefs().GetPrefString(QStringLiteral("DateOfLastRateChange"), QString()),
             QStringLiteral("2026-07-06"));
}

void TestMainWindow::namesFollowTheCurrency_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("money"); // the currency as the fields' names say it
    QTest::addColumn<QString>("rate");
    QTest::newRow("opening currency") << "USD"
                                      << "dollars des États-Unis"
                                      << "1 € = 1,1415 USD";
    QTest::newRow("adjective in the plural") << "JPY"
                                             << "yens japonais"
                                             << "1 € = 185,3100 JPY";
    QTest::newRow("invariable word") << "GBP"
                                     << "livres sterling"
                                     << "1 € = 0,8554 GBP";
}

void TestMainWindow::namesFollowTheCurrency() {
    QFETCH(QString, code);
    QFETCH(QString, money);
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    w.currencyBox->setCurrentIndex(w.currencyBox->findData(code, CurrencyMenu::kCodeRole));
    QCOMPARE(w.currencyMenu().selectedCode(), code);

    const QList<std::pair<QWidget*, QString>> names{
        {w.euroNet, QStringLiteral("Montant hors taxe en euros")},
        {w.euroVat, QStringLiteral("TVA en euros")},
        {w.euroTotal, QStringLiteral("Total toutes taxes comprises en euros")},
        {w.currencyNet, QStringLiteral("Montant hors taxe en ") + money},
        {w.currencyVat, QStringLiteral("TVA en ") + money},
        {w.currencyTotal, QStringLiteral("Total toutes taxes comprises en ") + money},
        {w.rateLabel, QStringLiteral("Taux de change : ") + w.rateLabel->text() + QLatin1Char(' ') +
                          code + QStringLiteral(", du 06/07/2026")},
    };
    for (const auto& [control, name] : names)
        QCOMPARE(accessibleName(control), name);
    // The toolbar's buttons keep their captions as names and say what they do.
    MainToolBar* toolBar = w.findChild<MainToolBar*>(QStringLiteral("mzToolbarClass1"));
    for (ToolBarItem* item : toolBar->items()) {
        if (QToolButton* button = toolBar->buttonFor(item); button && !item->text().isEmpty())
            QVERIFY2(!button->accessibleDescription().isEmpty(), qPrintable(item->text()));
    }
}

void TestMainWindow::labelsTiedToTheirFields() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    const QList<std::pair<QLabel*, QWidget*>> ties{
        {w.findChild<QLabel*>(QStringLiteral("TauxTVALbl")), w.vatRateMenu},
        {w.findChild<QLabel*>(QStringLiteral("HTLbl")), w.euroNet},
        {w.findChild<QLabel*>(QStringLiteral("StaticText6")), w.euroVat},
        {w.findChild<QLabel*>(QStringLiteral("StaticText7")), w.euroTotal}};
    for (const auto& [label, field] : ties) {
        QCOMPARE(label->buddy(), field);
        // Read as the field's label by assistive technology.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
        QVERIFY(face);
        bool labelled = false;
        for (const auto& [other, relation] : face->relations(QAccessible::Label))
            labelled = labelled || other->object() == label;
        QVERIFY2(labelled, qPrintable(label->objectName()));
    }
    // A combo box is read by the row it shows; what it is for comes with it.
    QCOMPARE(w.vatRateMenu->accessibleName(), QStringLiteral("Taux de TVA"));
    QCOMPARE(w.currencyBox->accessibleName(), QStringLiteral("Devise"));
    QVERIFY(!w.currencyBox->accessibleDescription().isEmpty());
    // On the Linux desktop a combo box's name is its shown row: a screen
    // reader says what the menu is for from the label it is labelled by.
    QStringList menuLabels;
    for (QComboBox* menu : {w.vatRateMenu, w.currencyBox}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
        for (const auto& [other, relation] : face->relations(QAccessible::Label))
            menuLabels.append(other->text(QAccessible::Name));
    }
    QCOMPARE(menuLabels, (QStringList{QStringLiteral("Taux de TVA"), QStringLiteral("Devise")}));
}

enum class Happening { CopyValues, CopyHeadings, FailedRefresh, RatesUpdated };

void TestMainWindow::announcesWhatHappened_data() {
    QTest::addColumn<Happening>("happening");
    QTest::addColumn<QString>("announcement"); // a pattern
    QTest::newRow("values copied")
        << Happening::CopyValues << "^Valeurs copiées dans le presse-papiers$";
    QTest::newRow("headings copied")
        << Happening::CopyHeadings << "^Intitulés et valeurs copiés dans le presse-papiers$";
    QTest::newRow("failed refresh") << Happening::FailedRefresh
                                    << "^Mise à jour impossible : pas de connexion à Internet — "
                                       "taux du 06/07/2026 conservés$";
    QTest::newRow("rates updated")
        << Happening::RatesUpdated
        << "^Taux de change mis à jour\\. Taux de change : 1 € = 1,\\d{4} USD, du 06/07/2026$";
}

void TestMainWindow::announcesWhatHappened() {
    QFETCH(Happening, happening);
    QFETCH(QString, announcement);
    GenuineFeed feed;
    Run run(feed.test);
    MainWindow& w = *run.window;
    feed.test.online = happening == Happening::RatesUpdated;
    // (The accessibility event itself is read over the bus end to end: no
    // bridge is active on the offscreen platform.)
    QStringList heard;
    connect(&w.announcer(), &Announcer::announced, this, [&] {
        heard.append(w.findChild<QLabel*>(QStringLiteral("AnnouncementLbl"))->accessibleName());
    });
    // Told each time, the same words twice included.
    for (int time = 0; time < 2; ++time) {
        switch (happening) {
        case Happening::CopyValues:
            w.ClipBoardPrepareValues(true);
            break;
        case Happening::CopyHeadings:
            w.ClipBoardPrepareValues(false);
            break;
        case Happening::FailedRefresh:
        case Happening::RatesUpdated:
            w.loadRates();
            QTRY_VERIFY(!w.rateRefresh().isBusy());
            break;
        }
    }
    QCOMPARE(heard.size(), 2);
    for (const QString& words : std::as_const(heard))
        QVERIFY2(QRegularExpression(announcement).match(words).hasMatch(), qPrintable(words));
}

void TestMainWindow::dateColoursReadOnTheirBackground_data() {
    QTest::addColumn<QColor>("colour");
    QTest::newRow("up to date") << RatesDateView::kGreen;
    QTest::newRow("out of date") << RatesDateView::kRed;
}

void TestMainWindow::dateColoursReadOnTheirBackground() {
    QFETCH(QColor, colour);
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    // The date is written on the currency group's shaded rectangle, itself on
    // the window.
    const QImage rectangle = grabbed(w.findChild<ShadedRectangle*>(QStringLiteral("Rectangle1")));
    const QList<QColor> backgrounds{
        w.palette().color(QPalette::Window),
        rectangle.pixelColor(rectangle.width() / 2, rectangle.height() / 2)};
    for (const QColor& background : backgrounds) {
        const double ratio = AccessibleTexts::contrastRatio(colour, background);
        QVERIFY2(
            ratio >= AccessibleTexts::kMinimumTextContrast,
            qPrintable(
                QStringLiteral("%1 on %2: %3").arg(colour.name(), background.name()).arg(ratio)));
    }
}

void TestMainWindow::textsReadUnderEveryPalette_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << Legibility::lightPalette();
    QTest::newRow("dark") << Legibility::darkPalette();
}

// The desktop's palette is the program's from its start; the groups and the
// footer keep their own light grey, the rest of the window follows the palette.
void TestMainWindow::textsReadUnderEveryPalette() {
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    // A stale date is written in red.
    t.now = QDateTime(QDate(2026, 7, 20), QTime(16, 0), QTimeZone::utc());
    w.rateRefresh().showRatesDate();

    const QList<Legibility::TextOnScreen> texts = Legibility::textsOf(&w);
    QStringList measured;
    for (const Legibility::TextOnScreen& seen : texts)
        measured.append(seen.control);
    for (const char* name : {"TauxTVALbl", "RateDateLbl", "RateLbl", "DateLbl", "€ValueLbl",
                             "HTLbl", "StaticText4", "CurrencyPupMnu", "TVARatePupMnu"})
        QVERIFY2(measured.contains(QString::fromUtf8(name)), name);
    QVERIFY2(Legibility::unreadable(texts).isEmpty(), qPrintable(Legibility::unreadable(texts)));

    VatRatesDialog editor(w.vatRateMenu, run.app->prefs(), *t.dialogs, &w);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QList<Legibility::TextOnScreen> editorTexts = Legibility::textsOf(&editor);
    QVERIFY(editorTexts.size() >= 5);
    QVERIFY2(Legibility::unreadable(editorTexts).isEmpty(),
             qPrintable(Legibility::unreadable(editorTexts)));
}

// The labels of a window whose text, in the label's own font, is wider than
// the label (or, wrapped, taller), with the text's size and the label's.
QStringList textsCut(QWidget* window) {
    QStringList cut;
    const auto labels = window->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->text().isEmpty() || !label->isVisibleTo(window))
            continue;
        const QFontMetrics metrics(label->font());
        const QRect place = label->contentsRect();
        const QSize needed =
            label->wordWrap() ? metrics
                                    .boundingRect(place, int(label->alignment()) | Qt::TextWordWrap,
                                                  label->text())
                                    .size()
                              : QSize(metrics.horizontalAdvance(label->text()), metrics.height());
        if (needed.width() > place.width() ||
            (label->wordWrap() && needed.height() > place.height()))
            cut.append(QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
                           .arg(label->objectName(), label->text())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(place.width())
                           .arg(place.height()));
    }
    return cut;
}

void TestMainWindow::noTextCutAtItsEdge_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("beforeTax");
    QTest::newRow("French") << "fr_FR"
                            << "H.T.";
    QTest::newRow("English") << "en_US"
                             << "Excl. VAT";
}

void TestMainWindow::noTextCutAtItsEdge() {
    QFETCH(QString, locale);
    QFETCH(QString, beforeTax);
    const Language language(locale);
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("HTLbl"))->text(), beforeTax);
    // The longest line the status can show: no rate at all.
    const QString status =
        Texts::get("RateRefresh.kNoRates",
                   "Aucun taux de change disponible : les montants en devise seront calculés "
                   "après la première connexion à Internet");
    // A stale date, said in words, in the date label.
    t.now = QDateTime(QDate(2026, 7, 20), QTime(16, 0), QTimeZone::utc());
    w.rateRefresh().showRatesDate();
    // Twice over, longer than the window in every language.
    const QString longStatus = status + QStringLiteral(" — ") + status;
    const int width = w.width();
    w.statusLabel->setText(longStatus);
    QTRY_VERIFY(w.statusLabel->height() > 0);
    QApplication::processEvents();
    w.grab();
    QStringList cut = textsCut(&w);
    // The longest status is cut short, the window keeps its width, and the
    // whole text is in the tooltip and for a screen reader.
    QCOMPARE(w.width(), width);
    QVERIFY2(w.statusLabel->text().endsWith(u'…'), qPrintable(w.statusLabel->text()));
    QCOMPARE(w.statusLabel->toolTip(), longStatus);
    QCOMPARE(accessibleName(w.statusLabel), longStatus);

    VatRatesDialog editor(w.vatRateMenu, run.app->prefs(), *t.dialogs, &w);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.grab();
    cut += textsCut(&editor);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
