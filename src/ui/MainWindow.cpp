// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "AccessibleTexts.h"
#include "AmountCalculator.h"
#include "AmountField.h"
#include "Announcer.h"
#include "CalendarDateEdit.h"
#include "ClipboardExport.h"
#include "Commands.h"
#include "CurrencyMenu.h"
#include "CurrencyMenuView.h"
#include "Database.h"
#include "DateText.h"
#include "DatedRates.h"
#include "DesignWidgets.h"
#include "DockIcon.h"
#include "JournalCommands.h"
#include "MainToolBar.h"
#include "MainWindowFooter.h"
#include "MainWindowTexts.h"
#include "MemoryRelease.h"
#include "PreferencesStore.h"
#include "ProgramFont.h"
#include "RateChartOpener.h"
#include "RateRefresh.h"
#include "RatesDateView.h"
#include "RatesInUse.h"
#include "ShadedRectangle.h"
#include "Texts.h"
#include "ToolBarItems.h"
#include "VatRateList.h"
#include "VatRatesDialog.h"
#include "WidgetLook.h"
#include "WidgetPrefs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

constexpr int kContentWidth = 600;
constexpr int kContentHeight = 320;
constexpr int kOpeningRatesFallbackMs = 1000;
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place,
              const QFont& font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    widget->setGeometry(place);
    widget->setFont(font);
    widget->setAlignment(alignment);
    return widget;
}

AmountField* amountField(QWidget* parent, const QString& name, const QRect& place) {
    auto* field = new AmountField(parent);
    field->setObjectName(name);
    field->setGeometry(place);
    field->setFont(programFont(24, true));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A figure of twelve integer digits or more is shown whole, smaller.
    field->setShrinkToFit(true);
    return field;
}

QComboBox* popupMenu(QWidget* parent, const QString& name, const QRect& place) {
    auto* menu = new QComboBox(parent);
    menu->setObjectName(name);
    menu->setGeometry(place);
    menu->setFont(programFont(12));
    // Reached with Tab, but a click does not take the focus away from the
    // amount field being edited.
    menu->setFocusPolicy(Qt::TabFocus);
    return menu;
}

} // namespace

QString MainWindow::kRateDate() {
    return Texts::get("MainWindow.kRateDate", "&Taux du :");
}
QString MainWindow::kLatestRates() {
    return Texts::get("MainWindow.kLatestRates", "dernier taux");
}
QString MainWindow::kLatestRatesTip() {
    return Texts::get("MainWindow.kLatestRatesTip", "Revenir au dernier taux publié par la BCE");
}
QString MainWindow::kCancelHistory() {
    return Texts::get("MainWindow.kCancelHistory", "Annuler");
}

MainWindow::MainWindow(AppContext& context, Commands& commands, QWidget* parent)
    : QMainWindow(parent), mContext(context), mCommands(commands) {
    setWindowTitle(MainWindowTexts::kLayoutTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    layOut();
    openControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::layOut() {
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("MainWindowContent"));
    mContent->setFixedSize(kContentWidth, kContentHeight);
    setCentralWidget(mContent);
    // The window is exactly as large as its menu bar, toolbar and content.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Pictures& pictures = *mContext.pictures;

    // The VAT-rate group.
    vatRatePanel = new ShadedRectangle(mContent);
    vatRatePanel->setObjectName(QStringLiteral("Rectangle2"));
    vatRatePanel->setGeometry(23, 14, 100, 65);
    vatRateLabel = label(mContent, QStringLiteral("TauxTVALbl"), MainWindowTexts::kTauxTVA(),
                         QRect(32, 19, 85, 20), programFont(12), Qt::AlignCenter);
    vatRateLabel->setWordWrap(true);
    WidgetLook::selectableByMouseOnDemand(vatRateLabel);
    vatRateMenu = popupMenu(mContent, QStringLiteral("TVARatePupMnu"), QRect(35, 46, 75, 20));
    vatRateLabel->setBuddy(vatRateMenu);

    // The currency group.
    currencyPanel = new ShadedRectangle(mContent);
    currencyPanel->setObjectName(QStringLiteral("Rectangle1"));
    currencyPanel->setGeometry(135, 14, 445, 65);
    sortButton = new QPushButton(CurrencyMenu::kSortEcb(), mContent);
    sortButton->setObjectName(QStringLiteral("SortBvBtn"));
    sortButton->setGeometry(480, 46, 87, 22);
    sortButton->setFont(programFont(12));
    sortButton->setIcon(QIcon(pictures.Tri()));
    sortButton->setIconSize(QSize(16, 16));
    sortButton->setToolTip(MainWindowTexts::kSortTooltip());
    sortButton->setFocusPolicy(Qt::TabFocus);
    currencyBox = popupMenu(mContent, QStringLiteral("CurrencyPupMnu"), QRect(264, 46, 200, 20));
    ratesDateLabel = label(mContent, QStringLiteral("DateLbl"), RateRefresh::kBCEDate(),
                           QRect(333, 14, 244, 31), programFont(12));
    // Two lines where one is too short beside the date control: a stale date
    // said in words, the publication used for a date chosen.
    ratesDateLabel->setWordWrap(true);
    // The date whose rates count (an invoice's): empty for the latest rates,
    // "dernier taux" written in grey there.
    askedDateLabel =
        label(mContent, QStringLiteral("RateDateLbl"), kRateDate(), QRect(140, 19, 62, 20),
              programFont(11), Qt::AlignRight | Qt::AlignVCenter);
    askedDateEdit = new CalendarDateEdit(mContent);
    askedDateEdit->setObjectName(QStringLiteral("RateDateEdit"));
    askedDateEdit->setGeometry(205, 18, 106, 22);
    askedDateEdit->setFont(programFont(11));
    // Dates read and written, and the calendar's months and days, in the
    // window's language.
    askedDateEdit->setLocale(Texts::dateLocale(QLocale()));
    askedDateEdit->setPlaceholderText(kLatestRates());
    askedDateEdit->setFocusPolicy(Qt::StrongFocus);
    askedDateLabel->setBuddy(askedDateEdit);
    askedDateEdit->setAccessibleName(QString(kRateDate()).remove(QLatin1Char('&')));
    latestRatesButton = new QToolButton(mContent);
    latestRatesButton->setObjectName(QStringLiteral("LatestRateBtn"));
    latestRatesButton->setGeometry(312, 19, 20, 20);
    latestRatesButton->setText(QStringLiteral("↺"));
    latestRatesButton->setToolTip(kLatestRatesTip());
    latestRatesButton->setAccessibleName(kLatestRatesTip());
    latestRatesButton->setFocusPolicy(Qt::TabFocus);
    rateLabel = label(mContent, QStringLiteral("RateLbl"), CurrencyMenu::kEuroRate(),
                      QRect(140, 47, 115, 20), programFont(12), Qt::AlignRight | Qt::AlignVCenter);
    // The groups' labels are written on the rectangles' own light grey, not on
    // the window: a dark palette's light text would not read there.
    WidgetLook::keepReadableOn(vatRateLabel, vatRatePanel->fill());
    for (QLabel* onCurrencyGroup : {askedDateLabel, ratesDateLabel, rateLabel})
        WidgetLook::keepReadableOn(onCurrencyGroup, currencyPanel->fill());

    // Column headings and the direction indicator between them.
    euroColumnLabel =
        label(mContent, QStringLiteral("€ValueLbl"), MainWindowTexts::kValeursEnEuros(),
              QRect(80, 87, 120, 20), programFont(16, false, true), Qt::AlignCenter);
    currencyColumnLabel =
        label(mContent, QStringLiteral("CurValueLbl"), CurrencyMenu::kValeursEn(),
              QRect(379, 87, 161, 20), programFont(16, false, true), Qt::AlignCenter);
    conversionPicture = new PictureCanvas(mContent);
    conversionPicture->setObjectName(QStringLiteral("ConvertCanvas"));
    conversionPicture->setGeometry(286, 84, 32, 32);
    // The column being computed from the focused one.
    conversionPicture->picture = [this, &pictures] {
        return PosFocus() < 3 ? pictures.CurrencyIcon() : pictures.EuroIcon();
    };

    // The amounts: euros on the left, the currency on the right.
    euroNet = amountField(mContent, QStringLiteral("EuroValue"), QRect(23, 115, 240, 42));
    euroVat = amountField(mContent, QStringLiteral("EuroTVA"), QRect(23, 167, 240, 42));
    euroTotal = amountField(mContent, QStringLiteral("EuroTotal"), QRect(23, 219, 240, 42));
    // The row headings take the whole gap between the columns, beside their
    // fields: a translation longer than "H.T." goes on two lines there.
    netLabel = label(mContent, QStringLiteral("HTLbl"), MainWindowTexts::kHT(),
                     QRect(265, 115, 73, 42), programFont(18, true), Qt::AlignCenter);
    vatLabel = label(mContent, QStringLiteral("StaticText6"), MainWindowTexts::kTVA(),
                     QRect(265, 167, 73, 42), programFont(18, true), Qt::AlignCenter);
    totalLabel = label(mContent, QStringLiteral("StaticText7"), MainWindowTexts::kTotal(),
                       QRect(265, 219, 73, 42), programFont(18, true), Qt::AlignCenter);
    for (QLabel* heading : {netLabel, vatLabel, totalLabel})
        heading->setWordWrap(true);
    currencyNet = amountField(mContent, QStringLiteral("CurrencyValue"), QRect(340, 115, 240, 42));
    currencyVat = amountField(mContent, QStringLiteral("CurrencyTVA"), QRect(340, 169, 240, 42));
    currencyTotal =
        amountField(mContent, QStringLiteral("CurrencyTotal"), QRect(340, 219, 240, 42));

    // The row headings stand for the euro column's fields.
    netLabel->setBuddy(euroNet);
    vatLabel->setBuddy(euroVat);
    totalLabel->setBuddy(euroTotal);
    // No text is cut at its label's edge: one too long for its place (a
    // translation, a date said in words) is written smaller.
    for (QLabel* text : {vatRateLabel, askedDateLabel, ratesDateLabel, rateLabel, euroColumnLabel,
                         currencyColumnLabel, netLabel, vatLabel, totalLabel})
        WidgetLook::shrinkTextToFit(text);
    // Where assistive technology hears what happened (rates, copies); it
    // draws nothing.
    // A combo box is read by its shown row: what the currency menu is for is
    // said by its label, which draws nothing (the rate stands beside it).
    currencyLabel = new QLabel(mContent);
    currencyLabel->setObjectName(QStringLiteral("CurrencyLbl"));
    currencyLabel->setGeometry(264, 45, 1, 1);
    currencyLabel->setBuddy(currencyBox);
    mAnnouncer = new Announcer(mContent);

    footer = new MainWindowFooter(mContext, mContent);
    footer->setGeometry(0, 270, 600, 50);

    // Keyboard order: the currency group, the VAT group, then the amounts,
    // euros first; typing starts in euroNet (open).
    setTabOrder(askedDateEdit, latestRatesButton);
    setTabOrder(latestRatesButton, sortButton);
    setTabOrder(sortButton, currencyBox);
    setTabOrder(currencyBox, vatRateMenu);
    setTabOrder(vatRateMenu, euroNet);
    setTabOrder(euroNet, euroVat);
    setTabOrder(euroVat, euroTotal);
    setTabOrder(euroTotal, currencyNet);
    setTabOrder(currencyNet, currencyVat);
    setTabOrder(currencyVat, currencyTotal);

    // The state of the rates in a line of its own: why the last refresh
    // failed, or that one is under way.
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("StatusLbl"));
    statusLabel->setFont(programFont(11));
    // A long reason is cut with "…" rather than at the window's edge, and
    // shown whole in its tooltip.
    WidgetLook::elideToFit(statusLabel);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(statusLabel, 1);
    cancelHistoryButton = new QToolButton(this);
    cancelHistoryButton->setObjectName(QStringLiteral("CancelHistoryBtn"));
    cancelHistoryButton->setText(kCancelHistory());
    cancelHistoryButton->setFont(programFont(11));
    cancelHistoryButton->hide();
    statusBar()->addPermanentWidget(cancelHistoryButton);
    // F6 (or Shift+F6) leaves the amount fields' ring for the rate area, and
    // comes back to the amount last edited.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                &MainWindow::switchFocusArea);

    toolBar = new MainToolBar(this);
    toolBar->setObjectName(QStringLiteral("mzToolbarClass1"));
    addToolBar(Qt::TopToolBarArea, toolBar);

    // The logic behind the controls.
    mRatesInUse = std::make_unique<RatesInUse>();
    mCalculator = std::make_unique<AmountCalculator>(AmountCalculator::Controls{
        euroNet, euroVat, euroTotal, currencyNet, currencyVat, currencyTotal, vatRateMenu,
        mRatesInUse.get(), mContext.env->beep});
    mCurrencyMenuView = std::make_unique<CurrencyMenuView>(
        CurrencyMenuView::Controls{currencyBox, sortButton, rateLabel, currencyColumnLabel});
    mCurrencyMenu = std::make_unique<CurrencyMenu>(
        *mContext.db, *mContext.prefs, *mCurrencyMenuView, mRatesInUse.get(),
        [this] { mCalculator->recomputeAfterRateChange(); });
    mCurrencyMenuView->bind(*mCurrencyMenu);
    AppContext* context = &mContext;
    mRefresh = std::make_unique<RateRefresh>(*mContext.env, *mContext.db, *mContext.prefs,
                                             *mCurrencyMenu, this, [context](bool current) {
                                                 DockIcon::show(context->pIcon,
                                                                RatesDateView::colourOf(current));
                                             });

    mRatesDateView = std::make_unique<RatesDateView>(ratesDateLabel, *mRatesInUse, askedDateLabel);
    connect(mRefresh.get(), &RateRefresh::statusChanged, mRatesDateView.get(),
            &RatesDateView::setStatus);
    mDatedRates = std::make_unique<DatedRates>(*mContext.env, *mContext.db);
    mMemoryRelease = new MemoryRelease(*mContext.db, this);
    // The rate's history: it fetches what it lacks as a date choice does, and
    // a day chosen on it is entered in the date control as if typed.
    mRateChart = std::make_unique<RateChartOpener>(
        *mContext.env, *mContext.db, *mContext.prefs, *mRatesInUse,
        RateChartModel::Hooks{
            [this] { return mContext.env->now(); },
            [this](const QDate& day, std::function<void(const QString&)> done) {
                if (mDatedRates->isBusy()) {
                    done(DatedRates::kCancelled());
                    return;
                }
                // Its answer ends the chart's fetch, not a date choice.
                mChartFetchDone = done;
                const DatedRates::Answer answer = mDatedRates->choose(day);
                if (answer.pending)
                    return;
                mChartFetchDone = nullptr;
                done(chartFetchOutcome(answer));
            },
            [this](const QDate& day) { Q_EMIT askedDateEdit->dateEntered(day); }});

    connect(mRefresh.get(), &RateRefresh::statusChanged, this, &MainWindow::showStatus);
    connect(mDatedRates.get(), &DatedRates::progress, this, [this](const QString& text) {
        if (text.isEmpty())
            showStatus();
        else
            statusLabel->setText(text);
    });
    // While a history comes: the button in the status line, and Escape.
    auto* cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancelKey->setEnabled(false);
    connect(cancelKey, &QShortcut::activated, mDatedRates.get(), &DatedRates::cancel);
    connect(cancelHistoryButton, &QToolButton::clicked, mDatedRates.get(), &DatedRates::cancel);
    connect(mDatedRates.get(), &DatedRates::busyChanged, this, [this, cancelKey](bool busy) {
        cancelHistoryButton->setVisible(busy);
        cancelKey->setEnabled(busy);
        // The field shows the day on its way, no longer as typed: Escape then
        // reaches the cancel.
        if (busy)
            showRatesAsked();
    });
    // The calendar opens on the current month while the latest rates serve.
    askedDateEdit->setToday([this] { return mContext.env->now().date(); });
    connect(askedDateEdit, &CalendarDateEdit::dateEntered, this, &MainWindow::setRatesDate);
    connect(askedDateEdit, &CalendarDateEdit::notADate, this, [this](const QString& typed) {
        mContext.env->dialogs->notice(DateText::notADate(typed), this);
    });
    connect(latestRatesButton, &QToolButton::clicked, this, [this] { setRatesDate(QDate()); });
    connect(mDatedRates.get(), &DatedRates::answered, this,
            [this](const DatedRates::Answer& answer) {
                if (mChartFetchDone) {
                    const auto done = std::exchange(mChartFetchDone, {});
                    showRatesAsked();
                    done(chartFetchOutcome(answer));
                } else {
                    const auto then = std::exchange(mWhenRatesUsed, {});
                    if (useRatesAnswer(answer) && then)
                        then();
                }
                // A command's day waited for this history to stop.
                if (auto next = std::exchange(mNextChoice, std::nullopt); next && !mClosed) {
                    if (chooseRatesDate(next->day, next->then) == DatedRates::Choice::Answered &&
                        next->then)
                        next->then();
                }
            });
    // After the currency menu has rewritten its labels.
    connect(currencyBox, &QComboBox::currentIndexChanged, this, &MainWindow::updateAccessibleNames);
    connect(currencyBox, &QComboBox::currentIndexChanged, this, &MainWindow::showStatus);
    connect(mRefresh.get(), &RateRefresh::refreshFinished, this, &MainWindow::announceRefresh);
    connect(mRefresh.get(), &RateRefresh::refreshFinished, this, &MainWindow::releaseMemorySoon);
    connect(mRefresh.get(), &RateRefresh::refreshFinished, this, &MainWindow::tellReloaded);
    connect(mCalculator.get(), &AmountCalculator::PosFocusChanged, conversionPicture,
            qOverload<>(&QWidget::update));
    connect(mCommands.reloadRates(), &QAction::triggered, this, &MainWindow::reloadRates);
    connect(mCommands.editVatRates(), &QAction::triggered, this, &MainWindow::editVatRates);
    connect(mCommands.showRateChart(), &QAction::triggered, this, [this] {
        if (!mRateChart->open())
            mContext.env->dialogs->notice(RateChartOpener::kNoModule(), this);
    });
    connect(mCommands.copyValuesOnly(), &QAction::triggered, this,
            [this] { ClipBoardPrepareValues(true); });
    connect(mCommands.copyHeadingsAndValues(), &QAction::triggered, this,
            [this] { ClipBoardPrepareValues(false); });
    mJournal = std::make_unique<JournalCommands>(
        *mContext.env, *mContext.db, *mContext.prefs,
        JournalCommands::Controls{
            this,
            mRatesInUse.get(),
            vatRateMenu,
            currencyBox,
            {euroNet, euroVat, euroTotal, currencyNet, currencyVat, currencyTotal},
            mCalculator.get(),
            [this](const QDate& day, std::function<void()> then) {
                return chooseRatesDate(day, std::move(then));
            }});
    connect(mCommands.recordConversion(), &QAction::triggered, mJournal.get(),
            &JournalCommands::record);
    connect(mCommands.showJournal(), &QAction::triggered, mJournal.get(),
            &JournalCommands::showJournal);
    connect(mCommands.writeJustificatif(), &QAction::triggered, mJournal.get(),
            &JournalCommands::writeJustificatif);
}

void MainWindow::openControls() {
    // Each control's own open handler, before the window's.
    ToolBarItems::AddItems(*toolBar, *mContext.pictures, mCommands);
    VatRateList::TVARatePupMnu_Open(vatRateMenu, *mContext.prefs);
    mCurrencyMenu->SortBvBtn_Open();
    mCalculator->openFields();
    mCalculator->routeEvents();

    vatRateMenu->setAccessibleName(AccessibleTexts::vatMenuName());
    vatRateMenu->setAccessibleDescription(AccessibleTexts::vatMenuDescription());
    currencyBox->setAccessibleName(AccessibleTexts::currencyMenuName());
    currencyLabel->setAccessibleName(AccessibleTexts::currencyMenuName());
    currencyBox->setAccessibleDescription(AccessibleTexts::currencyMenuDescription());
    sortButton->setAccessibleDescription(AccessibleTexts::sortButtonDescription());
    const std::pair<const char*, QString> toolDescriptions[] = {
        {"DownLoad", AccessibleTexts::reloadDescription()},
        {"Prefs", AccessibleTexts::vatRatesDescription()},
        {"ClipBoard", AccessibleTexts::clipboardDescription()},
        {"RateChart", RateChartOpener::kButtonDescription()},
        {"Help", AccessibleTexts::helpDescription()},
    };
    for (const auto& [name, description] : toolDescriptions) {
        if (QToolButton* button = toolBar->buttonFor(toolBar->ItemByName(QLatin1String(name))))
            button->setAccessibleDescription(description);
    }
    updateAccessibleNames();
}

QString MainWindow::rateDay() const {
    return DateText::write(mRatesInUse->published());
}

QDate MainWindow::ratesAsked() const {
    return mRatesInUse->asked();
}

QDate MainWindow::ratesPublished() const {
    return mRatesInUse->asked().isValid() ? mRatesInUse->published() : QDate();
}

bool MainWindow::setRatesDate(const QDate& day) {
    // The user's own choice: a command waiting for a day's rates is dropped.
    mWhenRatesUsed = nullptr;
    mNextChoice.reset();
    if (day != mRatesInUse->asked() && mDatedRates->isBusy()) {
        showRatesAsked(); // asked again while a history comes: the day asked stays
        return false;
    }
    return chooseWhileIdle(day) == DatedRates::Choice::Answered;
}

DatedRates::Choice MainWindow::chooseRatesDate(const QDate& day, std::function<void()> then) {
    // The newest choice replaces whatever waited.
    mWhenRatesUsed = nullptr;
    mNextChoice.reset();
    if (mDatedRates->isBusy()) {
        if (day.isValid() && day == mDatedRates->asking() && !mChartFetchDone) {
            mWhenRatesUsed = std::move(then);
            return DatedRates::Choice::Pending;
        }
        // Another day's history is coming (or the rate's history's own):
        // stopped, and this day chosen once it has (see the answered signal).
        mNextChoice = NextChoice{day, std::move(then)};
        mDatedRates->cancel();
        return DatedRates::Choice::Pending;
    }
    const DatedRates::Choice choice = chooseWhileIdle(day);
    if (choice == DatedRates::Choice::Pending)
        mWhenRatesUsed = std::move(then);
    return choice;
}

DatedRates::Choice MainWindow::chooseWhileIdle(const QDate& day) {
    if (day == mRatesInUse->asked()) {
        showRatesAsked();
        return DatedRates::Choice::Answered;
    }
    const DatedRates::Answer answer = mDatedRates->choose(day);
    if (answer.pending) {
        showRatesAsked(); // the day asked, until its history has come (useRatesAnswer)
        return DatedRates::Choice::Pending;
    }
    return useRatesAnswer(answer) ? DatedRates::Choice::Answered : DatedRates::Choice::Refused;
}

bool MainWindow::useRatesAnswer(const DatedRates::Answer& answer) {
    releaseMemorySoon();
    if (mClosed)
        return false; // quit while a history was coming
    const QDate day = answer.asked;
    if (day.isValid() && !answer.published.isValid()) {
        // Refused or cancelled: as it was.
        showRatesAsked();
        if (!answer.refusal.isEmpty())
            mContext.env->dialogs->notice(answer.refusal, this);
        return false;
    }
    if (day.isValid())
        mRatesInUse->setDate(day, answer.published, true);
    else
        mRefresh->useLatestRates();
    showRatesAsked();
    if (!answer.notice.isEmpty())
        mContext.env->dialogs->notice(answer.notice, this);
    mCurrencyMenu->setRatesDay(answer.published);
    updateAccessibleNames();
    showStatus();
    // Heard too: the rates in use have changed, and a currency replaced.
    const QString missing = mCurrencyMenu->missingCode();
    announce(missing.isEmpty()
                 ? ratesDateLabel->text()
                 : ratesDateLabel->text() + QStringLiteral(". ") + statusLabel->text());
    return true;
}

QString MainWindow::chartFetchOutcome(const DatedRates::Answer& answer) {
    if (answer.published.isValid())
        return QString();
    return answer.refusal.isEmpty() ? DatedRates::kCancelled() : answer.refusal;
}

void MainWindow::showRatesAsked() {
    // While its history comes, the day asked (not a day the rate's history
    // fetches for itself).
    const QDate asked =
        mDatedRates->isBusy() && !mChartFetchDone ? mDatedRates->asking() : mRatesInUse->asked();
    const QSignalBlocker blocker(askedDateEdit);
    askedDateEdit->setDate(asked);
}

void MainWindow::showStatus() {
    QStringList lines;
    if (const QString missing = mCurrencyMenu->missingCode(); !missing.isEmpty())
        lines.append(CurrencyMenu::kCurrencyMissing().arg(
            missing, DateText::write(mRatesInUse->published()), mCurrencyMenu->selectedCode()));
    if (!mRefresh->statusText().isEmpty())
        lines.append(mRefresh->statusText());
    statusLabel->setText(lines.join(QStringLiteral(" — ")));
}

void MainWindow::updateAccessibleNames() {
    using AccessibleTexts::AmountRow;
    const QString code = mCurrencyMenu->selectedCode();
    const QString name = AccessibleTexts::currencyNameOfRow(currencyBox->currentText(), code);
    const std::pair<AmountField*, AmountRow> euros[] = {
        {euroNet, AmountRow::BeforeTax}, {euroVat, AmountRow::Vat}, {euroTotal, AmountRow::Total}};
    const std::pair<AmountField*, AmountRow> currency[] = {{currencyNet, AmountRow::BeforeTax},
                                                           {currencyVat, AmountRow::Vat},
                                                           {currencyTotal, AmountRow::Total}};
    for (const auto& [field, row] : euros)
        field->setAccessibleName(AccessibleTexts::amountFieldName(row));
    for (const auto& [field, row] : currency)
        field->setAccessibleName(AccessibleTexts::amountFieldName(row, code, name));
    rateLabel->setAccessibleName(AccessibleTexts::rateLabelName(
        code.isEmpty() ? QString() : rateLabel->text(), code, rateDay()));
}

void MainWindow::announce(const QString& text) {
    mAnnouncer->announce(text);
}

void MainWindow::announceRefresh(RateRefresh::Outcome outcome) {
    updateAccessibleNames();
    // Why, in the words of the status line, when it has them.
    mAnnouncer->announceRefresh(outcome, rateLabel->accessibleName(), mRefresh->statusText(),
                                ratesDateLabel->text());
}

qint64 MainWindow::PosFocus() const {
    return mCalculator ? mCalculator->PosFocus() : 0;
}

void MainWindow::open() {
    setWindowTitle(mContext.msAppName);
    // Before any place is stored, the window opens in the middle of the screen.
    WidgetPrefs::centre(this);
    // The stored rates serve from the first paint; the refresh replaces them
    // in place when a newer feed comes.
    mRefresh->showStoredRates();
    mCurrencyMenu->CurrencyPupMnu_ApplyStoredIndex();
    WidgetPrefs::GetPrefWindow(*mContext.prefs, windowTitle(), this);
    // Typing starts in the euro amount excluding tax, its caret showing.
    euroNet->setFocus(Qt::OtherFocusReason);

    // The rates wait until the window is drawn: the connectivity check
    // starts a process and the first download loads and sets up the TLS
    // library, together longer than drawing the window. The window is drawn
    // as soon as it is exposed; the refresh comes next, from the event loop.
    // A window that is not exposed within a second (another workspace, no
    // compositor yet) does not hold the rates back longer than that.
    if (!isVisible() || !windowHandle()) {
        loadOpeningRates();
        return;
    }
    windowHandle()->installEventFilter(this);
    QTimer::singleShot(kOpeningRatesFallbackMs, this, &MainWindow::loadOpeningRates);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Watching only the window's own handle, and only until the opening's rates.
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        // The expose is handled (the window drawn) before the posted call runs.
        QTimer::singleShot(0, this, &MainWindow::loadOpeningRates);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::loadOpeningRates() {
    if (mOpeningRatesLoaded)
        return;
    if (QWindow* handle = windowHandle())
        handle->removeEventFilter(this);
    mOpeningRatesLoaded = true;
    // A window closed before its rates came has cancelled the refresh. What
    // building the window freed goes back with the refresh's (see
    // releaseMemorySoon).
    loadRates();
}

bool MainWindow::openingRatesLoaded() const {
    return mOpeningRatesLoaded && !mRefresh->isBusy();
}

void MainWindow::releaseMemorySoon() {
    mMemoryRelease->soon();
}

void MainWindow::loadRates() {
    mRefresh->LoadBCERate();
}

void MainWindow::ClipBoardPrepareValues(bool valuesOnly) {
    ClipSnapshot snapshot;
    if (vatRateMenu->currentIndex() >= 0)
        snapshot.vatRate = vatRateMenu->currentData().toDouble();
    if (currencyBox->currentIndex() >= 0) {
        snapshot.currencyRow = currencyBox->currentText();
        snapshot.currencyRate = mRatesInUse->rate();
    }
    snapshot.rateDate = mRatesInUse->published();
    snapshot.euroValue = euroNet->text();
    snapshot.euroTVA = euroVat->text();
    snapshot.euroTotal = euroTotal->text();
    snapshot.currencyValue = currencyNet->text();
    snapshot.currencyTVA = currencyVat->text();
    snapshot.currencyTotal = currencyTotal->text();
    ClipboardExport::copy(snapshot, valuesOnly);
    announce(AccessibleTexts::copied(valuesOnly));
}

void MainWindow::reloadRates() {
    if (mRefresh->isBusy())
        return; // the refresh under way will tell
    mReloadAsked = true;
    loadRates();
}

void MainWindow::tellReloaded() {
    if (!std::exchange(mReloadAsked, false) || mClosed)
        return; // not asked for, or quit while the rates were coming
    // The date of the rates in use, and why they are not newer.
    const QString failure = mRefresh->statusText();
    mRefresh->InfoDialog(MainWindowTexts::kReloadTitle(),
                         MainWindowTexts::kReloadMessage() + mRefresh->ratesDateText(),
                         failure.isEmpty() ? MainWindowTexts::kReloadExplanation()
                                           : failure + QStringLiteral("\n\n") +
                                                 MainWindowTexts::kReloadExplanation(),
                         true);
}

void MainWindow::editVatRates() {
    ::editVatRates(this, vatRateMenu, *mContext.prefs, *mContext.env->dialogs, mContext.env->beep);
}

void MainWindow::switchFocusArea() {
    const QList<AmountField*> amounts{euroNet,     euroVat,     euroTotal,
                                      currencyNet, currencyVat, currencyTotal};
    QWidget* focus = QApplication::focusWidget();
    if (std::find(amounts.begin(), amounts.end(), focus) != amounts.end()) {
        vatRateMenu->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Back to the amount last edited.
    amounts.value(static_cast<int>(PosFocus()), euroNet)->setFocus(Qt::OtherFocusReason);
}

void MainWindow::Event_EnableMenuItems(EditMenuState& state) {
    state[EditCommand::Undo] = false;
    state[EditCommand::Cut] = false;
    state[EditCommand::Copy] = false;
    state[EditCommand::Paste] = false;
    state[EditCommand::Clear] = false;
}

bool MainWindow::handleEditCommand(EditCommand command) {
    return command == EditCommand::SelectAll;
}

void MainWindow::stopWork() {
    mRefresh->cancel();
    mDatedRates->stop();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!mClosed) {
        mClosed = true;
        stopWork();
        WidgetPrefs::SetPrefWindow(*mContext.prefs, windowTitle(), this);
        VatRateList::TVARatePupMnu_Close(vatRateMenu, *mContext.prefs);
        mCurrencyMenu->CurrencyPupMnu_Close();
        mCurrencyMenu->SortBvBtn_Close();
        // The program ends with this window: the others (the help window)
        // close with it and store their own places.
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window != this && window->isVisible())
                window->close();
        }
    }
    QMainWindow::closeEvent(event);
}
