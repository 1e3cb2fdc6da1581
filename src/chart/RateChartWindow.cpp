// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateChartWindow.h"

#include "Texts.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>

namespace {

// Noon, so that no time zone moves a day to its neighbour.
qreal xOf(const QDate& day) {
    // The timestamp is noon UTC of the day. dayOf takes the UTC date back, so any x between 00:00
    // and 23:59 UTC of a day gives that same day.
    return qreal(QDateTime(day, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
}

QDate dayOf(qreal x) {
    // The milliseconds are truncated and only the UTC date is kept; the model's nearest() then
    // finds the closest published day.
    return QDateTime::fromMSecsSinceEpoch(qint64(x), Qt::UTC).date();
}

bool darkPalette(const QPalette& palette) {
    // Lightness runs 0 to 255, so below 128 counts as dark. The chart theme and the series colours
    // use this same test, so they agree.
    return palette.color(QPalette::Window).lightness() < 128;
}

// The chart's view: the mouse and the arrow keys move the cursor, a click or
// Return asks for the day.
class ChartView : public QChartView {
public:
    ChartView(QChart* chart, RateChartWindow& window) : QChartView(chart), mWindow(window) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setRenderHint(QPainter::Antialiasing);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        // Only positions inside the plot area move the cursor. Outside it the cursor stays where
        // it was, and the base view still gets the event.
        if (chart()->plotArea().contains(event->position()))
            mWindow.pointAt(dayOf(chart()->mapToValue(event->position()).x()));
        QChartView::mouseMoveEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A left click in the plot takes focus so the arrow keys work next, moves the cursor, then
        // asks for that day. The event is consumed there.
        if (event->button() == Qt::LeftButton && chart()->plotArea().contains(event->position())) {
            setFocus(Qt::MouseFocusReason);
            mWindow.pointAt(dayOf(chart()->mapToValue(event->position()).x()));
            mWindow.askCursorDay();
            return;
        }
        QChartView::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // at is -1 when there is no day, so Right then gives 0. The lower bound is clamped here;
        // the upper one is left to setCursor, which clamps to the last day.
        const qsizetype at = mWindow.cursor();
        switch (event->key()) {
        case Qt::Key_Left:
            mWindow.setCursor(std::max<qsizetype>(0, at - 1));
            return;
        case Qt::Key_Right:
            mWindow.setCursor(at + 1);
            return;
        case Qt::Key_PageUp:
            // PageUp and PageDown move 20 published days at a time, not 20 calendar days.
            mWindow.setCursor(std::max<qsizetype>(0, at - 20));
            return;
        case Qt::Key_PageDown:
            mWindow.setCursor(at + 20);
            return;
        case Qt::Key_Home:
            mWindow.setCursor(0);
            return;
        case Qt::Key_End:
            // The largest value stands for past the end, and setCursor turns it into the last day.
            mWindow.setCursor(std::numeric_limits<qsizetype>::max());
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            mWindow.askCursorDay();
            return;
        default:
            break;
        }
        // Every other key keeps the view's default handling.
        QChartView::keyPressEvent(event);
    }

private:
    RateChartWindow& mWindow;
};

} // namespace

QString RateChartWindow::kSpan() {
    return Texts::get("RateChartWindow.kSpan", "&Période :");
}
QString RateChartWindow::kTable() {
    return Texts::get("RateChartWindow.kTable", "&Tableau");
}
QString RateChartWindow::kCopyImage() {
    return Texts::get("RateChartWindow.kCopyImage", "&Copier l'image");
}
QString RateChartWindow::kDateColumn() {
    return Texts::get("RateChartWindow.kDateColumn", "Date");
}
QString RateChartWindow::kRateColumn() {
    return Texts::get("RateChartWindow.kRateColumn", "Taux pour 1 €");
}
QString RateChartWindow::kAxisDate() {
    return Texts::get("RateChartWindow.kAxisDate", "dd/MM/yy");
}

RateChartWindow::RateChartWindow(RateChartSource& source, QWidget* parent)
    : QWidget(parent, Qt::Window), mSource(source) {
    auto* layout = new QVBoxLayout(this);
    mHeading = new QLabel(this);
    mHeading->setObjectName(QStringLiteral("RateChartHeadingLbl"));
    QFont bold = mHeading->font();
    bold.setBold(true);
    mHeading->setFont(bold);
    layout->addWidget(mHeading);

    auto* controls = new QHBoxLayout;
    auto* spanLabel = new QLabel(kSpan(), this);
    mSpanBox = new QComboBox(this);
    mSpanBox->setObjectName(QStringLiteral("RateChartRangeMnu"));
    // The buddy lets the mnemonic in kSpan move focus to the span box.
    spanLabel->setBuddy(mSpanBox);
    mTableButton = new QPushButton(kTable(), this);
    mTableButton->setObjectName(QStringLiteral("RateChartTableBtn"));
    // The button's checked state chooses the page: checked shows the table, unchecked shows the
    // chart.
    mTableButton->setCheckable(true);
    mCopyButton = new QPushButton(kCopyImage(), this);
    mCopyButton->setObjectName(QStringLiteral("RateChartCopyBtn"));
    controls->addWidget(spanLabel);
    controls->addWidget(mSpanBox);
    controls->addStretch(1);
    controls->addWidget(mTableButton);
    controls->addWidget(mCopyButton);
    layout->addLayout(controls);

    mChart = new QChart;
    mChart->legend()->hide();
    // The axis' rates with the locale's decimal separator, as the labels.
    mChart->setLocalizeNumbers(true);
    mChart->setLocale(QLocale());
    mAxisX = new QDateTimeAxis;
    mAxisY = new QValueAxis;
    mChart->addAxis(mAxisX, Qt::AlignBottom);
    mChart->addAxis(mAxisY, Qt::AlignLeft);
    mView = new ChartView(mChart, *this);
    mView->setObjectName(QStringLiteral("RateChartView"));
    mView->setMinimumSize(480, 260);
    // The table starts with no rows; fillTable fills it only once the table is shown.
    mTable = new QTableWidget(0, 2, this);
    mTable->setObjectName(QStringLiteral("RateChartTable"));
    mTable->setHorizontalHeaderLabels({kDateColumn(), kRateColumn()});
    // The table is read-only with one whole row selected at a time. Row i is picture day i.
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->verticalHeader()->hide();
    mTable->horizontalHeader()->setStretchLastSection(true);
    mStack = new QStackedWidget(this);
    mStack->addWidget(mView);
    mStack->addWidget(mTable);
    layout->addWidget(mStack, 1);

    mCursorLabel = new QLabel(this);
    mCursorLabel->setObjectName(QStringLiteral("RateChartCursorLbl"));
    mLines = new QLabel(this);
    mLines->setObjectName(QStringLiteral("RateChartSummaryLbl"));
    mLines->setWordWrap(true);
    // The text can be selected, so the lowest, highest and latest rates can be copied.
    mLines->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mNotice = new QLabel(this);
    mNotice->setObjectName(QStringLiteral("RateChartNoticeLbl"));
    mNotice->setWordWrap(true);
    layout->addWidget(mCursorLabel);
    layout->addWidget(mLines);
    layout->addWidget(mNotice);

    setTabOrder(mSpanBox, mTableButton);
    setTabOrder(mTableButton, mCopyButton);
    setTabOrder(mCopyButton, mView);
    setTabOrder(mView, mTable);

    // activated fires only on a user choice. The setCurrentIndex call in redraw therefore never
    // calls chooseSpan back.
    connect(mSpanBox, &QComboBox::activated, this,
            [this](int index) { mSource.chooseSpan(index); });
    connect(mTableButton, &QPushButton::toggled, this, &RateChartWindow::showTable);
    connect(mCopyButton, &QPushButton::clicked, this, &RateChartWindow::copyImage);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &RateChartWindow::copyImage);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // Activating a cell moves the cursor to that row and asks for its day; the column does not
    // matter.
    connect(mTable, &QTableWidget::cellActivated, this, [this](int row, int) {
        setCursor(row);
        askCursorDay();
    });
    // Moving the current cell moves the chart cursor. setCursor blocks the table's signals when it
    // writes the row back, so this does not loop.
    connect(mTable, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { setCursor(row); });

    // The source calls this after each change of its picture. The destructor clears it, so the
    // source never calls into a destroyed window.
    mSource.pictureChanged = [this] { redraw(); };
    applyTheme();
    redraw();
}

RateChartWindow::~RateChartWindow() {
    mSource.pictureChanged = nullptr;
}

void RateChartWindow::applyTheme() {
    // Setting a theme resets the chart's fonts, so the window's font is set again after it.
    mChart->setTheme(darkPalette(palette()) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    // The theme's font is fixed in pixels; the window's follows the desktop.
    mChart->setTitleFont(font());
    mAxisX->setLabelsFont(font());
    mAxisY->setLabelsFont(font());
}

void RateChartWindow::changeEvent(QEvent* event) {
    // The series colours are chosen while drawing, so a change of palette or font needs both a new
    // theme and a full redraw.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        applyTheme();
        redraw();
    }
    QWidget::changeEvent(event);
}

void RateChartWindow::redraw() {
    const RateChartPicture& picture = mSource.picture();
    mHeading->setText(picture.heading);
    {
        // The blocker keeps clearing and refilling the box from emitting signals.
        const QSignalBlocker blocker(mSpanBox);
        // The names are rebuilt only when their count differs; the current index is set every
        // time.
        if (mSpanBox->count() != picture.spanNames.size()) {
            mSpanBox->clear();
            mSpanBox->addItems(picture.spanNames);
        }
        mSpanBox->setCurrentIndex(picture.span);
    }

    // The line, a stretch of it between missing publications.
    const bool dark = darkPalette(palette());
    const QColor lineColour = dark ? QColor(0x6f, 0xb8, 0xff) : QColor(0x1f, 0x5f, 0xaf);
    const QColor markColour = dark ? QColor(0xff, 0xb3, 0x47) : QColor(0xc0, 0x4a, 0x00);
    // Every series from the last drawing is removed and deleted. All of them are made again below.
    for (QLineSeries* series : std::as_const(mStretches)) {
        mChart->removeSeries(series);
        delete series;
    }
    mStretches.clear();
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(mSingles), static_cast<QAbstractSeries*>(mMarked),
          static_cast<QAbstractSeries*>(mCursorLine)}) {
        if (series) {
            mChart->removeSeries(series);
            delete series;
        }
    }
    // A one-day stretch cannot make a line, so it becomes a dot here. Example: stretches {0,5},
    // {5,6}, {6,10} give two line series and one dot at index 5, since end is exclusive.
    mSingles = new QScatterSeries;
    mSingles->setMarkerSize(6);
    mSingles->setColor(lineColour);
    mSingles->setBorderColor(lineColour);
    for (const auto& [begin, end] : picture.stretches) {
        if (end - begin == 1) {
            mSingles->append(xOf(picture.dates.at(begin)), picture.values.at(begin));
            continue;
        }
        QList<QPointF> points;
        points.reserve(end - begin);
        for (qsizetype i = begin; i < end; ++i)
            points.append(QPointF(xOf(picture.dates.at(i)), picture.values.at(i)));
        auto* series = new QLineSeries;
        series->replace(points);
        series->setPen(QPen(lineColour, 2));
        mStretches.append(series);
    }
    mMarked = new QScatterSeries;
    mMarked->setMarkerSize(12);
    mMarked->setColor(markColour);
    mMarked->setBorderColor(markColour);
    // The larger dot marks the day in use, and only when the picture has one (marked >= 0).
    if (picture.marked >= 0)
        mMarked->append(xOf(picture.dates.at(picture.marked)), picture.values.at(picture.marked));
    // The cursor series starts empty; the setCursor call at the end fills it.
    mCursorLine = new QLineSeries;
    QPen cursorPen(palette().color(QPalette::WindowText), 1, Qt::DashLine);
    mCursorLine->setPen(cursorPen);

    // The axes from the data: a flat or single day still gets some height.
    double low = 0;
    double high = 1;
    if (!picture.values.isEmpty()) {
        const auto [min, max] = std::minmax_element(picture.values.begin(), picture.values.end());
        low = *min;
        high = *max;
    }
    // Example: rates 1.08 to 1.10 give a margin of 0.001. A flat 1.10 gives 0.011. A flat 0 gives
    // 1e-6. No values at all gives 0 to 1 with a margin of 0.05.
    const double margin = high > low ? (high - low) * 0.05 : std::max(std::abs(high) * 0.01, 1e-6);
    mAxisY->setRange(low - margin, high + margin);
    // This may widen the range further to round tick values, which drawCursor later reads as the
    // line's height.
    mAxisY->applyNiceNumbers();
    // The axis runs from midnight of the first day to 23:59 of the last, so the noon points of the
    // end days fall inside it.
    mAxisX->setRange(QDateTime(picture.first, QTime(0, 0), Qt::UTC),
                     QDateTime(picture.last, QTime(23, 59), Qt::UTC));
    mAxisX->setFormat(kAxisDate());
    mAxisX->setTickCount(6);

    QList<QAbstractSeries*> all;
    for (QLineSeries* series : std::as_const(mStretches))
        all.append(series);
    all << mSingles << mCursorLine << mMarked;
    for (QAbstractSeries* series : all) {
        // Each new series joins the chart, then attaches to the two axes made in the constructor.
        mChart->addSeries(series);
        series->attachAxis(mAxisX);
        series->attachAxis(mAxisY);
    }

    mLines->setText(picture.lines.join(QStringLiteral("   ·   ")));
    mNotice->setText(picture.notice);
    // The notice is hidden when empty, so it leaves no blank row.
    mNotice->setVisible(!picture.notice.isEmpty());
    mView->setAccessibleDescription(picture.summary);
    mTable->setAccessibleDescription(picture.summary);
    // The table is now out of date. It is refilled at once only if it is showing; otherwise
    // showTable refills it later.
    mTableFilled = false;
    if (mStack->currentWidget() == mTable)
        fillTable();
    // The cursor starts on the day in use, else the latest.
    mCursor = -1;
    setCursor(picture.marked >= 0 ? picture.marked : picture.latest);
}

void RateChartWindow::setCursor(qsizetype index) {
    const RateChartPicture& picture = mSource.picture();
    // With no days, there is no cursor, the label is cleared, and the view's accessible name falls
    // back to the summary.
    if (picture.dates.isEmpty()) {
        mCursor = -1;
        mCursorLabel->clear();
        mView->setAccessibleName(picture.summary);
        drawCursor();
        return;
    }
    // Example with 10 days: End's largest value becomes 9, and -3 becomes 0.
    index = std::clamp<qsizetype>(index, 0, picture.dates.size() - 1);
    // The same day does nothing, so mouse moves within one day neither redraw nor announce again.
    if (index == mCursor)
        return;
    mCursor = index;
    const QString text = mSource.dayText(index);
    mCursorLabel->setText(text);
    mView->setAccessibleName(text);
    drawCursor();
    // The row is written only once the table is filled, with signals blocked so currentCellChanged
    // does not come back here.
    if (mTableFilled && mTable->currentRow() != int(index)) {
        const QSignalBlocker blocker(mTable);
        mTable->setCurrentCell(int(index), 0);
    }
    if (QAccessible::isActive()) {
        // The name change is announced on whichever page is showing, so a screen reader speaks the
        // new day and rate.
        QAccessibleEvent event(mStack->currentWidget() == mTable ? static_cast<QWidget*>(mTable)
                                                                 : mView,
                               QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void RateChartWindow::drawCursor() {
    const RateChartPicture& picture = mSource.picture();
    QList<QPointF> points;
    if (mCursor >= 0) {
        const qreal x = xOf(picture.dates.at(mCursor));
        // A vertical line spans the Y axis range at the cursor's day; an empty list removes it.
        points = {QPointF(x, mAxisY->min()), QPointF(x, mAxisY->max())};
    }
    mCursorLine->replace(points);
}

void RateChartWindow::pointAt(const QDate& day) {
    const qsizetype index = mSource.nearest(day);
    // A negative index, meaning no day near, leaves the cursor as it was.
    if (index >= 0)
        setCursor(index);
}

void RateChartWindow::askCursorDay() {
    const RateChartPicture& picture = mSource.picture();
    // The bounds are checked because the cursor is -1 when there are no days.
    if (mCursor >= 0 && mCursor < picture.dates.size())
        mSource.askDate(picture.dates.at(mCursor));
}

void RateChartWindow::copyImage() {
    // The chart view is rendered at its current size, whichever page is showing.
    QApplication::clipboard()->setImage(mView->grab().toImage());
}

void RateChartWindow::showTable(bool table) {
    // The table is filled lazily, the first time it is shown after each redraw.
    if (table && !mTableFilled)
        fillTable();
    {
        // Blocked because toggled is connected to this method. It keeps the button in step when
        // this is called directly, without re-entering.
        const QSignalBlocker blocker(mTableButton);
        mTableButton->setChecked(table);
    }
    mStack->setCurrentWidget(table ? static_cast<QWidget*>(mTable) : mView);
    // Focus moves to the page shown, so the keys act on it at once.
    mStack->currentWidget()->setFocus(Qt::OtherFocusReason);
}

void RateChartWindow::fillTable() {
    const RateChartPicture& picture = mSource.picture();
    // Blocked so that filling and setting the current cell never call setCursor through
    // currentCellChanged.
    const QSignalBlocker blocker(mTable);
    mTable->setRowCount(int(picture.dates.size()));
    for (qsizetype i = 0; i < picture.dates.size(); ++i) {
        auto* date = new QTableWidgetItem(mSource.dateText(i));
        auto* rate = new QTableWidgetItem(mSource.rateText(i));
        rate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mTable->setItem(int(i), 0, date);
        mTable->setItem(int(i), 1, rate);
    }
    mTableFilled = true;
    if (mCursor >= 0)
        mTable->setCurrentCell(int(mCursor), 0);
}

QWidget* makeRateChartWindow(RateChartSource& source) {
    // The window is made hidden, and the opener shows it.
    return new RateChartWindow(source);
}
