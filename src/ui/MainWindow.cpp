// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "AccessibleTexts.h"
#include "AmountCalculator.h"
#include "BottomMainWin.h"
#include "CalendarDateEdit.h"
#include "ClipboardBCE.h"
#include "CurrencyMenu.h"
#include "DBTools.h"
#include "DateText.h"
#include "DatedRates.h"
#include "DesignWidgets.h"
#include "DockIcon.h"
#include "KestEasyPrefs.h"
#include "MainToolbar.h"
#include "RateRefresh.h"
#include "ShadedRectangle.h"
#include "TVAPrefWindow.h"
#include "TabedEditField.h"
#include "Texts.h"
#include "VatRateList.h"
#include "VerdanaFont.h"
#include "WidgetLook.h"
#include "XmlReaderClass.h"
#include "mzToolbarClass.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kContentWidth = 600;
constexpr int kContentHeight = 320;
constexpr int kOpeningRatesFallbackMs = 1000;
constexpr int kReleaseAfterRefreshMs = 100;

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place,
              const QFont& font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    widget->setGeometry(place);
    widget->setFont(font);
    widget->setAlignment(alignment);
    return widget;
}

TabedEditField* amountField(QWidget* parent, const QString& name, const QRect& place) {
    auto* field = new TabedEditField(parent);
    field->setObjectName(name);
    field->setGeometry(place);
    field->setFont(verdanaFont(24, true));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A figure of twelve integer digits or more is shown whole, smaller.
    field->setShrinkToFit(true);
    return field;
}

QComboBox* popupMenu(QWidget* parent, const QString& name, const QRect& place) {
    auto* menu = new QComboBox(parent);
    menu->setObjectName(name);
    menu->setGeometry(place);
    menu->setFont(verdanaFont(12));
    // Reached with Tab, but a click does not take the focus away from the
    // amount field being edited.
    menu->setFocusPolicy(Qt::TabFocus);
    return menu;
}

} // namespace

QString MainWindow::kLayoutTitle() {
    return Texts::get("MainWindow.kLayoutTitle", "Fenêtre principale");
}
QString MainWindow::kReloadTitle() {
    return Texts::get("MainWindow.kReloadTitle", "Chargement du dernier taux de change BCE");
}
QString MainWindow::kReloadMessage() {
    return Texts::get("MainWindow.kReloadMessage", "Dernier taux en date du : ");
}
QString MainWindow::kReloadExplanation() {
    return Texts::get("MainWindow.kReloadExplanation",
                      "Les taux de change BCE sont renouvelés du lundi au vendredi entre 14h30 et "
                      "15h30 heure locale");
}
QString MainWindow::kTauxTVA() {
    return Texts::get("MainWindow.kTauxTVA", "Taux de TVA");
}
QString MainWindow::kValeursEnEuros() {
    return Texts::get("MainWindow.kValeursEnEuros", "Valeurs en €");
}
QString MainWindow::kHT() {
    return Texts::get("MainWindow.kHT", "H.T.");
}
QString MainWindow::kTVA() {
    return Texts::get("MainWindow.kTVA", "T.V.A");
}
QString MainWindow::kTotal() {
    return Texts::get("MainWindow.kTotal", "Total");
}
QString MainWindow::kSortTooltip() {
    return Texts::get("MainWindow.kSortTooltip",
                      "Tri des monnaies dans l'ordre BCE ou par nom complet");
}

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
QString MainWindow::kDatedRates() {
    return Texts::get("MainWindow.kDatedRates", "taux BCE du %1 pour le %2");
}

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), mContext(context) {
    setWindowTitle(kLayoutTitle());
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
    Rectangle2 = new ShadedRectangle(mContent);
    Rectangle2->setObjectName(QStringLiteral("Rectangle2"));
    Rectangle2->setGeometry(23, 14, 100, 65);
    TauxTVALbl = label(mContent, QStringLiteral("TauxTVALbl"), kTauxTVA(), QRect(32, 19, 85, 20),
                       verdanaFont(12), Qt::AlignCenter);
    TauxTVALbl->setWordWrap(true);
    WidgetLook::selectableByMouseOnDemand(TauxTVALbl);
    TVARatePupMnu = popupMenu(mContent, QStringLiteral("TVARatePupMnu"), QRect(35, 46, 75, 20));
    TauxTVALbl->setBuddy(TVARatePupMnu);

    // The currency group.
    Rectangle1 = new ShadedRectangle(mContent);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(135, 14, 445, 65);
    SortBvBtn = new QPushButton(CurrencyMenu::kSortEcb(), mContent);
    SortBvBtn->setObjectName(QStringLiteral("SortBvBtn"));
    SortBvBtn->setGeometry(480, 46, 87, 22);
    SortBvBtn->setFont(verdanaFont(12));
    SortBvBtn->setIcon(QIcon(pictures.Tri()));
    SortBvBtn->setIconSize(QSize(16, 16));
    SortBvBtn->setToolTip(kSortTooltip());
    SortBvBtn->setFocusPolicy(Qt::TabFocus);
    CurrencyPupMnu = popupMenu(mContent, QStringLiteral("CurrencyPupMnu"), QRect(264, 46, 200, 20));
    DateLbl = label(mContent, QStringLiteral("DateLbl"), RateRefresh::kBCEDate(),
                    QRect(333, 14, 244, 31), verdanaFont(12));
    // Two lines where one is too short beside the date control: a stale date
    // said in words, the publication used for a date chosen.
    DateLbl->setWordWrap(true);
    // The date whose rates count (an invoice's): empty for the latest rates,
    // "dernier taux" written in grey there.
    RateDateLbl = label(mContent, QStringLiteral("RateDateLbl"), kRateDate(),
                        QRect(140, 19, 62, 20), verdanaFont(11), Qt::AlignRight | Qt::AlignVCenter);
    RateDateEdit = new CalendarDateEdit(mContent);
    RateDateEdit->setObjectName(QStringLiteral("RateDateEdit"));
    RateDateEdit->setGeometry(205, 18, 106, 22);
    RateDateEdit->setFont(verdanaFont(11));
    // Dates read and written, and the calendar's months and days, in the
    // window's language.
    RateDateEdit->setLocale(Texts::dateLocale(QLocale()));
    RateDateEdit->setPlaceholderText(kLatestRates());
    RateDateEdit->setFocusPolicy(Qt::StrongFocus);
    RateDateLbl->setBuddy(RateDateEdit);
    RateDateEdit->setAccessibleName(QString(kRateDate()).remove(QLatin1Char('&')));
    LatestRateBtn = new QToolButton(mContent);
    LatestRateBtn->setObjectName(QStringLiteral("LatestRateBtn"));
    LatestRateBtn->setGeometry(312, 19, 20, 20);
    LatestRateBtn->setText(QStringLiteral("↺"));
    LatestRateBtn->setToolTip(kLatestRatesTip());
    LatestRateBtn->setAccessibleName(kLatestRatesTip());
    LatestRateBtn->setFocusPolicy(Qt::TabFocus);
    RateLbl = label(mContent, QStringLiteral("RateLbl"), CurrencyMenu::kEuroRate(),
                    QRect(140, 47, 115, 20), verdanaFont(12), Qt::AlignRight | Qt::AlignVCenter);
    // The groups' labels are written on the rectangles' own light grey, not on
    // the window: a dark palette's light text would not read there.
    WidgetLook::keepReadableOn(TauxTVALbl, Rectangle2->fill());
    for (QLabel* onCurrencyGroup : {RateDateLbl, DateLbl, RateLbl})
        WidgetLook::keepReadableOn(onCurrencyGroup, Rectangle1->fill());

    // Column headings and the direction indicator between them.
    EuroValueLbl = label(mContent, QStringLiteral("€ValueLbl"), kValeursEnEuros(),
                         QRect(80, 87, 120, 20), verdanaFont(16, false, true), Qt::AlignCenter);
    CurValueLbl = label(mContent, QStringLiteral("CurValueLbl"), CurrencyMenu::kValeursEn(),
                        QRect(379, 87, 161, 20), verdanaFont(16, false, true), Qt::AlignCenter);
    ConvertCanvas = new PictureCanvas(mContent);
    ConvertCanvas->setObjectName(QStringLiteral("ConvertCanvas"));
    ConvertCanvas->setGeometry(286, 84, 32, 32);
    // The column being computed from the focused one.
    ConvertCanvas->picture = [this, &pictures] {
        return PosFocus() < 3 ? pictures.CurrencyIcon() : pictures.EuroIcon();
    };

    // The amounts: euros on the left, the currency on the right.
    EuroValue = amountField(mContent, QStringLiteral("EuroValue"), QRect(23, 115, 240, 42));
    EuroTVA = amountField(mContent, QStringLiteral("EuroTVA"), QRect(23, 167, 240, 42));
    EuroTotal = amountField(mContent, QStringLiteral("EuroTotal"), QRect(23, 219, 240, 42));
    // The row headings take the whole gap between the columns, beside their
    // fields: a translation longer than "H.T." goes on two lines there.
    HTLbl = label(mContent, QStringLiteral("HTLbl"), kHT(), QRect(265, 115, 73, 42),
                  verdanaFont(18, true), Qt::AlignCenter);
    StaticText6 = label(mContent, QStringLiteral("StaticText6"), kTVA(), QRect(265, 167, 73, 42),
                        verdanaFont(18, true), Qt::AlignCenter);
    StaticText7 = label(mContent, QStringLiteral("StaticText7"), kTotal(), QRect(265, 219, 73, 42),
                        verdanaFont(18, true), Qt::AlignCenter);
    for (QLabel* heading : {HTLbl, StaticText6, StaticText7})
        heading->setWordWrap(true);
    CurrencyValue =
        amountField(mContent, QStringLiteral("CurrencyValue"), QRect(340, 115, 240, 42));
    CurrencyTVA = amountField(mContent, QStringLiteral("CurrencyTVA"), QRect(340, 169, 240, 42));
    CurrencyTotal =
        amountField(mContent, QStringLiteral("CurrencyTotal"), QRect(340, 219, 240, 42));

    // The row headings stand for the euro column's fields.
    HTLbl->setBuddy(EuroValue);
    StaticText6->setBuddy(EuroTVA);
    StaticText7->setBuddy(EuroTotal);
    // No text is cut at its label's edge: one too long for its place (a
    // translation, a date said in words) is written smaller.
    for (QLabel* text : {TauxTVALbl, RateDateLbl, DateLbl, RateLbl, EuroValueLbl, CurValueLbl,
                         HTLbl, StaticText6, StaticText7})
        WidgetLook::shrinkTextToFit(text);
    // Where assistive technology hears what happened (rates, copies); it
    // draws nothing.
    // A combo box is read by its shown row: what the currency menu is for is
    // said by its label, which draws nothing (the rate stands beside it).
    CurrencyLbl = new QLabel(mContent);
    CurrencyLbl->setObjectName(QStringLiteral("CurrencyLbl"));
    CurrencyLbl->setGeometry(264, 45, 1, 1);
    CurrencyLbl->setBuddy(CurrencyPupMnu);
    AnnouncementLbl = new QLabel(mContent);
    AnnouncementLbl->setObjectName(QStringLiteral("AnnouncementLbl"));
    AnnouncementLbl->setGeometry(0, 0, 1, 1);

    BottomMainWindow = new BottomMainWin(mContext, mContent);
    BottomMainWindow->setGeometry(0, 270, 600, 50);

    // Keyboard order: the currency group, the VAT group, then the amounts,
    // euros first; typing starts in EuroValue (Event_Open).
    setTabOrder(RateDateEdit, LatestRateBtn);
    setTabOrder(LatestRateBtn, SortBvBtn);
    setTabOrder(SortBvBtn, CurrencyPupMnu);
    setTabOrder(CurrencyPupMnu, TVARatePupMnu);
    setTabOrder(TVARatePupMnu, EuroValue);
    setTabOrder(EuroValue, EuroTVA);
    setTabOrder(EuroTVA, EuroTotal);
    setTabOrder(EuroTotal, CurrencyValue);
    setTabOrder(CurrencyValue, CurrencyTVA);
    setTabOrder(CurrencyTVA, CurrencyTotal);

    // The state of the rates in a line of its own: why the last refresh
    // failed, or that one is under way.
    StatusLbl = new QLabel(this);
    StatusLbl->setObjectName(QStringLiteral("StatusLbl"));
    StatusLbl->setFont(verdanaFont(11));
    // A long reason is cut with "…" rather than at the window's edge, and
    // shown whole in its tooltip.
    WidgetLook::elideToFit(StatusLbl);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(StatusLbl, 1);
    CancelHistoryBtn = new QToolButton(this);
    CancelHistoryBtn->setObjectName(QStringLiteral("CancelHistoryBtn"));
    CancelHistoryBtn->setText(kCancelHistory());
    CancelHistoryBtn->setFont(verdanaFont(11));
    CancelHistoryBtn->hide();
    statusBar()->addPermanentWidget(CancelHistoryBtn);
    // F6 (or Shift+F6) leaves the amount fields' ring for the rate area, and
    // comes back to the amount last edited.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                &MainWindow::switchFocusArea);

    mzToolbarClass1 = new mzToolbarClass(this);
    mzToolbarClass1->setObjectName(QStringLiteral("mzToolbarClass1"));
    addToolBar(Qt::TopToolBarArea, mzToolbarClass1);

    // The logic behind the controls.
    mParser = std::make_unique<XmlReaderClass>(*mContext.env);
    mCalculator = std::make_unique<AmountCalculator>(AmountCalculator::Controls{
        EuroValue, EuroTVA, EuroTotal, CurrencyValue, CurrencyTVA, CurrencyTotal, TVARatePupMnu,
        CurrencyPupMnu, mContext.env->beep});
    mCurrencyMenu = std::make_unique<CurrencyMenu>(
        *mContext.db, *mContext.prefs,
        CurrencyMenu::Controls{CurrencyPupMnu, SortBvBtn, RateLbl, CurValueLbl},
        [this] { mCalculator->recomputeAfterRateChange(); });
    AppContext* context = &mContext;
    mRefresh = std::make_unique<RateRefresh>(
        *mContext.env, *mContext.db, *mContext.prefs, *mParser, *mCurrencyMenu, DateLbl,
        [context](const QColor& colour) { DockIcon::show(context->pIcon, colour); });

    mDatedRates = std::make_unique<DatedRates>(*mContext.env, *mContext.db);

    connect(mRefresh.get(), &RateRefresh::statusChanged, this, &MainWindow::showStatus);
    connect(mDatedRates.get(), &DatedRates::progress, this, [this](const QString& text) {
        if (text.isEmpty())
            showStatus();
        else
            StatusLbl->setText(text);
    });
    // While a history comes: the button in the status line, and Escape.
    auto* cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancelKey->setEnabled(false);
    connect(cancelKey, &QShortcut::activated, mDatedRates.get(), &DatedRates::cancel);
    connect(CancelHistoryBtn, &QToolButton::clicked, mDatedRates.get(), &DatedRates::cancel);
    connect(mDatedRates.get(), &DatedRates::busyChanged, this, [this, cancelKey](bool busy) {
        CancelHistoryBtn->setVisible(busy);
        cancelKey->setEnabled(busy);
        // The field shows the day on its way, no longer as typed: Escape then
        // reaches the cancel.
        if (busy)
            showRatesAsked();
    });
    // The calendar opens on the current month while the latest rates serve.
    RateDateEdit->setToday([this] { return mContext.env->now().date(); });
    connect(RateDateEdit, &CalendarDateEdit::dateEntered, this, &MainWindow::setRatesDate);
    connect(RateDateEdit, &CalendarDateEdit::notADate, this, [this](const QString& typed) {
        mContext.env->dialogs->notice(DateText::notADate(typed), this);
    });
    connect(LatestRateBtn, &QToolButton::clicked, this, [this] { setRatesDate(QDate()); });
    // A refresh writes the latest rates' date: a date chosen keeps its own.
    connect(mRefresh.get(), &RateRefresh::refreshFinished, this, [this] {
        if (mRatesPublished.isValid())
            showDatedRates();
    });
    // After the currency menu has rewritten its labels.
    connect(CurrencyPupMnu, &QComboBox::currentIndexChanged, this,
            &MainWindow::updateAccessibleNames);
    connect(CurrencyPupMnu, &QComboBox::currentIndexChanged, this, &MainWindow::showStatus);
    connect(mRefresh.get(), &RateRefresh::refreshFinished, this, &MainWindow::announceRefresh);
    connect(mRefresh.get(), &RateRefresh::refreshFinished, this, &MainWindow::releaseMemorySoon);
    connect(mCalculator.get(), &AmountCalculator::PosFocusChanged, ConvertCanvas,
            qOverload<>(&QWidget::update));
    connect(mzToolbarClass1, &mzToolbarClass::Action, this, &MainWindow::mzToolbarClass1_Action);
    connect(mzToolbarClass1, &mzToolbarClass::DropDownMenuAction, this,
            &MainWindow::mzToolbarClass1_DropDownMenuAction);
}

void MainWindow::openControls() {
    // Each control's own open handler, before the window's.
    MainToolbar::AddItems(*mzToolbarClass1, *mContext.pictures);
    VatRateList::TVARatePupMnu_Open(TVARatePupMnu, *mContext.prefs);
    mCurrencyMenu->SortBvBtn_Open();
    mCalculator->openFields();
    mCalculator->routeEvents();

    TVARatePupMnu->setAccessibleName(AccessibleTexts::vatMenuName());
    TVARatePupMnu->setAccessibleDescription(AccessibleTexts::vatMenuDescription());
    CurrencyPupMnu->setAccessibleName(AccessibleTexts::currencyMenuName());
    CurrencyLbl->setAccessibleName(AccessibleTexts::currencyMenuName());
    CurrencyPupMnu->setAccessibleDescription(AccessibleTexts::currencyMenuDescription());
    SortBvBtn->setAccessibleDescription(AccessibleTexts::sortButtonDescription());
    const std::pair<const char*, QString> toolDescriptions[] = {
        {"DownLoad", AccessibleTexts::reloadDescription()},
        {"Prefs", AccessibleTexts::vatRatesDescription()},
        {"ClipBoard", AccessibleTexts::clipboardDescription()},
        {"Help", AccessibleTexts::helpDescription()},
    };
    for (const auto& [name, description] : toolDescriptions) {
        if (QToolButton* button =
                mzToolbarClass1->buttonFor(mzToolbarClass1->ItemByName(QLatin1String(name))))
            button->setAccessibleDescription(description);
    }
    updateAccessibleNames();
}

QString MainWindow::rateDay() const {
    if (mRatesPublished.isValid())
        return DateText::write(mRatesPublished);
    return mRefresh->ratesDate().isValid() ? mRefresh->ratesDateText() : QString();
}

bool MainWindow::setRatesDate(const QDate& day) {
    if (day == mRatesAsked) {
        showRatesAsked();
        return true;
    }
    const DatedRates::Answer answer = mDatedRates->choose(day);
    releaseMemorySoon();
    if (mClosed)
        return false; // quit while a history was coming
    if (mDatedRates->isBusy()) {
        showRatesAsked(); // asked again while a history comes: the day asked stays
        return false;
    }
    if (day.isValid() && !answer.published.isValid()) {
        // Refused or cancelled: as it was.
        showRatesAsked();
        if (!answer.refusal.isEmpty())
            mContext.env->dialogs->notice(answer.refusal, this);
        return false;
    }
    mRatesAsked = day;
    mRatesPublished = answer.published;
    showRatesAsked();
    if (!answer.notice.isEmpty())
        mContext.env->dialogs->notice(answer.notice, this);
    mCurrencyMenu->setRatesDay(mRatesPublished);
    if (mRatesPublished.isValid())
        showDatedRates();
    else {
        mRefresh->showRatesDate();
        DateLbl->setToolTip(mRefresh->statusText());
    }
    updateAccessibleNames();
    showStatus();
    // Heard too: the rates in use have changed, and a currency replaced.
    const QString missing = mCurrencyMenu->missingCode();
    announce(missing.isEmpty() ? DateLbl->text()
                               : DateLbl->text() + QStringLiteral(". ") + StatusLbl->text());
    return true;
}

void MainWindow::showRatesAsked() {
    // While its history comes, the day asked.
    const QDate asked = mDatedRates->isBusy() ? mDatedRates->asking() : mRatesAsked;
    const QSignalBlocker blocker(RateDateEdit);
    RateDateEdit->setDate(asked);
}

void MainWindow::showStatus() {
    QStringList lines;
    if (const QString missing = mCurrencyMenu->missingCode(); !missing.isEmpty())
        lines.append(CurrencyMenu::kCurrencyMissing().arg(missing, DateText::write(mRatesPublished),
                                                          mCurrencyMenu->selectedCode()));
    if (!mRefresh->statusText().isEmpty())
        lines.append(mRefresh->statusText());
    StatusLbl->setText(lines.join(QStringLiteral(" — ")));
}

void MainWindow::showDatedRates() {
    const QString text =
        kDatedRates().arg(DateText::write(mRatesPublished), DateText::write(mRatesAsked));
    DateLbl->setPalette(RateDateLbl->palette());
    DateLbl->setText(text);
    DateLbl->setToolTip(text);
}

void MainWindow::updateAccessibleNames() {
    using AccessibleTexts::AmountRow;
    const QString code = mCurrencyMenu->selectedCode();
    const QString name = AccessibleTexts::currencyNameOfRow(CurrencyPupMnu->currentText(), code);
    const std::pair<TabedEditField*, AmountRow> euros[] = {{EuroValue, AmountRow::BeforeTax},
                                                           {EuroTVA, AmountRow::Vat},
                                                           {EuroTotal, AmountRow::Total}};
    const std::pair<TabedEditField*, AmountRow> currency[] = {{CurrencyValue, AmountRow::BeforeTax},
                                                              {CurrencyTVA, AmountRow::Vat},
                                                              {CurrencyTotal, AmountRow::Total}};
    for (const auto& [field, row] : euros)
        field->setAccessibleName(AccessibleTexts::amountFieldName(row));
    for (const auto& [field, row] : currency)
        field->setAccessibleName(AccessibleTexts::amountFieldName(row, code, name));
    RateLbl->setAccessibleName(AccessibleTexts::rateLabelName(
        code.isEmpty() ? QString() : RateLbl->text(), code, rateDay()));
}

void MainWindow::announce(const QString& text) {
    if (AnnouncementLbl->accessibleName() != text) {
        AnnouncementLbl->setAccessibleName(text); // tells of the change itself
    } else {
        // Told again when the same thing happens twice.
        QAccessibleEvent event(AnnouncementLbl, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT announced(text);
}

void MainWindow::announceRefresh(RateRefresh::Outcome outcome) {
    updateAccessibleNames();
    switch (outcome) {
    case RateRefresh::Outcome::Stored:
    case RateRefresh::Outcome::KeptStored:
        announce(AccessibleTexts::ratesUpdated(RateLbl->accessibleName()));
        break;
    case RateRefresh::Outcome::Offline:
    case RateRefresh::Outcome::DownloadFailed:
    case RateRefresh::Outcome::FeedRefused:
    case RateRefresh::Outcome::DatabaseFailed:
    case RateRefresh::Outcome::ShippedRates:
        // Why, in the words of the status line, when it has them.
        announce(mRefresh->statusText().isEmpty() ? AccessibleTexts::refreshFailed(DateLbl->text())
                                                  : mRefresh->statusText());
        break;
    case RateRefresh::Outcome::None:
    case RateRefresh::Outcome::FirstUseOffline:
        break;
    }
}

qint64 MainWindow::PosFocus() const {
    return mCalculator ? mCalculator->PosFocus() : 0;
}

void MainWindow::Event_Open() {
    setWindowTitle(mContext.msAppName);
    // Before any place is stored, the window opens in the middle of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = sizeHint();
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    // The stored rates serve from the first paint; the refresh replaces them
    // in place when a newer feed comes.
    mRefresh->showStoredRates();
    mCurrencyMenu->CurrencyPupMnu_ApplyStoredIndex();
    mContext.prefs->GetPrefWindow(windowTitle(), this);
    // Typing starts in the euro amount excluding tax, its caret showing.
    EuroValue->setFocus(Qt::OtherFocusReason);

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
    LoadBCERate();
}

void MainWindow::releaseMemorySoon() {
    // A refresh or a day's rates (the download, the TLS handshake, the feed
    // or the history and their reading) leave freed memory scattered through
    // the heap, where the allocator keeps it for later, and the pages read in
    // the database's cache; none of it is needed again until the next one.
    // Handed back once their own objects are gone too, the program holds no
    // more than it uses while it sits on the screen.
    if (!mReleaseMemory) {
        mReleaseMemory = new QTimer(this);
        mReleaseMemory->setObjectName(QStringLiteral("releaseMemory"));
        mReleaseMemory->setSingleShot(true);
        mReleaseMemory->setInterval(kReleaseAfterRefreshMs);
        connect(mReleaseMemory, &QTimer::timeout, this, [this] {
            mContext.db->releaseMemory();
            releaseFreedMemory();
        });
    }
    mReleaseMemory->start();
}

void MainWindow::LoadBCERate() {
    mRefresh->LoadBCERate();
}

void MainWindow::ClipBoardPrepareValues(bool valuesOnly) {
    ClipSnapshot snapshot;
    if (TVARatePupMnu->currentIndex() >= 0)
        snapshot.vatRate = TVARatePupMnu->currentData().toDouble();
    if (CurrencyPupMnu->currentIndex() >= 0) {
        snapshot.currencyRow = CurrencyPupMnu->currentText();
        snapshot.currencyRate = CurrencyPupMnu->currentData(CurrencyMenu::kRateRole).toString();
        snapshot.currencyCode = CurrencyPupMnu->currentData(CurrencyMenu::kCodeRole).toString();
    }
    snapshot.rateDate = mRatesPublished.isValid() ? mRatesPublished : mRefresh->ratesDate();
    snapshot.euroValue = EuroValue->text();
    snapshot.euroTVA = EuroTVA->text();
    snapshot.euroTotal = EuroTotal->text();
    snapshot.currencyValue = CurrencyValue->text();
    snapshot.currencyTVA = CurrencyTVA->text();
    snapshot.currencyTotal = CurrencyTotal->text();
    ClipboardBCE::copy(snapshot, valuesOnly);
    announce(AccessibleTexts::copied(valuesOnly));
}

void MainWindow::mzToolbarClass1_Action(mzToolItem* item) {
    runCommand(MainToolbar::commandFor(item->objectName()));
}

void MainWindow::runCommand(MainToolbar::Command command) {
    switch (command) {
    case MainToolbar::Command::ReloadRates: {
        if (mRefresh->isBusy())
            return; // the refresh under way will tell
        LoadBCERate();
        if (mClosed)
            return; // quit while the rates were coming
        // The date of the rates in use, and why they are not newer.
        const QString failure = mRefresh->statusText();
        mRefresh->InfoDialog(kReloadTitle(), kReloadMessage() + mRefresh->ratesDateText(),
                             failure.isEmpty()
                                 ? kReloadExplanation()
                                 : failure + QStringLiteral("\n\n") + kReloadExplanation(),
                             true);
        break;
    }
    case MainToolbar::Command::EditVatRates:
        editVatRates(this, TVARatePupMnu, *mContext.prefs, *mContext.env->dialogs,
                     mContext.env->beep);
        break;
    case MainToolbar::Command::ShowHelp:
        if (mContext.showHelp)
            mContext.showHelp();
        break;
    case MainToolbar::Command::CopyValues:
        ClipBoardPrepareValues(true);
        break;
    case MainToolbar::Command::CopyWithHeadings:
        ClipBoardPrepareValues(false);
        break;
    case MainToolbar::Command::None:
        break;
    }
}

void MainWindow::mzToolbarClass1_DropDownMenuAction(mzToolItem* item, const QString& row) {
    if (const auto valuesOnly = MainToolbar::copyValuesOnly(item->objectName(), row))
        ClipBoardPrepareValues(*valuesOnly);
}

void MainWindow::switchFocusArea() {
    const QList<TabedEditField*> amounts{EuroValue,     EuroTVA,     EuroTotal,
                                         CurrencyValue, CurrencyTVA, CurrencyTotal};
    QWidget* focus = QApplication::focusWidget();
    if (std::find(amounts.begin(), amounts.end(), focus) != amounts.end()) {
        TVARatePupMnu->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Back to the amount last edited.
    amounts.value(static_cast<int>(PosFocus()), EuroValue)->setFocus(Qt::OtherFocusReason);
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

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!mClosed) {
        mClosed = true;
        mRefresh->cancel();
        mDatedRates->cancel();
        mContext.prefs->SetPrefWindow(windowTitle(), this);
        VatRateList::TVARatePupMnu_Close(TVARatePupMnu, *mContext.prefs);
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
