// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RateChart.h"

#include <QWidget>

class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QStackedWidget;
class QTableWidget;
class QValueAxis;

// The rate-history window: a line chart of what its source gives (Qt
// Charts), the span chosen, the lowest, highest and latest rates under it,
// a cursor moved by the mouse or the arrow keys that says its day and rate,
// and the same days as a table one key away. A click or Return on a day asks
// the source for that day's rates. It draws and routes; the source decides.
class RateChartWindow : public QWidget {
public:
    explicit RateChartWindow(RateChartSource& source, QWidget* parent = nullptr);
    ~RateChartWindow() override;

    // The day under the cursor (an index into the picture's days), -1 when
    // none; moving it tells assistive technology.
    qsizetype cursor() const { return mCursor; }
    void setCursor(qsizetype index);
    // Moves the cursor to the day nearest `day`.
    void pointAt(const QDate& day);
    // Asks the source for the rates of the cursor's day.
    void askCursorDay();
    // Puts the chart on the clipboard as an image.
    void copyImage();
    // The chart, or the table of the same days.
    void showTable(bool table);

    // Draws the source's picture again.
    void redraw();

    QChart* chart() const { return mChart; }
    QChartView* chartView() const { return mView; }
    QTableWidget* table() const { return mTable; }
    QComboBox* spanBox() const { return mSpanBox; }
    QLabel* linesLabel() const { return mLines; }
    QLabel* noticeLabel() const { return mNotice; }
    QLabel* cursorLabel() const { return mCursorLabel; }

    static QString kSpan();      // "&Période :"
    static QString kTable();     // "&Tableau"
    static QString kCopyImage(); // "Copier l'image"
    static QString kDateColumn();
    static QString kRateColumn();
    static QString kAxisDate(); // the axis' date format

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillTable();
    void applyTheme();
    void drawCursor();

    RateChartSource& mSource;
    QLabel* mHeading = nullptr;
    QComboBox* mSpanBox = nullptr;
    QPushButton* mTableButton = nullptr;
    QPushButton* mCopyButton = nullptr;
    QStackedWidget* mStack = nullptr;
    QChart* mChart = nullptr;
    QChartView* mView = nullptr;
    QTableWidget* mTable = nullptr;
    QLabel* mCursorLabel = nullptr;
    QLabel* mLines = nullptr;
    QLabel* mNotice = nullptr;
    QDateTimeAxis* mAxisX = nullptr;
    QValueAxis* mAxisY = nullptr;
    QList<QLineSeries*> mStretches;
    QScatterSeries* mSingles = nullptr;
    QScatterSeries* mMarked = nullptr;
    QLineSeries* mCursorLine = nullptr;
    qsizetype mCursor = -1;
    bool mTableFilled = false;
};

// The window over `source`, hidden (the module's entry point makes it).
QWidget* makeRateChartWindow(RateChartSource& source);
