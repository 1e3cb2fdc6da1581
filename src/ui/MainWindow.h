// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppContext.h"
#include "DatedRates.h"
#include "EditCommands.h"
#include "RateRefresh.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class AmountCalculator;
class Announcer;
class MemoryRelease;
class Commands;
class MainWindowFooter;
class CurrencyMenu;
class CurrencyMenuView;
class DatedRates;
class RateChartOpener;
class CalendarDateEdit;
class QToolButton;
class PictureCanvas;
class QComboBox;
class QLabel;
class RatesDateView;
class RatesInUse;
class QPushButton;
class ShadedRectangle;
class AmountField;
class MainToolBar;
class ToolBarItem;
class JournalCommands;

// The calculator window. It lays out the controls, hands them to the logic
// that drives them (the amount calculator, the currency menu, the rate
// refresh), does the program's commands that concern it (reload the rates,
// edit the VAT rates, the copies), and stores its state when it closes.
class MainWindow : public QMainWindow, public EditCommandTarget {
    Q_OBJECT
public:
    MainWindow(AppContext& context, Commands& commands, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's open handler: title, stored position, then the rates and
    // the stored currency once the window is on the screen.
    void open();
    // True once the opening's rates have been loaded (or their loading has
    // failed and been told).
    bool openingRatesLoaded() const;

    void Event_EnableMenuItems(EditMenuState& state) override;
    bool handleEditCommand(EditCommand command) override;

    // Starts reloading the rates into the currency menu (see
    // RateRefresh::LoadBCERate).
    void loadRates();
    // Puts the figures on the clipboard, with or without headings.
    void ClipBoardPrepareValues(bool valuesOnly);

    qint64 PosFocus() const;

    // The date whose rates are used: the latest when invalid. A day that
    // cannot be served is refused with a message and the choice stays as it
    // was; true when the day's rates are now in use (false while the day's
    // history is coming: useRatesAnswer ends the choice).
    bool setRatesDate(const QDate& day);
    // The same choice made by a command that goes on once the day's rates
    // are in use: Answered when they are now, Refused when the day was
    // refused (told), Pending while its history comes. Pending, `then` runs
    // once the day's rates are in use; never when they are refused or
    // cancelled, nor once another day has been chosen. While a history comes
    // for another day, that history is cancelled and this day chosen next.
    DatedRates::Choice chooseRatesDate(const QDate& day, std::function<void()> then);
    // Uses the answer to the date asked (at once, or once its history has
    // come): the rates of its day, or, refused, those in use as they were.
    bool useRatesAnswer(const DatedRates::Answer& answer);
    // What the rate's history is told of the history it asked for: "" when
    // it came, else why not.
    static QString chartFetchOutcome(const DatedRates::Answer& answer);
    // The publication whose rates are in use, for a date chosen (invalid
    // while the latest rates are used), and the day they are used for.
    QDate ratesPublished() const;
    QDate ratesAsked() const;
    // The rates every figure, label and copy uses.
    const RatesInUse& ratesInUse() const { return *mRatesInUse; }

    static QString kRateDate();       // "&Taux du :"
    static QString kLatestRates();    // "dernier taux"
    static QString kLatestRatesTip(); // the tooltip of the button that comes back to them
    static QString kCancelHistory();  // "Annuler"

    // The controls other units and the tests work with, by the names the
    // window gives them; the others are found by their object names.
    QComboBox* vatRateMenu = nullptr;
    QPushButton* sortButton = nullptr;
    QComboBox* currencyBox = nullptr;
    QLabel* ratesDateLabel = nullptr;
    // The date whose rates are used (an invoice's date), beside ratesDateLabel.
    QLabel* askedDateLabel = nullptr;
    CalendarDateEdit* askedDateEdit = nullptr;
    QToolButton* latestRatesButton = nullptr;
    QLabel* statusLabel = nullptr;
    // In the status line while a history downloads: stops it (or Escape).
    QToolButton* cancelHistoryButton = nullptr;
    QLabel* rateLabel = nullptr;
    AmountField* euroNet = nullptr;
    AmountField* euroVat = nullptr;
    AmountField* euroTotal = nullptr;
    AmountField* currencyNet = nullptr;
    AmountField* currencyVat = nullptr;
    AmountField* currencyTotal = nullptr;

    AmountCalculator& calculator() { return *mCalculator; }
    // Recording, the journal window, the justificatif.
    JournalCommands& journal() { return *mJournal; }
    CurrencyMenu& currencyMenu() { return *mCurrencyMenu; }
    RateRefresh& rateRefresh() { return *mRefresh; }
    DatedRates& datedRates() { return *mDatedRates; }
    // Ends the work under way beside the window: the refresh's download,
    // and the history's download, reading and store, waited for until its
    // transaction is rolled back. Done when the window closes and again at
    // the program's end, before the preferences are written.
    void stopWork();
    // The rate-history window's opener (Ctrl+H).
    RateChartOpener& rateChart() { return *mRateChart; }
    QWidget* content() const { return mContent; }
    // What the window tells assistive technology.
    Announcer& announcer() { return *mAnnouncer; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The reload command: reloads the rates, then (tellReloaded) tells their
    // date and why they are not newer.
    void reloadRates();
    void tellReloaded();
    // The VAT-rate editor's command.
    void editVatRates();
    void layOut();
    void openControls();
    void loadOpeningRates();
    // F6: from the amounts to the rate area and back, out of the amount
    // fields' own Tab ring.
    void switchFocusArea();
    // The names assistive technology reads for the amounts and the rate,
    // which follow the selected currency and the rates' date.
    void updateAccessibleNames();
    QString rateDay() const;
    // Tells assistive technology (see Announcer).
    void announce(const QString& text);
    void announceRefresh(RateRefresh::Outcome outcome);
    // The status line: a currency chosen that the day chosen lacks, and the
    // state of the refresh.
    void showStatus();
    // The choice of a day while no history comes (see chooseRatesDate).
    DatedRates::Choice chooseWhileIdle(const QDate& day);
    // The control shows the date in use again.
    void showRatesAsked();
    // A moment after rates were downloaded or read (see MemoryRelease).
    void releaseMemorySoon();

    AppContext& mContext;
    Commands& mCommands;
    QWidget* mContent = nullptr;
    // Declared before the objects that read it, which it outlives.
    std::unique_ptr<RatesInUse> mRatesInUse;
    std::unique_ptr<AmountCalculator> mCalculator;
    // Shows the currency menu in its controls; outlives the menu.
    std::unique_ptr<CurrencyMenuView> mCurrencyMenuView;
    std::unique_ptr<CurrencyMenu> mCurrencyMenu;
    std::unique_ptr<RateRefresh> mRefresh;
    std::unique_ptr<DatedRates> mDatedRates;
    std::unique_ptr<RateChartOpener> mRateChart;
    // The rate's history's fetch under way, told its end by DatedRates.
    std::function<void(const QString&)> mChartFetchDone;
    // What waits for the day whose history is coming (chooseRatesDate), and
    // the day to choose once the history cancelled for it has stopped.
    std::function<void()> mWhenRatesUsed;
    struct NextChoice {
        QDate day;
        std::function<void()> then;
    };
    std::optional<NextChoice> mNextChoice;
    // Writes ratesDateLabel.
    std::unique_ptr<RatesDateView> mRatesDateView;
    std::unique_ptr<JournalCommands> mJournal;
    bool mClosed = false;
    // The refresh under way was asked for by the reload command.
    bool mReloadAsked = false;
    bool mOpeningRatesLoaded = false;
    MemoryRelease* mMemoryRelease = nullptr;
    Announcer* mAnnouncer = nullptr;

    // The controls only the window itself works with.
    ShadedRectangle* currencyPanel = nullptr;
    ShadedRectangle* vatRatePanel = nullptr;
    QLabel* vatRateLabel = nullptr;
    QLabel* euroColumnLabel = nullptr; // "€ValueLbl"
    QLabel* currencyColumnLabel = nullptr;
    PictureCanvas* conversionPicture = nullptr;
    QLabel* netLabel = nullptr;
    QLabel* vatLabel = nullptr;
    QLabel* totalLabel = nullptr;
    // Draws nothing: its name labels the currency menu for assistive technology.
    QLabel* currencyLabel = nullptr;
    MainToolBar* toolBar = nullptr;
    MainWindowFooter* footer = nullptr;
};
