// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateChartWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

#include <memory>

namespace {

// A source that draws what the test gives it and records what is asked.
class FakeSource : public RateChartSource {
public:
    // The picture is whatever the test last put in `shown`.
    const RateChartPicture& picture() const override { return shown; }
    // Only records the index; the picture changes only when the test calls show.
    void chooseSpan(int index) override { spans.append(index); }
    // A linear search for the closest date. The strict < keeps the earlier index on a tie, and an
    // empty picture gives -1.
    qsizetype nearest(const QDate& day) const override {
        qsizetype best = -1;
        for (qsizetype i = 0; i < shown.dates.size(); ++i) {
            if (best < 0 ||
                qAbs(shown.dates.at(i).daysTo(day)) < qAbs(shown.dates.at(best).daysTo(day)))
                best = i;
        }
        return best;
    }
    void askDate(const QDate& day) override { asked.append(day); }
    // QList::value gives a default QDate past the end, so an index out of range writes an empty
    // text.
    QString dateText(qsizetype index) const override {
        return shown.dates.value(index).toString(u"dd/MM/yyyy");
    }
    // QString::number keeps six significant digits by default, then the decimal point becomes a
    // comma: 1.09 gives "1,09".
    QString rateText(qsizetype index) const override {
        return QString::number(shown.values.value(index))
            .replace(QLatin1Char('.'), QLatin1Char(','));
    }
    // The text the cursor label shows, for example "08/05/2024 : 1,09".
    QString dayText(qsizetype index) const override {
        return dateText(index) + QStringLiteral(" : ") + rateText(index);
    }

    // Replaces the picture, then calls pictureChanged if the window has set one.
    void show(RateChartPicture picture) {
        shown = std::move(picture);
        if (pictureChanged)
            pictureChanged();
    }

    // The picture the window draws.
    RateChartPicture shown;
    // The span indices the window chose, in order.
    QList<int> spans;
    // The days the window asked for.
    QList<QDate> asked;
};

// Weekdays from `first`, one rate each, in one stretch unless `breaks`
// starts others.
RateChartPicture picture(const QDate& first, const QList<double>& values,
                         const QList<qsizetype>& breaks = {}) {
    RateChartPicture p;
    p.heading = QStringLiteral("Dollar des États-Unis (USD) pour 1 €");
    p.spanNames =
        QStringList{QStringLiteral("1 mois"), QStringLiteral("3 mois"), QStringLiteral("1 an"),
                    QStringLiteral("5 ans"), QStringLiteral("depuis 1999")};
    // Index 1 of spanNames, "3 mois".
    p.span = 1;
    QDate day = first;
    for (const double value : values) {
        // Saturdays and Sundays are skipped, so values starting Monday 6 May 2024 fall on 6 to 10
        // May, then on 13 May.
        while (day.dayOfWeek() > 5)
            day = day.addDays(1);
        p.dates.append(day);
        p.values.append(value);
        day = day.addDays(1);
    }
    qsizetype begin = 0;
    // Each break ends one half-open stretch and starts the next: seven values with breaks {3} give
    // {0, 3} and {3, 7}.
    for (const qsizetype at : breaks) {
        p.stretches.append({begin, at});
        begin = at;
    }
    // With no values there is no stretch at all.
    if (!values.isEmpty())
        p.stretches.append({begin, values.size()});
    p.first = first;
    // Without days, the span still runs one month past `first`.
    p.last = p.dates.isEmpty() ? first.addMonths(1) : p.dates.last();
    // latest is -1 when there are no values, and the marked day is always the latest.
    p.latest = values.size() - 1;
    p.marked = p.latest;
    p.lines = QStringList{QStringLiteral("Plus bas"), QStringLiteral("Plus haut")};
    p.summary = QStringLiteral("Dollar des États-Unis, 3 mois");
    return p;
}

// Keeps line series of more than two points only; series of one or two points are not counted,
// whatever they draw.
QList<QLineSeries*> lines(const RateChartWindow& window) {
    QList<QLineSeries*> found;
    for (QAbstractSeries* series : window.chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(series);
        if (line && !qobject_cast<QScatterSeries*>(series) && line->count() > 2)
            found.append(line);
    }
    return found;
}

// The first vertical axis, or null if it is not a QValueAxis.
QValueAxis* valueAxis(const RateChartWindow& window) {
    return qobject_cast<QValueAxis*>(window.chart()->axes(Qt::Vertical).value(0));
}

} // namespace

class TestRateChartWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aMissingPublicationBreaksTheLine() {
        FakeSource source;
        // Breaks {3} give the stretches {0, 3} and {3, 7}: two lines of 3 and 4 points, the first
        // ending on Wednesday's 1.09.
        source.shown = picture(QDate(2024, 5, 6), {1.07, 1.08, 1.09, 1.06, 1.05, 1.04, 1.03}, {3});
        RateChartWindow window(source);
        QCOMPARE(lines(window).size(), 2);
        QCOMPARE(lines(window).at(0)->count(), 3);
        QCOMPARE(lines(window).at(1)->count(), 4);
        QCOMPARE(lines(window).at(0)->at(2).y(), 1.09);
    }

    // The axis comes from the data, however few or wild they are.
    void theAxisFitsTheData_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("many days") << QList<double>{1.07, 1.08, 1.05};
        QTest::newRow("a single day") << QList<double>{157.83};
        QTest::newRow("flat") << QList<double>{7.46, 7.46, 7.46};
        QTest::newRow("a hundredfold jump") << QList<double>{1.07, 107.0, 1.08};
        QTest::newRow("tiny rates") << QList<double>{0.000012, 0.000013};
    }
    void theAxisFitsTheData() {
        QFETCH(QList<double>, values);
        FakeSource source;
        source.shown = picture(QDate(2024, 5, 6), values);
        RateChartWindow window(source);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // std::minmax_element gives iterators to the first lowest and the last highest value.
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        QValueAxis* axis = valueAxis(window);
        // Every value lies on the axis, and the axis has some width even for a single day or a
        // flat 7.46.
        QVERIFY(axis->min() <= *low);
        QVERIFY(axis->max() >= *high);
        QVERIFY(axis->max() > axis->min());
        // Not so wide that the data is a line at the bottom.
        QVERIFY(axis->max() - axis->min() <= std::max(*high - *low, *high) * 3);
    }

    void aSpanWithoutDaysStillDraws() {
        FakeSource source;
        source.shown = picture(QDate(2024, 5, 6), {});
        RateChartWindow window(source);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // With no days the cursor is -1 and no line is drawn; the arrows and Return then ask for
        // nothing.
        QCOMPARE(window.cursor(), -1);
        QVERIFY(lines(window).isEmpty());
        QTest::keyClick(window.chartView(), Qt::Key_Right);
        QTest::keyClick(window.chartView(), Qt::Key_Return);
        QVERIFY(source.asked.isEmpty());
        // With no cursor, the view's accessible name is the summary.
        QCOMPARE(window.chartView()->accessibleName(), source.shown.summary);
    }

    // The arrow keys move the cursor from the day in use; it says its day;
    // Return asks for it.
    void theKeyboardMovesTheCursorAndAsksTheDay() {
        FakeSource source;
        source.shown = picture(QDate(2024, 5, 6), {1.07, 1.08, 1.09, 1.06, 1.05});
        RateChartWindow window(source);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.chartView()->setFocus();
        // The cursor starts on the marked day, the latest one, at index 4.
        QCOMPARE(window.cursor(), 4);
        QTest::keyClick(window.chartView(), Qt::Key_Left);
        QTest::keyClick(window.chartView(), Qt::Key_Left);
        QCOMPARE(window.cursor(), 2);
        // Two steps left land on Wednesday 8 May, written as dayText writes it. The same text
        // names the view for accessibility, while the summary describes it.
        QCOMPARE(window.cursorLabel()->text(), QStringLiteral("08/05/2024 : 1,09"));
        QCOMPARE(window.chartView()->accessibleName(), window.cursorLabel()->text());
        QCOMPARE(window.chartView()->accessibleDescription(), source.shown.summary);
        QTest::keyClick(window.chartView(), Qt::Key_Home);
        QTest::keyClick(window.chartView(), Qt::Key_Left);
        // Home goes to the first day, and Left does not wrap past it; End then Right likewise
        // stays on the last day.
        QCOMPARE(window.cursor(), 0);
        QTest::keyClick(window.chartView(), Qt::Key_End);
        QTest::keyClick(window.chartView(), Qt::Key_Right);
        QCOMPARE(window.cursor(), 4);
        QTest::keyClick(window.chartView(), Qt::Key_Left);
        QTest::keyClick(window.chartView(), Qt::Key_Return);
        // One step left from Friday 10 May is Thursday 9 May, the only day Return asks for.
        QCOMPARE(source.asked, QList<QDate>{QDate(2024, 5, 9)});
    }

    void aClickAsksForTheDayUnderIt() {
        FakeSource source;
        source.shown = picture(QDate(2024, 5, 6), {1.07, 1.08, 1.09, 1.06, 1.05});
        RateChartWindow window(source);
        window.resize(700, 450);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The scene point of noon UTC on 8 May at its rate, its x value in milliseconds since the
        // epoch. It is then mapped into the view's viewport for the click.
        const QPointF onWednesday = window.chart()->mapToPosition(
            QPointF(QDateTime(QDate(2024, 5, 8), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch(), 1.09));
        QTest::mouseClick(window.chartView()->viewport(), Qt::LeftButton, {},
                          window.chartView()->mapFromScene(onWednesday));
        QCOMPARE(source.asked, QList<QDate>{QDate(2024, 5, 8)});
    }

    void theSpanIsChosenAndFollowed() {
        FakeSource source;
        source.shown = picture(QDate(2024, 5, 6), {1.07, 1.08});
        RateChartWindow window(source);
        // Five spans, starting on index 1 as the picture says.
        QCOMPARE(window.spanBox()->count(), 5);
        QCOMPARE(window.spanBox()->currentIndex(), 1);
        window.spanBox()->setFocus();
        QTest::keyClick(window.spanBox(), Qt::Key_Down);
        // Choosing only asks the source; the window follows only when the source shows a new
        // picture.
        QCOMPARE(source.spans, QList<int>{2});
        RateChartPicture next = picture(QDate(2023, 5, 6), {1.1, 1.2, 1.0});
        next.span = 2;
        next.notice = QStringLiteral("Les taux BCE de 3 jours manquent");
        source.show(next);
        // The new picture moves the box, shows its notice and redraws a line of three points.
        QCOMPARE(window.spanBox()->currentIndex(), 2);
        QCOMPARE(window.noticeLabel()->text(), next.notice);
        QCOMPARE(lines(window).at(0)->count(), 3);
    }

    void theTableShowsTheSameDays() {
        FakeSource source;
        source.shown = picture(QDate(2024, 5, 6), {1.07, 1.08, 1.09});
        RateChartWindow window(source);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Alt+T reaches the window's shortcut only while the window is active.
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(window.isActiveWindow());
        QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
        // A mnemonic presses its button as a click would, a moment later.
        QTRY_VERIFY(window.table()->isVisible());
        // One row per day; row 1 is Tuesday 7 May, written as dateText and rateText write it.
        QCOMPARE(window.table()->rowCount(), 3);
        QCOMPARE(window.table()->item(1, 0)->text(), QStringLiteral("07/05/2024"));
        QCOMPARE(window.table()->item(1, 1)->text(), QStringLiteral("1,08"));
        // The current row is the marked day, the latest one.
        QCOMPARE(window.table()->currentRow(), 2);
        QTest::keyClick(window.table(), Qt::Key_Up);
        // Moving in the table moves the chart cursor too, and Return asks for that row's day.
        QCOMPARE(window.cursor(), 1);
        QTest::keyClick(window.table(), Qt::Key_Return);
        QCOMPARE(source.asked, QList<QDate>{QDate(2024, 5, 7)});
        // The same mnemonic switches back to the chart.
        QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(window.chartView()->isVisible());
    }

    void copyImagePutsTheChartOnTheClipboard() {
        FakeSource source;
        source.shown = picture(QDate(2024, 5, 6), {1.07, 1.08, 1.09});
        RateChartWindow window(source);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::clipboard()->clear();
        // The copy button is found by its object name.
        window.findChild<QPushButton*>(QStringLiteral("RateChartCopyBtn"))->click();
        const QImage image = QApplication::clipboard()->image();
        QVERIFY(!image.isNull());
        // The image has the view's size in device pixels.
        QCOMPARE(image.size(), window.chartView()->size() * window.devicePixelRatio());
    }

    // Under a dark palette the chart is dark too, and light again after.
    void aDarkPaletteDarkensTheChart() {
        FakeSource source;
        source.shown = picture(QDate(2024, 5, 6), {1.07, 1.08});
        RateChartWindow window(source);
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto background = [&window] {
            // The lightness of a pixel near the top middle of a grab of the view.
            const QImage image = window.chartView()->grab().toImage();
            return image.pixelColor(image.width() / 2, 4).lightness();
        };
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        window.setPalette(dark);
        // Under a dark window colour the chart is dark; the light palette set afterwards brings it
        // back.
        QVERIFY(background() < 100);
        window.setPalette(QPalette(QColor(0xf0, 0xf0, 0xf0)));
        QVERIFY(background() > 200);
    }
};

QTEST_MAIN(TestRateChartWindow)
#include "tst_RateChartWindow.moc"
