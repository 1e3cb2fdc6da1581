// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleTexts.h"
#include "IconCanvas.h"
#include "LinkLabel.h"
#include "MainWindowFooter.h"
#include "ProductInfo.h"
#include "UiContext.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QTest>

namespace {

// The label's normal text colour; kBlue is the colour it is expected to take while clickable.
const QColor kGrey(0x33, 0x33, 0x33);
const QColor kBlue(0, 0, 255);

// Builds a synthetic mouse event and sends it straight to the widget: a move has no button of its
// own, a press or release reports the left button, and buttons holds the buttons still down after
// the event.
void send(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Plays one pointer step on the label: enter, leave, press, release, or a
// drag to in / out / edge (the bottom-right corner, which counts as inside).
void play(LinkLabel* label, const QString& step) {
    // All points are in label coordinates: "out" is 5 pixels past the right edge, "above" at y -1,
    // "edge" exactly at (width, height).
    const QPointF middle(label->width() / 2.0, label->height() / 2.0);
    if (step == u"enter") {
        QEnterEvent event(middle, middle, label->mapToGlobal(middle));
        QApplication::sendEvent(label, &event);
    } else if (step == u"leave") {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(label, &event);
    } else if (step == u"press") {
        send(label, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    } else if (step == u"release") {
        send(label, QEvent::MouseButtonRelease, middle, Qt::NoButton);
    } else if (step == u"out") {
        send(label, QEvent::MouseMove, QPointF(label->width() + 5, middle.y()), Qt::LeftButton);
    } else if (step == u"in") {
        send(label, QEvent::MouseMove, middle, Qt::LeftButton);
    } else if (step == u"edge") {
        send(label, QEvent::MouseMove, QPointF(label->width(), label->height()), Qt::LeftButton);
    } else if (step == u"above") {
        send(label, QEvent::MouseMove, QPointF(middle.x(), -1), Qt::LeftButton);
    } else {
        // An unknown step fails the test, so a typo in a row cannot pass silently.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

} // namespace

class TestLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pointer_data();
    void pointer();
    void openRaisedOnceAfterTakingTheColour();
    void onlyAnAddressIsALink_data();
    void onlyAnAddressIsALink();
    void footerAt600();
    void footerTexts();
    void footerDrawsTheIcon();
    void footerLinksOpen();
};

void TestLinks::pointer_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("opened");
    QTest::addColumn<bool>("clickable");

    // Columns: the space-separated steps, how many times the URL is opened, and whether the label
    // ends clickable (underlined and blue).
    QTest::newRow("hover") << "enter" << 0 << true;
    QTest::newRow("hover and leave") << "enter leave" << 0 << false;
    QTest::newRow("click") << "enter press release" << 1 << false;
    QTest::newRow("press without hover") << "press release" << 1 << false;
    QTest::newRow("drag off") << "press out release" << 0 << false;
    QTest::newRow("drag off, back on") << "press out in release" << 1 << false;
    QTest::newRow("drag off the top") << "press above release" << 0 << false;
    QTest::newRow("edges are inside") << "press edge release" << 1 << false;
    // By these rows, a completed click drops the highlight and a move back over the label does not
    // restore it; only a new enter or a new press does.
    QTest::newRow("still over after a click") << "enter press release in" << 1 << false;
    QTest::newRow("leave and re-enter") << "enter press release leave enter" << 1 << true;
    QTest::newRow("next press") << "press release press" << 1 << true;
    QTest::newRow("two clicks") << "press release press release" << 2 << false;
    QTest::newRow("release alone") << "release" << 0 << false;
}

void TestLinks::pointer() {
    QFETCH(QString, steps);
    QFETCH(int, opened);
    QFETCH(bool, clickable);

    QList<QUrl> urls;
    // The opener records each URL it is handed and reports success.
    LinkLabel label([&](const QUrl& url) {
        urls.append(url);
        return true;
    });
    label.setText(QStringLiteral("https://vantelo.example/Logiciels/Vantelo.zip"));
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, kGrey);
    label.setPalette(colours);
    // Away from the pointer, so that only the steps below reach the label.
    QCursor::setPos(0, 0);
    label.setGeometry(300, 300, 200, 15);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // mColorOrig already holds the grey set before showing, the colour the label returns to when
    // not clickable.
    QCOMPARE(label.mColorOrig, kGrey);

    const QStringList list = steps.split(u' ');
    for (const QString& step : list)
        play(&label, step);

    QCOMPARE(urls.size(), opened);
    for (const QUrl& url : std::as_const(urls))
        QCOMPARE(url, QUrl(QStringLiteral("https://vantelo.example/Logiciels/Vantelo.zip")));
    QCOMPARE(label.isClickable(), clickable);
    QCOMPARE(label.font().underline(), clickable);
    QCOMPARE(label.palette().color(QPalette::WindowText), clickable ? kBlue : kGrey);
}

// The Open signal fires once over show, hide and show again; by then mColorOrig already holds the
// grey, and text set inside the handler stays.
void TestLinks::openRaisedOnceAfterTakingTheColour() {
    LinkLabel label({});
    QColor seen;
    int opens = 0;
    connect(&label, &LinkLabel::Open, &label, [&] {
        ++opens;
        seen = label.mColorOrig;
        label.setText(QStringLiteral("vantelo.example"));
    });
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, kGrey);
    label.setPalette(colours);
    label.show();
    label.hide();
    label.show();
    QCOMPARE(opens, 1);
    QCOMPARE(seen, kGrey);
    QCOMPARE(label.text(), QStringLiteral("vantelo.example"));
    // A text without a scheme still opens as a web address.
    QCOMPARE(LinkLabel::addressOf(label.text()), QUrl(QStringLiteral("http://vantelo.example")));
}

void TestLinks::onlyAnAddressIsALink_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("opened");

    QTest::newRow("web address") << QStringLiteral("https://www.ecb.europa.eu/stats/")
                                 << QUrl(QStringLiteral("https://www.ecb.europa.eu/stats/"));
    QTest::newRow("host only, blanks around") << QStringLiteral("  www.ecb.europa.eu ")
                                              << QUrl(QStringLiteral("http://www.ecb.europa.eu"));
    QTest::newRow("a sentence") << QStringLiteral("Pas encore de site web pour Vantelo") << QUrl();
    QTest::newRow("nothing") << QString() << QUrl();
}

void TestLinks::onlyAnAddressIsALink() {
    QFETCH(QString, text);
    QFETCH(QUrl, opened);
    QList<QUrl> urls;
    LinkLabel label([&](const QUrl& url) {
        urls.append(url);
        return true;
    });
    label.setText(text);
    label.setGeometry(300, 300, 200, 15);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    play(&label, QStringLiteral("enter"));
    // An empty expected URL means no link: no underline on hover and nothing opened on click.
    const bool link = !opened.isEmpty();
    QCOMPARE(label.font().underline(), link);
    play(&label, QStringLiteral("press"));
    play(&label, QStringLiteral("release"));
    QCOMPARE(urls, link ? QList<QUrl>{opened} : QList<QUrl>());
}

// At 600 pixels, 100 under the 700 design width, the text widths shrink by 100 and the icon moves
// left by 100: txtAppInfo 476 becomes 376, Canvas1's x 656 becomes 556.
void TestLinks::footerAt600() {
    UiContext ui;
    QWidget window;
    window.resize(600, 320);
    // Parented to window, which deletes it.
    auto* panel_ = new MainWindowFooter(ui.context, &window);
    MainWindowFooter& panel = *panel_;
    panel.setGeometry(0, 270, 600, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(panel.txtAppInfo->geometry(), QRect(20, 5, 376, 16));
    QCOMPARE(panel.linkAppUrl->geometry(), QRect(20, 28, 368, 15));
    QCOMPARE(panel.StaticText4->geometry(), QRect(408, 6, 136, 15));
    QCOMPARE(panel.linkOstrel->geometry(), QRect(412, 28, 136, 15));
    QCOMPARE(panel.Canvas1->geometry(), QRect(556, 10, 32, 32));
    QCOMPARE(panel.Separator1->geometry(), QRect(0, 0, 605, 1));
    QCOMPARE(panel.focusPolicy(), Qt::NoFocus);
    QCOMPARE(panel.palette().color(QPalette::Window), QColor(0xE6, 0xE6, 0xE6));

    // The design width puts everything back.
    panel.resize(700, 50);
    QCOMPARE(panel.Canvas1->geometry(), QRect(656, 10, 32, 32));
    QCOMPARE(panel.txtAppInfo->geometry(), QRect(20, 5, 476, 16));
}

void TestLinks::footerTexts() {
    UiContext ui;
    MainWindowFooter panel(ui.context);
    QCOMPARE(panel.txtAppInfo->text(),
             QStringLiteral("Vantelo - 1.2.0 (8) © 2024-2026 Les développeurs de Vantelo"));
    QCOMPARE(panel.linkAppUrl->text(), ui.context.msAppUrl);
    // The credit stays blue, dark enough to read on the panel's grey.
    const QColor credit = panel.StaticText4->palette().color(QPalette::WindowText);
    // Blue over green over red, and contrast against the panel's grey of at least the accessible
    // minimum; the colour's name is printed on failure.
    QVERIFY(credit.blue() > credit.green() && credit.green() > credit.red());
    QVERIFY2(AccessibleTexts::contrastRatio(credit, QColor(0xE6, 0xE6, 0xE6)) >=
                 AccessibleTexts::kMinimumTextContrast,
             qPrintable(credit.name()));
    QCOMPARE(panel.linkOstrel->palette().color(QPalette::WindowText), kGrey);
    QCOMPARE(panel.linkAppUrl->palette().color(QPalette::WindowText), kGrey);

    // The texts fit their places at the width the window gives the panel.
    panel.resize(600, 50);
    const QList<const QLabel*> labels{panel.txtAppInfo, panel.linkAppUrl, panel.StaticText4,
                                      panel.linkOstrel};
    for (const QLabel* label : labels) {
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->objectName()));
    }
}

void TestLinks::footerDrawsTheIcon() {
    UiContext ui;
    MainWindowFooter panel(ui.context);
    panel.resize(600, 50);
    const QImage canvas = panel.Canvas1->grab().toImage();
    // The 32×32 canvas in logical pixels, filled corner to corner with the one-colour icon.
    QCOMPARE(canvas.size() / canvas.devicePixelRatio(), QSize(32, 32));
    QCOMPARE(QColor(canvas.pixel(0, 0)), UiContext::iconColour);
    QCOMPARE(QColor(canvas.pixel(canvas.width() - 1, canvas.height() - 1)), UiContext::iconColour);

    // No icon: nothing drawn, nothing told.
    ui.context.pIcon = QImage();
    MainWindowFooter bare(ui.context);
    bare.Canvas1->grab();
    QVERIFY(ui.test.dialogs->shown.isEmpty());
}

void TestLinks::footerLinksOpen() {
    UiContext ui;
    MainWindowFooter panel(ui.context);
    panel.resize(600, 50);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    play(panel.linkAppUrl, QStringLiteral("press"));
    play(panel.linkAppUrl, QStringLiteral("release"));
    play(panel.linkOstrel, QStringLiteral("press"));
    play(panel.linkOstrel, QStringLiteral("release"));
    // The artwork credit leads to the project's site, and nowhere while
    // there is none.
    QList<QUrl> expected{QUrl(ui.context.msAppUrl)};
    // An empty project address means the credit link opens nothing, so only the application's URL
    // is expected.
    if (!ProductInfo::projectAddress().isEmpty())
        expected.append(QUrl(ProductInfo::projectAddress()));
    QCOMPARE(ui.test.openedUrls, expected);
}

QTEST_MAIN(TestLinks)
#include "tst_LinkLabel.moc"
