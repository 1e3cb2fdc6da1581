// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPrefs.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

// The first place of every window: one rule, over the window that opened it
// or in the middle of the screen.
class TestWidgetPrefs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void centredPlace_data();
    void centredPlace();
    void centredOverAShownOwner();
    void centredOnTheScreenWithoutAShownOwner_data();
    void centredOnTheScreenWithoutAShownOwner();
    void aWindowNeverSizedCountsTheSizeItAsksFor();
};

void TestWidgetPrefs::centredPlace_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("place");
    // Each place is the area's origin plus half the spare room: (1920−300)/2 = 810 and
    // (1080−200)/2 = 440; below the panel, 32 + (1048−172)/2 = 470.
    QTest::newRow("screen") << QSize(300, 200) << QRect(0, 0, 1920, 1080) << QPoint(810, 440);
    QTest::newRow("below a panel")
        << QSize(330, 172) << QRect(0, 32, 1920, 1048) << QPoint(795, 470);
    QTest::newRow("over a window")
        << QSize(330, 172) << QRect(100, 80, 600, 320) << QPoint(235, 154);
    // The spare room is negative here, so the place moves before the area: 100 + (400−800)/2 =
    // −100 and 100 + (300−600)/2 = −50.
    QTest::newRow("larger than the area")
        << QSize(800, 600) << QRect(100, 100, 400, 300) << QPoint(-100, -50);
}

void TestWidgetPrefs::centredPlace() {
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QFETCH(QPoint, place);
    QCOMPARE(WidgetPrefs::centredPlace(size, area), place);
    // The middle of the frame is the middle of the area.
    QCOMPARE(QRect(place, size).center(), area.center());
}

void TestWidgetPrefs::centredOverAShownOwner() {
    QWidget owner;
    owner.setGeometry(100, 80, 600, 320);
    owner.show();
    // The owner is shown and exposed first; the next test checks that a hidden owner is not
    // centred over.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Given a control of the owner, the window's middle stands over the
    // owner window's middle.
    auto* control = new QWidget(&owner);
    QWidget window;
    window.setFixedSize(330, 172);
    // A child control is passed rather than the owner, so the place is taken from the control's
    // window.
    WidgetPrefs::centre(&window, control);
    QCOMPARE(window.frameGeometry().center(), owner.frameGeometry().center());
}

void TestWidgetPrefs::centredOnTheScreenWithoutAShownOwner_data() {
    QTest::addColumn<bool>("withOwner");
    QTest::newRow("no owner") << false;
    // The owner exists but is never shown, so the window lands in the middle of the primary
    // screen's available area, as with no owner.
    QTest::newRow("hidden owner") << true;
}

void TestWidgetPrefs::centredOnTheScreenWithoutAShownOwner() {
    QFETCH(bool, withOwner);
    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    QWidget window;
    window.resize(300, 200);
    WidgetPrefs::centre(&window, withOwner ? &owner : nullptr);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(window.frameGeometry().center(), available.center());
}

void TestWidgetPrefs::aWindowNeverSizedCountsTheSizeItAsksFor() {
    struct Asking : QWidget {
        QSize sizeHint() const override { return {420, 260}; }
    } window;
    // The window is never resized, so the place is expected to follow its sizeHint of 420 × 260.
    WidgetPrefs::centre(&window);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected rectangle is built from pos() and the hinted size, rather than read from the
    // window's own frame.
    QCOMPARE(QRect(window.pos(), QSize(420, 260)).center(), available.center());
}

QTEST_MAIN(TestWidgetPrefs)
#include "tst_WidgetPrefs.moc"
