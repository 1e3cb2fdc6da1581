// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"
#include "MainToolBar.h"
#include "ToolBarItems.h"
#include "UiContext.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The pixel cells the marker may touch: those meeting the closed triangle
// (24, 24), (32, 24), (28, 32), given in logical pixels of size `scale`.
bool touchesMarker(int x, int y, qreal scale) {
    // Converts the device-pixel cell to logical coordinates. For example, at scale 2 the cell x =
    // 50 spans logical 25 to 25.5.
    const qreal left = x / scale, right = (x + 1) / scale;
    const qreal top = y / scale, bottom = (y + 1) / scale;
    // Rows lying wholly above height 24 or wholly below 32 cannot meet the triangle. A cell that
    // only touches an edge, such as bottom == 24, counts as outside.
    if (bottom <= 24 || top >= 32)
        return false;
    // At height h the triangle spans [24 + (h - 24) / 2, 32 - (h - 24) / 2];
    // it is widest at the cell's top.
    const qreal h = qMax<qreal>(top, 24);
    // Example at scale 1: for cell (24, 30), h = 30 gives the span [27, 29]. Its right side is 25,
    // which is not above 27, so the cell is outside. Cell (24, 24) is inside because 25 > 24 and
    // 24 < 32.
    return right > 24 + (h - 24) / 2 && left < 32 - (h - 24) / 2;
}

// Gives a square of `size` device pixels whose logical size is size / ratio. For example, 64 at
// ratio 2.0 is 32 × 32 logical pixels, the same as the 1.0 rows.
QPixmap filled(int size, qreal ratio, const QColor& colour) {
    QPixmap pixmap(size, size);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

// Each slot runs against a fresh toolbar. init builds it and cleanup destroys it, so no state set
// in one test reaches the next.
class TestToolbar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void mainItemsInOrder();
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
    void viewModes();
    void viewWithItsCurrentValueDoesNothing();
    void drawTriangle_data();
    void drawTriangle();
    void drawTriangleByName();
    void enableButtonToggles();
    void enableMenuItemToggles();
    void changeButtonIconSwaps();
    void tags();
    void pressingAButtonSaysItsItem();
    void clickingTheClipBoardButtonOpensItsMenu();
    void itemsTriggerTheirCommands_data();
    void itemsTriggerTheirCommands();
    void itemsFollowTheirCommandsEnabledState();

private:
    // These three objects are created in init and deleted in cleanup. Nothing else owns them.
    UiContext* mUi = nullptr;
    Commands* mCommands = nullptr;
    MainToolBar* mBar = nullptr;
};

// The order matters: the picture set and the commands must exist before AddItems fills the bar
// from them.
void TestToolbar::init() {
    mUi = new UiContext;
    mCommands = new Commands;
    mBar = new MainToolBar;
    ToolBarItems::AddItems(*mBar, mUi->pictures, *mCommands);
    // The 600-pixel width is what the Help position check in mainItemsInOrder relies on (600 - 80
    // = 520).
    mBar->resize(600, 60);
    mBar->show();
    // Waiting for exposure gives the buttons real geometry, so the mouse clicks and position
    // checks in the tests land on them.
    QVERIFY(QTest::qWaitForWindowExposed(mBar));
}

void TestToolbar::cleanup() {
    // Objects are deleted in reverse order of creation, starting with the bar.
    delete mBar;
    delete mCommands;
    delete mUi;
}

void TestToolbar::mainItemsInOrder() {
    struct Expected {
        const char* name;
        const char* caption;
        int style;
    };
    // As the loop checks, items of style 0 and 3 get a button and a picture, and only style 3 gets
    // a menu. Styles 5 and 6 get neither.
    const Expected expected[] = {
        {"DownLoad", "Change BCE", 0},
        {"Space1", "", 5},
        {"Prefs", "Modifier taux de TVA", 0},
        {"Space2", "", 5},
        {"ClipBoard", "Copier > p.papier", 3},
        {"Space3", "", 5},
        {"RateChart", "Historique", 0},
        {"elasticSpace", "", 6},
        {"Help", "Aide", 0},
    };
    const QList<ToolBarItem*> items = mBar->items();
    // Nine entries. A missing or extra item fails here, before any index is read.
    QCOMPARE(items.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ToolBarItem* item = items.at(i);
        QCOMPARE(item->objectName(), QString::fromUtf8(expected[i].name));
        QCOMPARE(item->text(), QString::fromUtf8(expected[i].caption));
        QCOMPARE(item->style(), expected[i].style);
        const bool isButton = expected[i].style == 0 || expected[i].style == 3;
        QCOMPARE(mBar->buttonFor(item) != nullptr, isButton);
        QCOMPARE(item->picture().isNull(), !isButton);
        QCOMPARE(item->menu() != nullptr, expected[i].style == 3);
    }

    // The plain buttons carry their pictures unchanged; the drop-down button
    // carries a marked copy of its own.
    QCOMPARE(items.at(0)->picture().cacheKey(), mUi->pictures.DownLoad().cacheKey());
    // Equal cache keys mean the very same pixmap, not merely one that looks alike.
    QCOMPARE(items.at(6)->picture().cacheKey(), mUi->pictures.RateChartIcon().cacheKey());
    QCOMPARE(items.at(8)->picture().cacheKey(), mUi->pictures.HelpIcon().cacheKey());
    // The ClipBoard picture is a new pixmap whose pixels match what DrawTriangle makes from the
    // set's icon.
    QVERIFY(items.at(4)->picture().cacheKey() != mUi->pictures.ClipboardIcon().cacheKey());
    QCOMPARE(items.at(4)->picture().toImage(),
             MainToolBar::DrawTriangle(mUi->pictures.ClipboardIcon()).toImage());

    QMenu* menu = items.at(4)->menu();
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Valeurs seules"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Intitulés+valeurs"));

    // The flexible space takes what is left, pushing Help to the right end.
    const QWidget* help = mBar->buttonFor(items.at(8));
    // The button's right edge must lie past 520, so the elastic space has taken the spare width.
    QVERIFY(help->geometry().right() > mBar->width() - 80);
}

// An index of -1 means no item may match. The "Clip" row shows that a prefix is not a match, and
// the empty name matches nothing.
void TestToolbar::lookupIgnoresCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("clipboard") << QStringLiteral("clipboard") << 4;
    QTest::newRow("HELP") << QStringLiteral("HELP") << 8;
    QTest::newRow("elasticspace") << QStringLiteral("elasticspace") << 7;
    QTest::newRow("exact") << QStringLiteral("DownLoad") << 0;
    QTest::newRow("unknown") << QStringLiteral("Clip") << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestToolbar::lookupIgnoresCase() {
    QFETCH(QString, name);
    QFETCH(int, index);
    ToolBarItem* found = mBar->ItemByName(name);
    QCOMPARE(found, index < 0 ? nullptr : mBar->items().at(index));
}

// The captions and cache keys are recorded before any view change. IconsOnly blanks the captions
// and CaptionsOnly drops the pictures, so the later checks compare against these saved values.
void TestToolbar::viewModes() {
    const QList<ToolBarItem*> items = mBar->items();
    QStringList captions;
    QList<qint64> icons;
    for (const ToolBarItem* item : items) {
        captions.append(item->text());
        icons.append(item->picture().cacheKey());
    }

    mBar->setView(MainToolBar::IconsOnly);
    QCOMPARE(mBar->view(), MainToolBar::IconsOnly);
    QCOMPARE(mBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QVERIFY(items.at(i)->text().isEmpty());
        QCOMPARE(items.at(i)->picture().cacheKey(), icons.at(i));
    }

    mBar->setView(MainToolBar::CaptionsOnly);
    QCOMPARE(mBar->toolButtonStyle(), Qt::ToolButtonTextOnly);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i)->text(), captions.at(i));
        QVERIFY(items.at(i)->picture().isNull());
        QVERIFY(items.at(i)->icon().isNull());
    }

    mBar->setView(MainToolBar::IconsAndCaptions);
    QCOMPARE(mBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i)->text(), captions.at(i));
        // The same pictures come back: the ClipBoard one still bears its marker.
        QCOMPARE(items.at(i)->picture().cacheKey(), icons.at(i));
        // Spaces have null pictures and therefore null icons; buttons get both back.
        QCOMPARE(items.at(i)->icon().isNull(), items.at(i)->picture().isNull());
    }

    // Straight from captions only to icons only: both survive again.
    mBar->setView(MainToolBar::CaptionsOnly);
    mBar->setView(MainToolBar::IconsOnly);
    mBar->setView(MainToolBar::IconsAndCaptions);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i)->text(), captions.at(i));
        QCOMPARE(items.at(i)->picture().cacheKey(), icons.at(i));
    }
}

void TestToolbar::viewWithItsCurrentValueDoesNothing() {
    ToolBarItem* help = mBar->ItemByName(QStringLiteral("Help"));
    mBar->setView(MainToolBar::IconsOnly);
    help->setText(QStringLiteral("typed while blank"));
    // Setting the same view again must neither stash the typed text nor blank it.
    mBar->setView(MainToolBar::IconsOnly);
    // No second stash (which would lose "Aide") and no blanking.
    QCOMPARE(help->text(), QStringLiteral("typed while blank"));
    mBar->setView(MainToolBar::IconsAndCaptions);
    QCOMPARE(help->text(), QStringLiteral("Aide"));

    // Writing the initial value at the start restores nothing either.
    MainToolBar fresh;
    ToolBarItem* item = fresh.AddButton(QStringLiteral("A"), QStringLiteral("a"), 0);
    // hideCaptions blanks the text, but the view stays at its initial value. Setting
    // IconsAndCaptions is then no change and brings nothing back.
    fresh.hideCaptions();
    fresh.setView(MainToolBar::IconsAndCaptions);
    QVERIFY(item->text().isEmpty());
}

// The ratio column is the device pixel ratio that the marked copy must keep.
void TestToolbar::drawTriangle_data() {
    QTest::addColumn<QPixmap>("source");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("opaque 32") << filled(32, 1.0, QColor(200, 30, 30)) << 1.0;
    QTest::newRow("transparent 32") << filled(32, 1.0, Qt::transparent) << 1.0;
    QTest::newRow("opaque 64 at 2x") << filled(64, 2.0, QColor(30, 200, 30)) << 2.0;
    QTest::newRow("picture set") << QPixmap(
                                        QStringLiteral(VANTELO_SOURCE_RESOURCES "/Clipboard.png"))
                                 << 1.0;
    QPixmap dense(QStringLiteral(VANTELO_SOURCE_RESOURCES "/Clipboard@2x.png"));
    // The ratio is set explicitly so that this row's expected ratio of 2.0 holds.
    dense.setDevicePixelRatio(2.0);
    QTest::newRow("picture set at 2x") << dense << 2.0;
}

void TestToolbar::drawTriangle() {
    QFETCH(QPixmap, source);
    QFETCH(qreal, ratio);
    QVERIFY(!source.isNull());
    // The cache key and the pixels are recorded to prove that DrawTriangle leaves its argument
    // untouched. Converting to ARGB32 makes the pixel comparisons independent of the source
    // format.
    const qint64 key = source.cacheKey();
    const QImage before = source.toImage().convertToFormat(QImage::Format_ARGB32);

    const QPixmap marked = MainToolBar::DrawTriangle(source);

    QCOMPARE(marked.size(), source.size());
    QCOMPARE(marked.devicePixelRatio(), ratio);
    QVERIFY(marked.cacheKey() != key);
    QCOMPARE(source.cacheKey(), key);
    QCOMPARE(source.toImage().convertToFormat(QImage::Format_ARGB32), before);

    const QImage after = marked.toImage().convertToFormat(QImage::Format_ARGB32);
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            // Unchanged pixels are skipped. Any changed one must lie in a cell that touchesMarker
            // allows.
            if (after.pixel(x, y) == before.pixel(x, y))
                continue;
            ++changed;
            QVERIFY2(touchesMarker(x, y, ratio),
                     qPrintable(QStringLiteral("pixel %1,%2 changed").arg(x).arg(y)));
        }
    }
    // This rules out a result that is merely an unchanged copy, including in the transparent row.
    QVERIFY(changed > 0);
    // Well inside the triangle the marker is solid black.
    for (const QPointF logical : {QPointF(28, 25), QPointF(28, 29), QPointF(25.5, 24.5)}) {
        // Logical points are scaled to cells. At ratio 2, (25.5, 24.5) becomes (51, 49), which is
        // still inside the triangle.
        const QPoint cell = (logical * ratio).toPoint();
        QCOMPARE(after.pixel(cell), qRgba(0, 0, 0, 255));
    }
}

void TestToolbar::drawTriangleByName() {
    ToolBarItem* help = mBar->ItemByName(QStringLiteral("Help"));
    const QImage plain = help->picture().toImage();
    // The lower-case name still finds Help, so the lookup by name ignores case as ItemByName does.
    mBar->DrawTriangle(QStringLiteral("help"));
    QCOMPARE(help->picture().toImage(),
             MainToolBar::DrawTriangle(mUi->pictures.HelpIcon()).toImage());
    QVERIFY(help->picture().toImage() != plain);
    // The picture set's own picture is left alone.
    QCOMPARE(mUi->pictures.HelpIcon().toImage(), plain);
    // An unknown name must return without effect or crash; nothing further is checked.
    mBar->DrawTriangle(QStringLiteral("no such button"));

    // Without an icon the marker stands alone on a 32 × 32 picture.
    const QImage alone = MainToolBar::DrawTriangle(QPixmap()).toImage();
    QCOMPARE(alone.size(), QSize(32, 32));
    // At height 26 the triangle spans [25, 31], so (28, 26) is inside. The corner (10, 10) stays
    // fully transparent.
    QCOMPARE(alone.pixel(28, 26), qRgba(0, 0, 0, 255));
    QCOMPARE(qAlpha(alone.pixel(10, 10)), 0);
}

void TestToolbar::enableButtonToggles() {
    ToolBarItem* prefs = mBar->ItemByName(QStringLiteral("Prefs"));
    QVERIFY(prefs->isEnabled());
    // Each call flips the state, so two calls with the same name restore it.
    mBar->EnableButton(nullptr, QStringLiteral("prefs"));
    QVERIFY(!prefs->isEnabled());
    QVERIFY(!mBar->buttonFor(prefs)->isEnabled());
    mBar->EnableButton(nullptr, QStringLiteral("prefs"));
    QVERIFY(prefs->isEnabled());

    // The item given wins over the name.
    ToolBarItem* help = mBar->ItemByName(QStringLiteral("Help"));
    // When an item is given, the name is ignored: Help is toggled and Prefs is untouched.
    mBar->EnableButton(help, QStringLiteral("Prefs"));
    QVERIFY(!help->isEnabled());
    QVERIFY(prefs->isEnabled());
    mBar->EnableButton(help, QString());
    QVERIFY(help->isEnabled());

    mBar->EnableButton(nullptr, QStringLiteral("missing"));
}

void TestToolbar::enableMenuItemToggles() {
    ToolBarItem* clip = mBar->ItemByName(QStringLiteral("ClipBoard"));
    QAction* row = clip->menu()->actions().at(1);
    // Both the button name and the row text are matched regardless of case, and each call toggles
    // only the named row.
    mBar->EnableMenuItem(QStringLiteral("clipboard"), QStringLiteral("intitulés+valeurs"));
    QVERIFY(!row->isEnabled());
    QVERIFY(clip->menu()->actions().at(0)->isEnabled());
    mBar->EnableMenuItem(clip, QStringLiteral("Intitulés+valeurs"));
    QVERIFY(row->isEnabled());

    // Missing button, menu or row: nothing happens.
    mBar->EnableMenuItem(QStringLiteral("Help"), QStringLiteral("Valeurs seules"));
    mBar->EnableMenuItem(QStringLiteral("nothing"), QStringLiteral("Valeurs seules"));
    mBar->EnableMenuItem(clip, QStringLiteral("nothing"));
    QVERIFY(clip->menu()->actions().at(0)->isEnabled());
}

void TestToolbar::changeButtonIconSwaps() {
    ToolBarItem* help = mBar->ItemByName(QStringLiteral("Help"));
    const QPixmap a = mUi->pictures.HelpIcon();
    const QPixmap b = mUi->pictures.EuroIcon();
    // The rule the three calls follow: if the current picture has the first icon's cache key, it
    // becomes the second; otherwise it becomes the first. The third call therefore sets lookAlike.
    mBar->ChangeButtonIcon(QStringLiteral("HELP"), a, b);
    QCOMPARE(help->picture().cacheKey(), b.cacheKey());
    mBar->ChangeButtonIcon(help, a, b);
    QCOMPARE(help->picture().cacheKey(), a.cacheKey());

    // An icon that merely looks like A is not A.
    QPixmap lookAlike = a.copy();
    mBar->ChangeButtonIcon(help, lookAlike, b);
    QCOMPARE(help->picture().cacheKey(), lookAlike.cacheKey());
}

void TestToolbar::tags() {
    ToolBarItem* clip = mBar->ItemByName(QStringLiteral("ClipBoard"));
    // A button that has never been tagged returns an invalid QVariant.
    QVERIFY(!mBar->GetButtonTagValue(clip).isValid());
    mBar->SetButtonTagValue(clip, 42);
    QCOMPARE(mBar->GetButtonTagValue(clip).toInt(), 42);

    // The row is matched regardless of case when the tag is set. The other row and a null item
    // give invalid values.
    mBar->SetMenuItemTagValue(clip, QStringLiteral("VALEURS SEULES"), QStringLiteral("v"));
    QCOMPARE(mBar->GetMenuItemTagValue(clip, QStringLiteral("Valeurs seules")).toString(),
             QStringLiteral("v"));
    QVERIFY(!mBar->GetMenuItemTagValue(clip, QStringLiteral("Intitulés+valeurs")).isValid());
    QVERIFY(!mBar->GetMenuItemTagValue(nullptr, QStringLiteral("Valeurs seules")).isValid());
}

void TestToolbar::pressingAButtonSaysItsItem() {
    QSignalSpy actions(mBar, &MainToolBar::itemPressed);
    ToolBarItem* download = mBar->ItemByName(QStringLiteral("DownLoad"));
    QTest::mouseClick(mBar->buttonFor(download), Qt::LeftButton);
    QCOMPARE(actions.size(), 1);
    // The signal's single argument is the item whose button was clicked.
    QCOMPARE(actions.at(0).at(0).value<ToolBarItem*>(), download);

    // A disabled button raises nothing.
    mBar->EnableButton(download, QString());
    QTest::mouseClick(mBar->buttonFor(download), Qt::LeftButton);
    QCOMPARE(actions.size(), 1);
}

void TestToolbar::clickingTheClipBoardButtonOpensItsMenu() {
    QSignalSpy rows(mBar, &MainToolBar::menuRowChosen);
    ToolBarItem* clip = mBar->ItemByName(QStringLiteral("ClipBoard"));
    QToolButton* button = mBar->buttonFor(clip);
    // In InstantPopup mode a click opens the menu instead of pressing the button. The timer below
    // is how a row gets chosen.
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);

    QWidget* opened = nullptr;
    // The menu runs its own loop; choose a row from inside it.
    QTimer::singleShot(0, this, [&] {
        opened = QApplication::activePopupWidget();
        clip->menu()->actions().at(1)->trigger();
        clip->menu()->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(rows.size(), 1);
    QCOMPARE(opened, clip->menu());
    QCOMPARE(rows.at(0).at(0).value<ToolBarItem*>(), clip);
    QCOMPARE(rows.at(0).at(1).value<QAction*>()->text(), QStringLiteral("Intitulés+valeurs"));
}

namespace {
using CommandOf = QAction* (Commands::*)() const;
}
// The metatype declaration lets QTest data rows and QFETCH carry a pointer to a Commands member
// function.
Q_DECLARE_METATYPE(CommandOf)

void TestToolbar::itemsTriggerTheirCommands_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("row"); // -1 for the button itself
    QTest::addColumn<CommandOf>("command");
    QTest::newRow("DownLoad") << "DownLoad" << -1 << &Commands::reloadRates;
    QTest::newRow("Prefs") << "Prefs" << -1 << &Commands::editVatRates;
    QTest::newRow("RateChart") << "RateChart" << -1 << &Commands::showRateChart;
    QTest::newRow("Help") << "Help" << -1 << &Commands::showHelp;
    QTest::newRow("Valeurs seules") << "ClipBoard" << 0 << &Commands::copyValuesOnly;
    QTest::newRow("Intitulés+valeurs") << "ClipBoard" << 1 << &Commands::copyHeadingsAndValues;
}

// A button or a drop-down row triggers its command's action, that one only,
// once.
void TestToolbar::itemsTriggerTheirCommands() {
    QFETCH(QString, item);
    QFETCH(int, row);
    QFETCH(CommandOf, command);
    // One spy per command action, made before the press, so that any action fired by mistake is
    // counted.
    QList<QSignalSpy*> spies;
    const QList<QAction*> all = mCommands->all();
    for (QAction* action : all)
        spies.append(new QSignalSpy(action, &QAction::triggered));
    // The scope guard deletes the spies even when a QCOMPARE leaves the function early.
    const auto removal = qScopeGuard([&] { qDeleteAll(spies); });

    ToolBarItem* pressed = mBar->ItemByName(item);
    if (row < 0) {
        QTest::mouseClick(mBar->buttonFor(pressed), Qt::LeftButton);
    } else {
        // As in clickingTheClipBoardButtonOpensItsMenu, the row is triggered from inside the
        // menu's loop.
        QTimer::singleShot(0, this, [&] {
            pressed->menu()->actions().at(row)->trigger();
            pressed->menu()->close();
        });
        QTest::mouseClick(mBar->buttonFor(pressed), Qt::LeftButton);
    }
    // Calling the member pointer on mCommands picks out the one action that must have fired.
    const QAction* expected = (mCommands->*command)();
    for (qsizetype i = 0; i < all.size(); ++i)
        QTRY_COMPARE(spies.at(i)->size(), all.at(i) == expected ? 1 : 0);
}

// A command disabled disables the button or row that stands for it.
void TestToolbar::itemsFollowTheirCommandsEnabledState() {
    // Row 1 is the row for copyHeadingsAndValues, as itemsTriggerTheirCommands_data pairs them.
    QAction* row = mBar->ItemByName(QStringLiteral("ClipBoard"))->menu()->actions().at(1);
    ToolBarItem* help = mBar->ItemByName(QStringLiteral("Help"));
    mCommands->copyHeadingsAndValues()->setEnabled(false);
    mCommands->showHelp()->setEnabled(false);
    QVERIFY(!row->isEnabled());
    QVERIFY(!help->isEnabled());
    // Disabling two commands must leave an item tied to a different command enabled.
    QVERIFY(mBar->ItemByName(QStringLiteral("DownLoad"))->isEnabled());
    mCommands->copyHeadingsAndValues()->setEnabled(true);
    mCommands->showHelp()->setEnabled(true);
    QVERIFY(row->isEnabled());
    QVERIFY(help->isEnabled());
}

// Builds main() for this class. The moc include below is needed because a Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestToolbar)
#include "tst_MainToolBar.moc"
