// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppContext.h"
#include "EditCommands.h"
#include "MainToolbar.h"
#include "RateRefresh.h"

#include <QMainWindow>

#include <memory>

class AmountCalculator;
class BottomMainWin;
class CurrencyMenu;
class DatedRates;
class CalendarDateEdit;
class QTimer;
class QToolButton;
class PictureCanvas;
class QComboBox;
class QLabel;
class QPushButton;
class ShadedRectangle;
class TabedEditField;
class XmlReaderClass;
class mzToolbarClass;
class mzToolItem;

// The calculator window. It lays out the controls, hands them to the logic
// that drives them (the amount calculator, the currency menu, the rate
// refresh), routes the toolbar's commands, and stores its state when it
// closes.
class MainWindow : public QMainWindow, public EditCommandTarget {
    Q_OBJECT
public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's open handler: title, stored position, then the rates and
    // the stored currency once the window is on the screen.
    void Event_Open();
    // True once the opening's rates have been loaded (or their loading has
    // failed and been told).
    bool openingRatesLoaded() const { return mOpeningRatesLoaded; }

    void Event_EnableMenuItems(EditMenuState& state) override;
    bool handleEditCommand(EditCommand command) override;

    // Reloads the rates into the currency menu.
    void LoadBCERate();
    // Puts the figures on the clipboard, with or without headings.
    void ClipBoardPrepareValues(bool valuesOnly);
    // A command of the toolbar, from the toolbar or from the menus.
    void runCommand(MainToolbar::Command command);
    // The toolbar's commands.
    void mzToolbarClass1_Action(mzToolItem* item);
    void mzToolbarClass1_DropDownMenuAction(mzToolItem* item, const QString& row);

    qint64 PosFocus() const;

    // The date whose rates are used: the latest when invalid. A day that
    // cannot be served is refused with a message and the choice stays as it
    // was; true when the day's rates are now in use.
    bool setRatesDate(const QDate& day);
    // The publication whose rates are in use, for a date chosen (invalid
    // while the latest rates are used), and the day they are used for.
    const QDate& ratesPublished() const { return mRatesPublished; }
    const QDate& ratesAsked() const { return mRatesAsked; }

    static QString kLayoutTitle();
    static QString kReloadTitle();
    static QString kReloadMessage();
    static QString kReloadExplanation();
    static QString kSortTooltip();
    static QString kRateDate();       // "&Taux du :"
    static QString kLatestRates();    // "dernier taux"
    static QString kLatestRatesTip(); // the tooltip of the button that comes back to them
    static QString kDatedRates();     // "taux BCE du %1 pour le %2"
    static QString kCancelHistory();  // "Annuler"
    // The captions of the labels: the VAT group, the euro column, the rows.
    static QString kTauxTVA();
    static QString kValeursEnEuros();
    static QString kHT();
    static QString kTVA();
    static QString kTotal();

    // The controls, by the names the window gives them.
    ShadedRectangle* Rectangle1 = nullptr;
    ShadedRectangle* Rectangle2 = nullptr;
    QComboBox* TVARatePupMnu = nullptr;
    QLabel* TauxTVALbl = nullptr;
    QPushButton* SortBvBtn = nullptr;
    QComboBox* CurrencyPupMnu = nullptr;
    QLabel* DateLbl = nullptr;
    // The date whose rates are used (an invoice's date), beside DateLbl.
    QLabel* RateDateLbl = nullptr;
    CalendarDateEdit* RateDateEdit = nullptr;
    QToolButton* LatestRateBtn = nullptr;
    QLabel* StatusLbl = nullptr;
    // In the status line while a history downloads: stops it (or Escape).
    QToolButton* CancelHistoryBtn = nullptr;
    QLabel* RateLbl = nullptr;
    QLabel* EuroValueLbl = nullptr; // "€ValueLbl"
    QLabel* CurValueLbl = nullptr;
    PictureCanvas* ConvertCanvas = nullptr;
    TabedEditField* EuroValue = nullptr;
    TabedEditField* EuroTVA = nullptr;
    TabedEditField* EuroTotal = nullptr;
    QLabel* HTLbl = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText7 = nullptr;
    // Draws nothing: its name labels the currency menu for assistive technology.
    QLabel* CurrencyLbl = nullptr;
    // Draws nothing: its name carries the announcements (rates, copies).
    QLabel* AnnouncementLbl = nullptr;
    TabedEditField* CurrencyValue = nullptr;
    TabedEditField* CurrencyTVA = nullptr;
    TabedEditField* CurrencyTotal = nullptr;
    mzToolbarClass* mzToolbarClass1 = nullptr;
    BottomMainWin* BottomMainWindow = nullptr;

    XmlReaderClass& Parser() { return *mParser; }
    AmountCalculator& calculator() { return *mCalculator; }
    CurrencyMenu& currencyMenu() { return *mCurrencyMenu; }
    RateRefresh& rateRefresh() { return *mRefresh; }
    QWidget* content() const { return mContent; }

Q_SIGNALS:
    // Something told to assistive technology (also AnnouncementLbl's new name).
    void announced(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    // Tells assistive technology, through AnnouncementLbl's name.
    void announce(const QString& text);
    void announceRefresh(RateRefresh::Outcome outcome);
    // DateLbl for a date chosen: which publication serves which day.
    void showDatedRates();
    // The status line: a currency chosen that the day chosen lacks, and the
    // state of the refresh.
    void showStatus();
    // The control shows the date in use again.
    void showRatesAsked();
    // A moment after rates were downloaded or read, once their objects are
    // gone too: the freed memory and the database's cached pages handed back.
    void releaseMemorySoon();

    AppContext& mContext;
    QWidget* mContent = nullptr;
    std::unique_ptr<XmlReaderClass> mParser;
    std::unique_ptr<AmountCalculator> mCalculator;
    std::unique_ptr<CurrencyMenu> mCurrencyMenu;
    std::unique_ptr<RateRefresh> mRefresh;
    std::unique_ptr<DatedRates> mDatedRates;
    QDate mRatesAsked;
    QDate mRatesPublished;
    bool mClosed = false;
    bool mOpeningRatesLoaded = false;
    QTimer* mReleaseMemory = nullptr;
};
