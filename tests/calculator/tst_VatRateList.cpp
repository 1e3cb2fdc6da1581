// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalculatorHost.h"
#include "Database.h"
#include "PreferencesStore.h"
#include "ShadedRectangle.h"
#include "TestSupport.h"
#include "VatRateList.h"
#include "VatRatesDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The four rates of a first run, in the French form with one decimal at least; firstRunDefaults
// expects their tags 2.1, 5.5, 10 and 20 and the 20,0 % row selected.
const QStringList kDefaultTexts{"2,1 %", "5,5 %", "10,0 %", "20,0 %"};

// Reads each row's text in order; rowTags does the same with each row's data as a double, the rate
// that row applies.
QStringList rowTexts(const QComboBox* menu) {
    QStringList texts;
    for (int i = 0; i < menu->count(); ++i)
        texts.append(menu->itemText(i));
    return texts;
}

QList<double> rowTags(const QComboBox* menu) {
    QList<double> tags;
    for (int i = 0; i < menu->count(); ++i)
        tags.append(menu->itemData(i).toDouble());
    return tags;
}

// The program's database and preferences in a temporary folder; a new Store
// on the same environment is the next run.
struct Store {
    // db is declared before prefs, so it is built before prefs takes it; InitPrefDB runs only
    // after InitializeDB, and ok keeps that result for init() and restoredAtNextRun to check.
    explicit Store(TestEnvironment& test) : db(test.env, QStringLiteral("Vantelo")), prefs(db) {
        ok = db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite"));
        prefs.InitPrefDB();
    }
    Database db;
    PreferencesStore prefs;
    bool ok = false;
};

} // namespace

class TestVatRateList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstRunDefaults();
    void restoredAtNextRun_data();
    void restoredAtNextRun();
    void restoredRowsShowTheirRates();
    void editorStartsFromTheMenu();
    void insertion_data();
    void insertion();
    void emptyAddFieldAddsNothing();
    void addFieldKeys_data();
    void addFieldKeys();
    void addFieldTakesTheLocaleSeparator();
    void deletion_data();
    void deletion();
    void deletingUntilEmpty();
    void opener_data();
    void opener();
    void rateChosenInTheEditorRecomputes();
    void editorPlacement();
    void editorLayout_data();
    void editorLayout();

private:
    // Rebuilt by init() before each test and released by cleanup() in the reverse order, menu
    // first, then store, then environment.
    std::unique_ptr<TestEnvironment> test;
    std::unique_ptr<Store> store;
    std::unique_ptr<QComboBox> mainMenu;
};

void TestVatRateList::initTestCase() {
    // The default locale is French for the whole class, which gives the comma forms of every
    // expected text; tests that need English change it only for a scope with ScopedDefaultLocale.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestVatRateList::init() {
    test = std::make_unique<TestEnvironment>();
    store = std::make_unique<Store>(*test);
    QVERIFY(store->ok);
    // A first run on a new database raises a notice; clearing it leaves shown empty, so the counts
    // that deletion and deletingUntilEmpty check see only their own requests.
    test->dialogs->clear(); // the notice of a first run's new database
    mainMenu = std::make_unique<QComboBox>();
    // The main menu is filled from the preferences before each test, so on the fresh store it
    // holds the four defaults.
    VatRateList::TVARatePupMnu_Open(mainMenu.get(), store->prefs);
}

void TestVatRateList::cleanup() {
    mainMenu.reset();
    store.reset();
    test.reset();
}

void TestVatRateList::firstRunDefaults() {
    QCOMPARE(rowTexts(mainMenu.get()), kDefaultTexts);
    QCOMPARE(rowTags(mainMenu.get()), (QList<double>{2.1, 5.5, 10, 20}));
    QCOMPARE(mainMenu->currentIndex(), 3);
    QCOMPARE(mainMenu->currentText(), QStringLiteral("20,0 %"));
}

// Each row stores a list and a selection, writes them, reads them back through a new Store and
// expects the restored texts and selection; an empty list, or rows with no selection (index -1),
// bring back the four defaults with 20,0 % selected.
void TestVatRateList::restoredAtNextRun_data() {
    QTest::addColumn<QList<double>>("stored");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("expectedSelection");

    QTest::newRow("edited list") << QList<double>{0.5, 5.5, 8.5, 19.6} << 2
                                 << QStringList{",5 %", "5,5 %", "8,5 %", "19,6 %"} << 2;
    QTest::newRow("emptied list restores the defaults")
        << QList<double>{} << -1 << kDefaultTexts << 3;
    QTest::newRow("rows without a selection restore the defaults alone")
        << QList<double>{7, 8} << -1 << kDefaultTexts << 3;
}

void TestVatRateList::restoredAtNextRun() {
    QFETCH(QList<double>, stored);
    QFETCH(int, selected);
    QFETCH(QStringList, texts);
    QFETCH(int, expectedSelection);

    mainMenu->clear();
    for (double rate : stored)
        VatRateList::addRate(mainMenu.get(), rate);
    mainMenu->setCurrentIndex(selected);
    // Close puts the menu into the preferences and WritePrefDB saves them, so the next Store finds
    // them.
    VatRateList::TVARatePupMnu_Close(mainMenu.get(), store->prefs);
    QVERIFY(store->prefs.WritePrefDB());

    // A new Store on the same environment reopens the same files, as the next run of the program
    // would.
    store = std::make_unique<Store>(*test);
    QVERIFY(store->ok);
    QComboBox restored;
    VatRateList::TVARatePupMnu_Open(&restored, store->prefs);
    QCOMPARE(rowTexts(&restored), texts);
    // Tags are compared only when the stored list was kept; in the other rows the defaults come
    // back in its place.
    if (!stored.isEmpty() && selected >= 0)
        QCOMPARE(rowTags(&restored), stored);
    QCOMPARE(restored.currentIndex(), expectedSelection);
}

// The keys are written by hand: an item count, the row-tag settings, then a text and a tag for
// each row, and a selection. "1,8 %" carries the tag 1.75 yet shows "1,75 %", and "5.5 %" shows
// "5,5 %", so each shown text is rebuilt from its tag in the current locale.
void TestVatRateList::restoredRowsShowTheirRates() {
    // Rows stored by an earlier version, some under another locale, some
    // in the one-decimal form: each row shows the rate it applies.
    PreferencesStore& prefs = store->prefs;
    const QString key = VatRateList::prefKey();
    const QStringList storedTexts{"1,8 %", "5.5 %", "19,6 %", "20.0 %"};
    const QList<double> tags{1.75, 5.5, 19.6, 20};
    prefs.SetPrefNumber(key + "_Items", storedTexts.size());
    prefs.SetPrefNumber(key + "_RowTags", 1);
    prefs.SetPrefNumber(key + "_RowTagType", 5);
    for (int i = 0; i < storedTexts.size(); ++i) {
        prefs.SetPrefString(key + "_Item " + QString::number(i), storedTexts.at(i));
        prefs.SetPrefDouble(key + "_RowTag " + QString::number(i), tags.at(i));
    }
    prefs.SetPrefNumber(key + "_Selection", 0);

    QComboBox restored;
    VatRateList::TVARatePupMnu_Open(&restored, prefs);
    QCOMPARE(rowTexts(&restored), (QStringList{"1,75 %", "5,5 %", "19,6 %", "20,0 %"}));
    QCOMPARE(rowTags(&restored), tags);
    {
        const ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        QComboBox inEnglish;
        VatRateList::TVARatePupMnu_Open(&inEnglish, prefs);
        QCOMPARE(rowTexts(&inEnglish), (QStringList{"1.75 %", "5.5 %", "19.6 %", "20.0 %"}));
    }
}

// The editor starts with the main menu's rows and tags, but with its own selection on index 3
// while the main menu has index 1; Modified starts false.
void TestVatRateList::editorStartsFromTheMenu() {
    mainMenu->setCurrentIndex(1);
    VatRatesDialog editor(mainMenu.get(), store->prefs, *test->dialogs);
    QCOMPARE(rowTexts(editor.UpdateTVAMenu()), kDefaultTexts);
    QCOMPARE(rowTags(editor.UpdateTVAMenu()), rowTags(mainMenu.get()));
    QCOMPARE(editor.UpdateTVAMenu()->currentIndex(), 3);
    QVERIFY(!editor.Modified);
}

void TestVatRateList::insertion_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selected");
    QTest::addColumn<double>("tag");

    QTest::newRow("8,5 between 5,5 and 10")
        << "8,5" << QStringList{"2,1 %", "5,5 %", "8,5 %", "10,0 %", "20,0 %"} << 2 << 8.5;
    QTest::newRow("20 already there") << "20" << kDefaultTexts << 3 << 20.0;
    QTest::newRow("20,0 already there") << "20,0" << kDefaultTexts << 3 << 20.0;
    QTest::newRow("25 at the end")
        << "25" << QStringList{"2,1 %", "5,5 %", "10,0 %", "20,0 %", "25,0 %"} << 4 << 25.0;
    QTest::newRow("1 at the top") << "1"
                                  << QStringList{"1,0 %", "2,1 %", "5,5 %", "10,0 %", "20,0 %"} << 0
                                  << 1.0;
    QTest::newRow("0,5 without a leading zero")
        << "0,5" << QStringList{",5 %", "2,1 %", "5,5 %", "10,0 %", "20,0 %"} << 0 << 0.5;
    // A rate is shown with the decimals it has, up to two, and applied as it
    // is shown.
    QTest::newRow("1,75 with its two decimals")
        << "1,75" << QStringList{"1,75 %", "2,1 %", "5,5 %", "10,0 %", "20,0 %"} << 0 << 1.75;
    QTest::newRow("1,05 keeps its zero")
        << "1,05" << QStringList{"1,05 %", "2,1 %", "5,5 %", "10,0 %", "20,0 %"} << 0 << 1.05;
    QTest::newRow("2,10 is 2,1 already there") << "2,10" << kDefaultTexts << 0 << 2.1;
    QTest::newRow("a third decimal rounded off")
        << ",125" << QStringList{",13 %", "2,1 %", "5,5 %", "10,0 %", "20,0 %"} << 0 << 0.13;
    QTest::newRow("typed beyond four characters")
        << "19,65" << QStringList{"2,1 %", "5,5 %", "10,0 %", "19,6 %", "20,0 %"} << 3 << 19.6;
}

void TestVatRateList::insertion() {
    QFETCH(QString, typed);
    QFETCH(QStringList, texts);
    QFETCH(int, selected);
    QFETCH(double, tag);

    VatRatesDialog editor(mainMenu.get(), store->prefs, *test->dialogs);
    editor.show();
    // keyClicks goes through the field's key handling, so the four-character limit and the
    // separator rules apply as they would for typing.
    QTest::keyClicks(editor.AddTVAFld, typed);
    editor.AddTVAPBtn->click();

    QComboBox* menu = editor.UpdateTVAMenu();
    QCOMPARE(rowTexts(menu), texts);
    QCOMPARE(menu->currentIndex(), selected);
    QCOMPARE(menu->currentData().toDouble(), tag);
    // Modified is expected true in every row, even when the rate was already there and no row was
    // added.
    QVERIFY(editor.Modified);
    // The entry is selected, ready to be replaced by the next one.
    QCOMPARE(editor.AddTVAFld->selectedText(), editor.AddTVAFld->text());
    // The main menu is not touched by the editor itself.
    QCOMPARE(rowTexts(mainMenu.get()), kDefaultTexts);
}

// Ajouter with an empty field changes neither the rows nor Modified.
void TestVatRateList::emptyAddFieldAddsNothing() {
    VatRatesDialog editor(mainMenu.get(), store->prefs, *test->dialogs);
    editor.AddTVAPBtn->click();
    QCOMPARE(rowTexts(editor.UpdateTVAMenu()), kDefaultTexts);
    QVERIFY(!editor.Modified);
}

// Each row sets a text and a caret, presses one key and expects the text and caret after it:
// digits and the comma go in, a full stop becomes the comma only while none is there, a letter or
// minus at the end is refused, a space is taken, and at four characters a letter is refused.
void TestVatRateList::addFieldKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    QTest::newRow("digit") << "1" << 1 << int(Qt::Key_5) << "15" << 2;
    QTest::newRow("comma") << "1" << 1 << int(Qt::Key_Comma) << "1," << 2;
    QTest::newRow("letter at the end") << "12" << 2 << int(Qt::Key_X) << "12" << 2;
    // A full stop types the comma, once.
    QTest::newRow("full stop at the end") << "12" << 2 << int(Qt::Key_Period) << "12," << 3;
    QTest::newRow("full stop after the comma") << "1," << 2 << int(Qt::Key_Period) << "1," << 2;
    QTest::newRow("minus at the end") << "12" << 2 << int(Qt::Key_Minus) << "12" << 2;
    QTest::newRow("letter between digits") << "12" << 1 << int(Qt::Key_X) << "1x" << 2;
    QTest::newRow("space stays") << "12" << 2 << int(Qt::Key_Space) << "12 " << 3;
    QTest::newRow("backspace") << "125" << 3 << int(Qt::Key_Backspace) << "12" << 2;
    QTest::newRow("forward delete removes one character")
        << "125" << 0 << int(Qt::Key_Delete) << "25" << 0;
    QTest::newRow("letter beyond the limit") << "19,6" << 4 << int(Qt::Key_X) << "19,6" << 4;
}

void TestVatRateList::addFieldKeys() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);

    VatRatesDialog editor(mainMenu.get(), store->prefs, *test->dialogs);
    editor.show();
    editor.AddTVAFld->setText(text);
    editor.AddTVAFld->setCursorPosition(caret);
    QTest::keyClick(editor.AddTVAFld, Qt::Key(key));
    QCOMPARE(editor.AddTVAFld->text(), expected);
    QCOMPARE(editor.AddTVAFld->cursorPosition(), expectedCaret);
}

// Under English the comma is refused, "8," leaving "8", and the full stop is the separator, so
// "8.5" adds a row shown "8.5 %" with tag 8.5.
void TestVatRateList::addFieldTakesTheLocaleSeparator() {
    const ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));

    QComboBox menu;
    VatRateList::TVARatePupMnu_Open(&menu, store->prefs);
    VatRatesDialog editor(&menu, store->prefs, *test->dialogs);
    editor.show();
    QTest::keyClicks(editor.AddTVAFld, QStringLiteral("8,"));
    QCOMPARE(editor.AddTVAFld->text(), QStringLiteral("8"));
    editor.AddTVAFld->clear();
    QTest::keyClicks(editor.AddTVAFld, QStringLiteral("8.5"));
    editor.AddTVAPBtn->click();
    QCOMPARE(editor.UpdateTVAMenu()->currentText(), QStringLiteral("8.5 %"));
    QCOMPARE(editor.UpdateTVAMenu()->currentData().toDouble(), 8.5);
}

// Each row picks a row and the answer to the question (0 Supprimer, 1 Abandonner, -1 closed
// another way), then expects the rows left, the selection and Modified; after a deletion the row
// that moves into the deleted index is selected, or the new last row when the last one was
// deleted.
void TestVatRateList::deletion_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("modified");

    QTest::newRow("10,0 then 20,0 is selected")
        << 2 << 0 << QStringList{"2,1 %", "5,5 %", "20,0 %"} << "20,0 %" << true;
    QTest::newRow("the last row, then 10,0")
        << 3 << 0 << QStringList{"2,1 %", "5,5 %", "10,0 %"} << "10,0 %" << true;
    QTest::newRow("the first row")
        << 0 << 0 << QStringList{"5,5 %", "10,0 %", "20,0 %"} << "5,5 %" << true;
    QTest::newRow("Abandonner changes nothing") << 2 << 1 << kDefaultTexts << "10,0 %" << false;
    QTest::newRow("dialog closed otherwise") << 2 << -1 << kDefaultTexts << "10,0 %" << false;
}

void TestVatRateList::deletion() {
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QStringList, texts);
    QFETCH(QString, selected);
    QFETCH(bool, modified);

    VatRatesDialog editor(mainMenu.get(), store->prefs, *test->dialogs);
    editor.UpdateTVAMenu()->setCurrentIndex(row);
    const QString rowText = editor.UpdateTVAMenu()->currentText();
    // The answers list holds the reply the next question gets; shown keeps each question asked, so
    // its wording can be checked below.
    test->dialogs->answers = {answer};
    editor.DelTVAPBtn->click();

    // One click asks exactly one question, naming the row's text, with Supprimer as button 0,
    // Abandonner as the cancel button, and the editor as its parent.
    QCOMPARE(test->dialogs->shown.size(), 1);
    const DialogRequest& request = test->dialogs->shown.first();
    QCOMPARE(request.message,
             QStringLiteral("Voulez-vous vraiment supprimer le taux de TVA : ") + rowText);
    QCOMPARE(request.title, QString());
    QCOMPARE(request.icon, DialogRequest::Icon::Caution);
    QCOMPARE(request.buttons, (QStringList{"Supprimer", "Abandonner"}));
    QCOMPARE(request.cancelButton, 1);
    QCOMPARE(request.parent, &editor);

    QCOMPARE(rowTexts(editor.UpdateTVAMenu()), texts);
    QCOMPARE(editor.UpdateTVAMenu()->currentText(), selected);
    QCOMPARE(editor.Modified, modified);
}

// Four clicks empty the four-row list, which must then have no selection.
void TestVatRateList::deletingUntilEmpty() {
    VatRatesDialog editor(mainMenu.get(), store->prefs, *test->dialogs);
    for (int i = 0; i < 4; ++i)
        editor.DelTVAPBtn->click();
    QCOMPARE(editor.UpdateTVAMenu()->count(), 0);
    QCOMPARE(editor.UpdateTVAMenu()->currentIndex(), -1);

    // Nothing left to delete: no question, no change.
    test->dialogs->clear();
    editor.DelTVAPBtn->click();
    QVERIFY(test->dialogs->shown.isEmpty());

    // A rate can be added to the empty list.
    editor.AddTVAFld->setText(QStringLiteral("7"));
    editor.AddTVAPBtn->click();
    QCOMPARE(rowTexts(editor.UpdateTVAMenu()), QStringList{"7,0 %"});
    QCOMPARE(editor.UpdateTVAMenu()->currentIndex(), 0);
}

// Each row gives an action in the editor, how it ends, the main menu's rows and selection
// afterwards, and whether editVatRates reports the list replaced; only Terminer after an add or a
// deletion replaces it, re-adding 20 counting as well, while choosing a row, the close box or
// Escape leave the menu as it was.
void TestVatRateList::opener_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("replaced");

    const QStringList with85{"2,1 %", "5,5 %", "8,5 %", "10,0 %", "20,0 %"};
    QTest::newRow("Terminer without a change") << ""
                                               << "Terminer" << kDefaultTexts << 1 << false;
    QTest::newRow("Terminer after choosing a row") << "choose"
                                                   << "Terminer" << kDefaultTexts << 1 << false;
    QTest::newRow("Terminer after adding") << "add"
                                           << "Terminer" << with85 << 2 << true;
    QTest::newRow("Terminer after re-adding 20") << "add 20"
                                                 << "Terminer" << kDefaultTexts << 3 << true;
    QTest::newRow("close box after adding") << "add"
                                            << "close" << kDefaultTexts << 1 << false;
    QTest::newRow("Escape after adding") << "add"
                                         << "escape" << kDefaultTexts << 1 << false;
    QTest::newRow("Terminer after deleting everything")
        << "delete all"
        << "Terminer" << QStringList{} << -1 << true;
}

void TestVatRateList::opener() {
    QFETCH(QString, action);
    QFETCH(QString, end);
    QFETCH(QStringList, texts);
    QFETCH(int, selected);
    QFETCH(bool, replaced);

    CalculatorHost host;
    QVERIFY(host.showActive());
    host.vatMenu->clear();
    VatRateList::TVARatePupMnu_Open(host.vatMenu, store->prefs);
    host.vatMenu->setCurrentIndex(1);
    // The spy counts only selection changes made after the starting selection of index 1.
    QSignalSpy changes(host.vatMenu, &QComboBox::currentIndexChanged);

    bool shown = false;
    // editVatRates blocks in the modal editor, so the steps are queued on the event loop and run
    // once the editor is the active modal widget; if it is not, the lambda returns and shown stays
    // false, failing the test.
    QTimer::singleShot(0, this, [&] {
        auto* editor = qobject_cast<VatRatesDialog*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        shown = editor->isVisible();
        if (action == u"choose") {
            editor->UpdateTVAMenu()->setCurrentIndex(0);
        } else if (action.startsWith(u"add")) {
            editor->AddTVAFld->setText(action == u"add" ? QStringLiteral("8,5")
                                                        : QStringLiteral("20"));
            editor->AddTVAPBtn->click();
        } else if (action == u"delete all") {
            while (editor->UpdateTVAMenu()->count() > 0)
                editor->DelTVAPBtn->click();
        }
        if (end == u"Terminer")
            editor->EndPBtn->click();
        else if (end == u"close")
            editor->close();
        else
            QTest::keyClick(editor, Qt::Key_Escape);
    });
    // The result tells whether the editor's list replaced the host's menu.
    const bool result = editVatRates(&host, host.vatMenu, store->prefs, *test->dialogs);

    QVERIFY(shown);
    QCOMPARE(result, replaced);
    QCOMPARE(rowTexts(host.vatMenu), texts);
    QCOMPARE(host.vatMenu->currentIndex(), selected);
    // A replaced list fires one selection change, for its final selection.
    QCOMPARE(changes.size(), replaced ? 1 : 0);
    if (replaced)
        QCOMPARE(changes.first().first().toInt(), selected);
    // The editor must be closed once editVatRates returns.
    QVERIFY(!QApplication::activeModalWidget());
}

// Typing 120 in field 2 at 20 % gives an amount of 100; after 5,5 % is chosen in the editor the
// 100 stays and the rest follow: 100 × 5,5 % = 5,50 and a total of 105,50, and in the currency
// 108,66 × 5,5 % = 5,976, shown 5,98, and a total of 114,64.
void TestVatRateList::rateChosenInTheEditorRecomputes() {
    CalculatorHost host;
    QVERIFY(host.showActive());
    host.vatMenu->clear();
    VatRateList::TVARatePupMnu_Open(host.vatMenu, store->prefs);
    host.field(2)->setFocus(Qt::MouseFocusReason);
    typeText(QStringLiteral("120"));

    QTimer::singleShot(0, this, [&] {
        auto* editor = qobject_cast<VatRatesDialog*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        editor->AddTVAFld->setText(QStringLiteral("5,5"));
        editor->AddTVAPBtn->click();
        editor->EndPBtn->click();
    });
    QVERIFY(editVatRates(&host, host.vatMenu, store->prefs, *test->dialogs));

    QCOMPARE(host.vatMenu->currentText(), QStringLiteral("5,5 %"));
    QStringList shown = host.texts();
    // Field 2 was typed into and may show its ungrouped editing form, so it is read and rewritten
    // in display form before the comparison.
    shown[2] = AmountText::displayForm(AmountText::read(shown[2]));
    QCOMPARE(shown, fr(QStringList{"100,00", "5,50", "105,50", "108,66", "5,98", "114,64"}));
}

// On first use Event_Open centres the editor over its parent, and Event_Close stores its position
// and fixed 330 × 172 size under the window key; a later editVatRates opens it at the stored place
// and stores where it was left.
void TestVatRateList::editorPlacement() {
    QWidget parent;
    parent.setGeometry(100, 80, 600, 320);
    parent.show();
    const QString key = QStringLiteral("Window_Modification taux de TVA");

    // First use: centred over the window.
    {
        VatRatesDialog editor(mainMenu.get(), store->prefs, *test->dialogs, &parent);
        editor.Event_Open();
        // Within the width of a window frame, which the platform adds once shown.
        const QPoint offset = editor.frameGeometry().center() - parent.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 8,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        editor.move(40, 50);
        QVERIFY(QTest::qWaitFor([&editor] { return editor.pos() == QPoint(40, 50); }));
        editor.Event_Close();
    }
    // The stored text starts with x, y, width and height, so the move to 40,50 was recorded.
    QVERIFY(store->prefs.GetPrefString(key, QString()).startsWith(u"40,50,330,172"));

    // Next use: where it was left.
    QTimer::singleShot(0, this, [] {
        if (auto* editor = qobject_cast<VatRatesDialog*>(QApplication::activeModalWidget())) {
            if (editor->pos() == QPoint(40, 50)) {
                // The platform confirms a move of a shown window later.
                editor->move(60, 70);
                (void)QTest::qWaitFor([editor] { return editor->pos() == QPoint(60, 70); });
            }
            editor->EndPBtn->click();
        }
    });
    // This call returns only after the queued lambda has clicked Terminer.
    editVatRates(&parent, mainMenu.get(), store->prefs, *test->dialogs);
    QVERIFY(store->prefs.GetPrefString(key, QString()).startsWith(u"60,70,330,172"));
}

// Each row gives a control's geometry inside the fixed 330 × 172 editor and its text, empty for
// controls that show none.
void TestVatRateList::editorLayout_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("DelTVARec") << "DelTVARec" << QRect(20, 10, 290, 55) << "";
    QTest::newRow("InfoDelLbl") << "InfoDelLbl" << QRect(30, 12, 233, 20)
                                << "Sélectionnez le taux de TVA à : ";
    QTest::newRow("TVARate") << "TVARate" << QRect(30, 35, 75, 20) << "";
    QTest::newRow("DelTVAPBtn") << "DelTVAPBtn" << QRect(220, 36, 80, 20) << "Supprimer";
    QTest::newRow("AddTVARec") << "AddTVARec" << QRect(20, 77, 290, 55) << "";
    QTest::newRow("AddLbl") << "AddLbl" << QRect(30, 78, 207, 20) << "Ajouter une valeur de TVA : ";
    QTest::newRow("AddTVAFld") << "AddTVAFld" << QRect(30, 100, 75, 24) << "";
    QTest::newRow("TVALbl") << "TVALbl" << QRect(110, 102, 26, 20) << " % ";
    QTest::newRow("AddTVAPBtn") << "AddTVAPBtn" << QRect(220, 102, 80, 20) << "Ajouter";
    QTest::newRow("EndPBtn") << "EndPBtn" << QRect(86, 144, 158, 20) << "Terminer";
}

void TestVatRateList::editorLayout() {
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    VatRatesDialog editor(mainMenu.get(), store->prefs, *test->dialogs);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Modification taux de TVA"));
    QVERIFY(editor.isModal());
    QCOMPARE(editor.minimumSize(), QSize(330, 172));
    QCOMPARE(editor.maximumSize(), QSize(330, 172));

    // Maps each row's name to the editor's member, so one data-driven test checks every control.
    const QHash<QString, QWidget*> controls{
        {"DelTVARec", editor.DelTVARec},   {"InfoDelLbl", editor.InfoDelLbl},
        {"TVARate", editor.TVARate},       {"DelTVAPBtn", editor.DelTVAPBtn},
        {"AddTVARec", editor.AddTVARec},   {"AddLbl", editor.AddLbl},
        {"AddTVAFld", editor.AddTVAFld},   {"TVALbl", editor.TVALbl},
        {"AddTVAPBtn", editor.AddTVAPBtn}, {"EndPBtn", editor.EndPBtn}};
    QWidget* widget = controls.value(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), text);
        // No button is default or auto-default, so Return presses none of them.
        QVERIFY(!button->isDefault() && !button->autoDefault());
    }
    // The two shaded rectangles carry no text and are left out of the 12-pixel font check.
    if (!control.endsWith(u"Rec"))
        QCOMPARE(widget->font().pixelSize(), 12);
    // These checks do not depend on the row and hold in each of them: the bold percent label, the
    // four-character limit of the add field and its right alignment.
    QCOMPARE(editor.TVALbl->font().bold(), true);
    QCOMPARE(editor.AddTVAFld->typedLimit(), 4);
    QVERIFY(editor.AddTVAFld->alignment() & Qt::AlignRight);
}

QTEST_MAIN(TestVatRateList)
#include "tst_VatRateList.moc"
