// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutBox.h"
#include "App.h"
#include "HelpWindow.h"
#include "IconCanvas.h"
#include "Legibility.h"
#include "LinkLabel.h"
#include "UiContext.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

// Gathers every top-level widget that is a HelpWindow, whoever owns it, so a test can count the
// open help windows and cleanup can delete them.
QList<HelpWindow*> helpWindows() {
    QList<HelpWindow*> found;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* widget : all) {
        if (auto* help = qobject_cast<HelpWindow*>(widget))
            found.append(help);
    }
    return found;
}

// Writes the bytes to path, replacing any file there; if the file cannot be opened for writing,
// the current test fails and nothing is written.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Runs `act` on the modal about box once its loop is running.
void whileShown(std::function<void(AboutBox*)> act) {
    // A zero-delay single shot runs only when control next reaches an event loop, which here is
    // the modal loop started by exec() or by the call that shows the box, so the caller must queue
    // it before that call.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
        // With no modal about box active, the test fails here and act is never called.
        QVERIFY(box);
        act(box);
    });
}

} // namespace

// QTEST_MAIN runs each private slot as a test; a slot ending in _data supplies the rows for the
// slot of the same name.
class TestHelpAndAbout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void helpTwiceMakesOneWindow();
    void missingHelpFile();
    void helpFileThatIsNotHtml();
    void helpWindowReopensWhereItWasClosed();
    void helpLinks_data();
    void helpLinks();
    void shippedPageAnchorsExist_data();
    void shippedPageAnchorsExist();
    void helpClosesByKeys_data();
    void helpClosesByKeys();
    void helpPageReadsUnderEveryPalette_data();
    void helpPageReadsUnderEveryPalette();
    void englishHelpNamesTheEnglishTexts();

    void aboutLayout();
    void aboutReturnCloses_data();
    void aboutReturnCloses();
    void aboutHelpButton();
    void aboutReopensWhereItWasClosed();
};

// Runs after each test function and deletes any help window still open, so helpWindows() counts
// from zero in the next one.
void TestHelpAndAbout::cleanup() {
    qDeleteAll(helpWindows());
}

// A second help request reuses the open window (same pointer, same page, still one top-level help
// window, no dialog); once that window is closed the application forgets it, and the next request
// builds a new one.
void TestHelpAndAbout::helpTwiceMakesOneWindow() {
    TestEnvironment test;
    App app(test.env);
    QVERIFY(app.Event_Open());
    // Event_Open's first run shows its own notice; clearing it leaves only what the help requests
    // produce for the comparison of messages below.
    test.dialogs->clear(); // the first run's own notice
    app.showHelp();
    QWidget* first = app.helpWindow();
    QVERIFY(first && first->isVisible());
    auto* help = qobject_cast<HelpWindow*>(first);
    QVERIFY(help);
    // The title is "Help" with the application name appended and no space; the same text ends the
    // preference key that the window's place is stored under.
    QCOMPARE(help->windowTitle(), QStringLiteral("HelpVantelo"));
    QVERIFY(help->HTMLViewer1->toPlainText().contains(QStringLiteral("Vantelo")));
    const QUrl source = help->HTMLViewer1->source();

    app.showHelp();
    QCOMPARE(app.helpWindow(), first);
    QCOMPARE(helpWindows().size(), 1);
    QCOMPARE(help->HTMLViewer1->source(), source);
    QCOMPARE(test.dialogs->messages(), QStringList());

    // Closed, it goes; the next request builds a new one.
    first->close();
    // The window may go only once events are processed, so QTRY_VERIFY keeps running the event
    // loop until helpWindow() returns null.
    QTRY_VERIFY(!app.helpWindow());
    app.showHelp();
    QVERIFY(app.helpWindow());
    QCOMPARE(helpWindows().size(), 1);
}

// Pointing the resources folder at an empty temporary folder makes the constructor report the
// missing help file by name through the dialogs, leave the viewer empty and still set the title.
void TestHelpAndAbout::missingHelpFile() {
    UiContext ui;
    QTemporaryDir empty;
    // Set before the HelpWindow is built, because the constructor loads the file; ui.context.env
    // points at this same environment.
    ui.test.env.resourcesFolder = empty.path();
    HelpWindow help(ui.context);
    QCOMPARE(ui.test.dialogs->messages(),
             QStringList{QStringLiteral("The file AideBase.html is missing")});
    QVERIFY(help.HTMLViewer1->toPlainText().isEmpty());
    QCOMPARE(help.windowTitle(), QStringLiteral("HelpVantelo"));
}

// A file that is not valid HTML still loads: no dialog is shown and its words appear, even after
// an unclosed '<'.
void TestHelpAndAbout::helpFileThatIsNotHtml() {
    UiContext ui;
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("AideBase.html")), "plain words < not closed");
    ui.test.env.resourcesFolder = folder.path();
    HelpWindow help(ui.context);
    QVERIFY(ui.test.dialogs->shown.isEmpty());
    QVERIFY(help.HTMLViewer1->toPlainText().contains(QStringLiteral("plain words")));
}

// A new help window opens at 600×400 with a 64×64 minimum; closing it stores its frame under
// "Window_" plus its title, and a second window built from the same context opens at exactly that
// frame.
void TestHelpAndAbout::helpWindowReopensWhereItWasClosed() {
    UiContext ui;
    auto* help = new HelpWindow(ui.context);
    QVERIFY(help->isVisible());
    QCOMPARE(help->size(), QSize(600, 400));
    QVERIFY(help->minimumSize() == QSize(64, 64));
    help->move(140, 120);
    help->resize(640, 420);
    const QRect placed = help->frameGeometry();
    help->close();
    QVERIFY(ui.prefs.keys().contains(QStringLiteral("Window_HelpVantelo")));

    auto* again = new HelpWindow(ui.context);
    QCOMPARE(again->frameGeometry(), placed);
    again->close();
}

// Outside links reach the environment's URL opener unchanged; a link to a place in the page opens
// nothing, written as an empty expected URL.
void TestHelpAndAbout::helpLinks_data() {
    QTest::addColumn<QUrl>("link");
    QTest::addColumn<QUrl>("opened");
    QTest::newRow("web page") << QUrl(QStringLiteral("https://www.ecb.europa.eu/"))
                              << QUrl(QStringLiteral("https://www.ecb.europa.eu/"));
    QTest::newRow("mail") << QUrl(QStringLiteral("mailto:aide@vantelo.example"))
                          << QUrl(QStringLiteral("mailto:aide@vantelo.example"));
    QTest::newRow("place in the page") << QUrl(QStringLiteral("#presse-papiers")) << QUrl();
}

void TestHelpAndAbout::helpLinks() {
    QFETCH(QUrl, link);
    QFETCH(QUrl, opened);
    UiContext ui;
    HelpWindow help(ui.context);
    Q_EMIT help.HTMLViewer1->anchorClicked(link);
    // An empty expected URL means the list of opened URLs must stay empty.
    QCOMPARE(ui.test.openedUrls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{opened});
    // The page stays where it is.
    QCOMPARE(help.HTMLViewer1->source().fileName(), QStringLiteral("AideBase.html"));
}

void TestHelpAndAbout::shippedPageAnchorsExist_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("French") << "AideBase.html";
    QTest::newRow("English") << "AideBase_en.html";
}

// Walks every text fragment of the loaded page: anchor names become targets, and hrefs starting
// with '#' become links with the '#' removed, so href "#presse-papiers" needs an anchor named
// "presse-papiers".
void TestHelpAndAbout::shippedPageAnchorsExist() {
    QFETCH(QString, file);
    UiContext ui;
    ui.context.msAppHelpFile = file;
    HelpWindow help(ui.context);
    QCOMPARE(help.HTMLViewer1->source().fileName(), file);
    QTextDocument* page = help.HTMLViewer1->document();
    QStringList targets;
    QStringList links;
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            targets += format.anchorNames();
            if (format.isAnchor() && format.anchorHref().startsWith(u'#'))
                links += format.anchorHref().mid(1);
        }
    }
    // A page with no in-page links would pass the loop below with nothing checked.
    QVERIFY(!links.isEmpty());
    for (const QString& link : std::as_const(links))
        QVERIFY2(targets.contains(link), qPrintable(QStringLiteral("no anchor ") + link));
}

// Four rows: each shipped page under the light and the dark palette that Legibility provides.
void TestHelpAndAbout::helpPageReadsUnderEveryPalette_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPalette>("palette");
    for (const char* file : {"AideBase.html", "AideBase_en.html"}) {
        QTest::addRow("%s, light", file) << file << Legibility::lightPalette();
        QTest::addRow("%s, dark", file) << file << Legibility::darkPalette();
    }
}

// Each run of text of the page (a heading, a link, a word in colour) is
// measured where it is drawn, the window tall enough to show the whole page.
void TestHelpAndAbout::helpPageReadsUnderEveryPalette() {
    QFETCH(QString, file);
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    // The application palette is global; the scope guard puts the earlier one back even when a
    // check fails and the test returns early.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    UiContext ui;
    ui.context.msAppHelpFile = file;
    HelpWindow help(ui.context);
    QTextBrowser& viewer = *help.HTMLViewer1;
    QTextDocument& page = *viewer.document();
    // Document height plus 100 pixels lets the whole page fit unscrolled, so document coordinates
    // equal viewport pixels; the scroll bar check at 0 confirms it.
    help.resize(help.width(), int(page.size().height()) + 100);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QCOMPARE(viewer.verticalScrollBar()->value(), 0);
    const QImage picture =
        viewer.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QList<Legibility::TextOnScreen> texts;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        // The block's top-left in document coordinates; the positions of the lines in the block's
        // layout are relative to it.
        const QPointF origin = page.documentLayout()->blockBoundingRect(block).topLeft();
        const QTextLayout* layout = block.layout();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            if (run.text().trimmed().isEmpty())
                continue;
            // start and end are offsets within the block, the units that QTextLine's textStart
            // uses: a fragment at document position 120 in a block starting at 100 with length 8
            // gives 20 to 28, and a line covering 0 to 24 then yields from 20 and to 24.
            const int start = run.position() - block.position();
            const int end = start + run.length();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const int from = std::max(start, line.textStart());
                const int to = std::min(end, line.textStart() + line.textLength());
                // Where a line breaks, a run may end or begin with a space.
                if (from >= to || block.text().mid(from, to - from).trimmed().isEmpty())
                    continue;
                // One rectangle per line the fragment occupies, from the cursor's x at from to its
                // x at to, at the line's y and height, shifted by the block's origin.
                const QRectF place(origin.x() + line.cursorToX(from), origin.y() + line.y(),
                                   line.cursorToX(to) - line.cursorToX(from), line.height());
                // A rectangle under one pixel wide has no drawn text to measure.
                if (place.width() < 1)
                    continue;
                Legibility::TextOnScreen seen = Legibility::measure(picture, place.toRect());
                // The first 30 characters name the measurement in a failure message.
                seen.control = run.text().left(30);
                texts.append(seen);
            }
        }
    }
    // Requiring more than 50 measured runs keeps a page that failed to load or lay out from
    // passing with nothing measured.
    QVERIFY(texts.size() > 50);
    QVERIFY2(Legibility::unreadable(texts).isEmpty(), qPrintable(Legibility::unreadable(texts)));
}

// The English page names what the window shows in English: no French text of
// the program (a heading, a caption) is left in it where it has a translation.
void TestHelpAndAbout::englishHelpNamesTheEnglishTexts() {
    // The English translation file, in Qt Linguist's XML format, is read from the source tree next
    // to the resources folder.
    QFile messages(QStringLiteral(VANTELO_SOURCE_RESOURCES "/../translations/vantelo_en.ts"));
    QVERIFY(messages.open(QIODevice::ReadOnly));
    QList<std::pair<QString, QString>> translated;
    QXmlStreamReader reader(&messages);
    QString source;
    // Each source element is kept until the next translation element, which pairs with it.
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"source")
            source = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (reader.name() == u"translation")
            translated.append(
                {source, reader.readElementText(QXmlStreamReader::IncludeChildElements)});
    }
    // Fewer than 100 pairs means the file did not parse as expected; the reader's error message
    // explains why.
    QVERIFY2(translated.size() > 100, qPrintable(reader.errorString()));

    QFile file(QStringLiteral(VANTELO_SOURCE_RESOURCES "/AideBase_en.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));
    // simplified() collapses all whitespace to single spaces, so a phrase broken across lines in
    // the HTML still matches.
    const QString words = page.toPlainText().simplified();
    QStringList french;
    for (const auto& [from, to] : std::as_const(translated)) {
        // Ampersands mark keyboard shortcuts and are dropped from both texts before comparing.
        const QString translation = QString(to).remove(u'&');
        // A heading list is one text, its headings joined by commas.
        const QStringList parts = QString(from).remove(u'&').split(u',');
        for (QString part : parts) {
            part = part.trimmed();
            while (part.endsWith(u':'))
                part = part.chopped(1).trimmed();
            // Parts under 4 characters would match too many English words; a part found inside its
            // own translation reads the same in both languages and is allowed.
            if (part.size() < 4 || translation.contains(part))
                continue;
            // The lookbehind and lookahead reject a letter, digit or underscore on either side, so
            // a part "Aide" does not match inside "Aider".
            const QRegularExpression phrase(
                QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(part)));
            if (words.contains(phrase))
                french.append(part + QStringLiteral(" (") + translation.simplified() + u')');
        }
    }
    QVERIFY2(french.isEmpty(), qPrintable(french.join(u'\n')));
}

void TestHelpAndAbout::helpClosesByKeys_data() {
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("Escape") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::ControlModifier, Qt::Key_W);
}

// The keys close the window from its page, where the focus is, and the
// window keeps its place for the next opening as a click on its close button.
void TestHelpAndAbout::helpClosesByKeys() {
    QFETCH(QKeyCombination, keys);
    TestEnvironment test;
    App app(test.env);
    QVERIFY(app.Event_Open());
    app.showHelp();
    auto* help = qobject_cast<HelpWindow*>(app.helpWindow());
    QVERIFY(help);
    // Key events reach the focused widget only in an active window, so the window is activated and
    // waited for before focusing the page.
    QApplication::setActiveWindow(help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    help->HTMLViewer1->setFocus();
    QTest::keyClick(help->HTMLViewer1, keys.key(), keys.keyboardModifiers());
    QTRY_VERIFY(!app.helpWindow());
    // A non-empty stored geometry shows that closing by keys went through the same saving as the
    // close button.
    QVERIFY(app.prefs().GetPrefString(QStringLiteral("Window_HelpVantelo"), QString()).size() > 0);
}

// The about box has a fixed 380×220 size (minimum equals maximum), a white background and widgets
// at the designed positions.
void TestHelpAndAbout::aboutLayout() {
    UiContext ui;
    AboutBox box(ui.context);
    QCOMPARE(box.size(), QSize(380, 220));
    QCOMPARE(box.minimumSize(), QSize(380, 220));
    QCOMPARE(box.maximumSize(), QSize(380, 220));
    QCOMPARE(box.windowTitle(), QStringLiteral("About Box"));
    QCOMPARE(box.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(box.txtAppName->text(), QStringLiteral("Vantelo"));
    QCOMPARE(box.txtAppName->geometry(), QRect(20, 16, 275, 28));
    QCOMPARE(box.txtAppInfo->text(), ui.context.msAppCopyright);
    QCOMPARE(box.txtUrl->text(), ui.context.msAppUrl);
    QCOMPARE(box.txtUrl->geometry(), QRect(17, 145, 250, 50));
    QCOMPARE(box.btnHelp->text(), QStringLiteral("Help"));
    QCOMPARE(box.btnHelp->geometry(), QRect(287, 145, 69, 20));
    QCOMPARE(box.btnDone->text(), QStringLiteral("OK"));
    QCOMPARE(box.btnDone->geometry(), QRect(287, 180, 69, 20));
    QVERIFY(box.btnDone->isDefault());
    QCOMPARE(box.Canvas1->geometry(), QRect(297, 72, 48, 48));

    // The whole version text shows, right-aligned on the designed right edge.
    QCOMPARE(box.txtAppVersion->text(), ui.context.msAppVersion);
    QCOMPARE(box.txtAppVersion->geometry().right(), 365);
    // The version text's pixel width must fit the label's width, so nothing is cut off.
    QVERIFY(box.txtAppVersion->fontMetrics().horizontalAdvance(box.txtAppVersion->text()) <=
            box.txtAppVersion->width());

    const QImage icon = box.Canvas1->grab().toImage();
    // Dividing by devicePixelRatio gives the logical size on high-DPI screens, where the grab has
    // more pixels.
    QCOMPARE(icon.size() / icon.devicePixelRatio(), QSize(48, 48));
    // The 128×128 icon is drawn into a 48×48 canvas; the bottom-right pixel having the icon's
    // colour shows the picture fills the canvas.
    QCOMPARE(QColor(icon.pixel(icon.width() - 1, icon.height() - 1)), UiContext::iconColour);
}

void TestHelpAndAbout::aboutReturnCloses_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("OK") << QStringLiteral("btnDone");
    QTest::newRow("Help") << QStringLiteral("btnHelp");
    QTest::newRow("link") << QStringLiteral("txtUrl");
}

// Return accepts the dialog whichever of OK, Help or the link has the focus, and never asks for
// help, even when Help holds the focus.
void TestHelpAndAbout::aboutReturnCloses() {
    QFETCH(QString, focus);
    UiContext ui;
    AboutBox box(ui.context);
    whileShown([focus](AboutBox* shown) {
        QWidget* target = shown->findChild<QWidget*>(focus);
        target->setFocus();
        // If the target did not take the focus, Return goes to the dialog itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown,
                        Qt::Key_Return);
    });
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    QVERIFY(!box.isVisible());
    // The title read "About Box" after construction; once shown, it has the application name
    // appended.
    QCOMPARE(box.windowTitle(), QStringLiteral("About BoxVantelo"));
    QCOMPARE(ui.helpRequests, 0);
}

// Clicking Help in the modal about box ends its loop and leaves exactly one visible help window.
void TestHelpAndAbout::aboutHelpButton() {
    TestEnvironment test;
    App app(test.env);
    QVERIFY(app.Event_Open());
    // Queued before showAbout, which returns only once the box's modal loop ends.
    whileShown([](AboutBox* shown) { QTest::mouseClick(shown->btnHelp, Qt::LeftButton); });
    app.showAbout();
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(app.helpWindow() && app.helpWindow()->isVisible());
    QCOMPARE(helpWindows().size(), 1);
}

// Closing the about box stores its frame under "Window_" plus its title, and a new box opens at
// the same frame.
void TestHelpAndAbout::aboutReopensWhereItWasClosed() {
    UiContext ui;
    QRect placed;
    {
        AboutBox box(ui.context);
        whileShown([&placed](AboutBox* shown) {
            shown->move(210, 160);
            placed = shown->frameGeometry();
            shown->close();
        });
        box.exec();
    }
    QVERIFY(ui.prefs.keys().contains(QStringLiteral("Window_About BoxVantelo")));
    AboutBox again(ui.context);
    QRect reopened;
    whileShown([&reopened](AboutBox* shown) {
        reopened = shown->frameGeometry();
        shown->accept();
    });
    again.exec();
    QCOMPARE(reopened, placed);
}

QTEST_MAIN(TestHelpAndAbout)
#include "tst_HelpAndAbout.moc"
