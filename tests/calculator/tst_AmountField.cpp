// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountField.h"
#include "CalculatorHost.h"
#include "EditCommands.h"
#include "KeyCodes.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Three fields in a ring and one without a next field, nothing else: the
// field's own behaviour, with no owner reacting to its keys.
class Ring : public QWidget {
public:
    Ring() {
        auto* layout = new QVBoxLayout(this);
        for (auto& field : fields) {
            field = new AmountField(this);
            layout->addWidget(field);
        }
        fields[0]->ChampSuivant = fields[1];
        fields[1]->ChampSuivant = fields[2];
        fields[2]->ChampSuivant = fields[0];
        other = new QLineEdit(this);
        layout->addWidget(other);
    }
    // Indexed 0 to 3: the constructor links fields 0, 1 and 2 into a ring through ChampSuivant and
    // sets nothing on fields[3], so fields[3] shows how a field behaves with no next field.
    std::array<AmountField*, 4> fields{}; // fields[3] has no next field
    QLineEdit* other = nullptr;
};

} // namespace

// Each test gets a fresh Ring from init() and loses it in cleanup(), so focus, text, limits and
// signal connections never carry over from one test to the next.
class TestAmountField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void focusForms_data();
    void focusForms();
    void tabbingThroughEmptyFields();
    void moveKeys_data();
    void moveKeys();
    void moveKeysWithoutNextField();
    void rejectBadChar_data();
    void rejectBadChar();
    void testChange_data();
    void testChange();
    void editMenu_data();
    void editMenu();
    void clipboardCommands_data();
    void clipboardCommands();
    void copyOfAGroupedFigure();
    void refusedShortcuts_data();
    void refusedShortcuts();
    void keyOfAWindowShortcut_data();
    void keyOfAWindowShortcut();
    void noContextMenu();
    void typedLimit();
    void keyCharacter_data();
    void keyCharacter();
    void ownerHearsAfterTheField();
    void windowSwitchIsNoFocusChange();

private:
    void focus(int index);
    std::unique_ptr<Ring> ring;
};

void TestAmountField::initTestCase() {
    // Every expected text here uses the French forms, with a comma for decimals, so the default
    // locale has to be French before any field is built or formats a number.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestAmountField::init() {
    // Showing the window and waiting until it is active is needed because keyboard focus and
    // simulated key events only reach widgets in the active window.
    ring = std::make_unique<Ring>();
    ring->show();
    ring->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ring.get()));
    // The window gave its first field the focus; start from outside.
    ring->other->setFocus(Qt::MouseFocusReason);
    // The fields are cleared after focus has moved to `other`, so no field starts a test holding
    // focus or text.
    for (AmountField* field : ring->fields)
        field->clear();
}

void TestAmountField::cleanup() {
    ring.reset();
}

// All focus changes in the tests use MouseFocusReason. Checking focusWidget() straight afterwards
// makes a test fail here if the focus change did not happen, not at a later and more confusing
// comparison.
void TestAmountField::focus(int index) {
    ring->fields[index]->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), ring->fields[index]);
}

// Columns: `text` is set while the field has no focus, `editing` is the text once focus arrives,
// `saved` is SavedText after that, and `display` is the text once focus leaves. For example "12,5"
// gains a second decimal and "125x" keeps only its leading number as "125,00".
void TestAmountField::focusForms_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("editing");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("display");

    QTest::newRow("grouped amount") << fr("1_234,50") << "1234,50"
                                    << "1234,50" << fr("1_234,50");
    QTest::newRow("one decimal") << "12,5"
                                 << "12,50"
                                 << "12,50"
                                 << "12,50";
    QTest::newRow("below one") << ",5"
                               << ",50"
                               << ",50"
                               << ",50";
    QTest::newRow("leading number") << "125x"
                                    << "125,00"
                                    << "125,00"
                                    << "125,00";
    QTest::newRow("huge") << fr("119_999_999_998,80") << "119999999998,80"
                          << "119999999998,80" << fr("119_999_999_998,80");
    QTest::newRow("empty stays empty and keeps the saved text") << ""
                                                                << ""
                                                                << "earlier"
                                                                << "";
}

void TestAmountField::focusForms() {
    QFETCH(QString, text);
    QFETCH(QString, editing);
    QFETCH(QString, saved);
    QFETCH(QString, display);

    AmountField* field = ring->fields[0];
    // A marker value: the empty row expects it to survive, and every other row expects it to be
    // replaced by the editing form.
    field->SavedText = QStringLiteral("earlier");
    field->setText(text);
    focus(0);
    QCOMPARE(field->text(), editing);
    QCOMPARE(field->SavedText, saved);
    // Moving focus to the plain line edit is what triggers the display form; SavedText must stay
    // the same through that change.
    ring->other->setFocus(Qt::MouseFocusReason);
    QCOMPARE(field->text(), display);
    QCOMPARE(field->SavedText, saved);
}

// Starting at field 0, three Tabs follow ChampSuivant through 1, 2 and back to 0, not the window's
// own focus chain.
void TestAmountField::tabbingThroughEmptyFields() {
    focus(0);
    strokeKey(Qt::Key_Tab);
    strokeKey(Qt::Key_Tab);
    strokeKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ring->fields[0]);
    // Fields nobody filled stay empty.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(ring->fields[i]->text(), QString());
}

// Every row has to move focus from field 1 to its ChampSuivant. Shift-Tab and Backtab also go
// forward, never back.
void TestAmountField::moveKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("Shift-Tab goes forward too") << int(Qt::Key_Tab) << int(Qt::ShiftModifier);
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestAmountField::moveKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);

    focus(1);
    typeText(QStringLiteral("12"));
    // The spy starts after the typing, so it only records what the move key itself reports to the
    // owner.
    QSignalSpy downs(ring->fields[1], &AmountField::keyDown);
    strokeKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), ring->fields[2]);
    // Leaving the field with a move key formats it just as a mouse focus change would: "12"
    // becomes "12,00".
    QCOMPARE(ring->fields[1]->text(), QStringLiteral("12,00"));
    // Consumed by the field: the owner does not hear the press.
    for (const auto& down : downs)
        QCOMPARE(down.at(0).value<QChar>(), QChar(0)); // the modifier's own press
}

void TestAmountField::moveKeysWithoutNextField() {
    // fields[3] has no ChampSuivant, so Return and Enter have nowhere to go. Focus stays, and the
    // text stays unformatted because the field never lost focus.
    focus(3);
    typeText(QStringLiteral("12"));
    strokeKey(Qt::Key_Return);
    strokeKey(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), ring->fields[3]);
    QCOMPARE(ring->fields[3]->text(), QStringLiteral("12"));
    // Tab follows the window's focus chain.
    strokeKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ring->other);
}

// `caret` is the cursor position before a rejected 'x' is typed; `saved` is SavedText. Only a lone
// "0" with a non-empty SavedText gets the saved text back, with the caret at its end ("45,00",
// caret 5). Every other row keeps both text and caret.
void TestAmountField::rejectBadChar_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    QTest::newRow("whole text replaced") << "1234,50" << 7 << true << "1234,50"
                                         << "1234,50" << 7;
    QTest::newRow("before the first character") << "125" << 0 << false << ""
                                                << "125" << 0;
    QTest::newRow("between two digits") << "125" << 2 << false << ""
                                        << "125" << 2;
    QTest::newRow("at the end") << "125" << 3 << false << ""
                                << "125" << 3;
    QTest::newRow("at the end, saved text ignored") << "125" << 3 << false << "9,00"
                                                    << "125" << 3;
    QTest::newRow("after a lone zero") << "0" << 1 << false << "45,00"
                                       << "45,00" << 5;
    QTest::newRow("after a lone zero, nothing saved") << "0" << 1 << false << ""
                                                      << "0" << 1;
    QTest::newRow("into an empty field") << "" << 0 << false << ""
                                         << "" << 0;
}

void TestAmountField::rejectBadChar() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, selectAll);
    QFETCH(QString, saved);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);

    AmountField* field = ring->fields[3];
    focus(3);
    field->setText(text);
    field->setCursorPosition(caret);
    if (selectAll)
        field->SelectAll();
    field->SavedText = saved;
    // Whatever the 'x' key did to the field, RejectBadChar() has to leave exactly the expected
    // text and caret.
    QTest::keyClick(field, 'x');
    field->RejectBadChar();
    QCOMPARE(field->text(), expected);
    QCOMPARE(field->cursorPosition(), expectedCaret);
}

// `vatRow` and `currencyRow` at -1 mean nothing is selected. In those rows the expected rate is
// the starting value the test sets (TVARate 3, CurrencyRate 7).
void TestAmountField::testChange_data() {
    QTest::addColumn<QList<double>>("vatTags");
    QTest::addColumn<int>("vatRow");
    QTest::addColumn<QStringList>("currencyTags");
    QTest::addColumn<int>("currencyRow");
    QTest::addColumn<double>("vatRate");
    QTest::addColumn<double>("currencyRate");

    QTest::newRow("selected rows")
        << QList<double>{5.5, 20} << 0 << QStringList{"1.0866", "162.93"} << 1 << 5.5 << 162.93;
    QTest::newRow("full stop whatever the locale")
        << QList<double>{20} << 0 << QStringList{"0.85905"} << 0 << 20.0 << 0.85905;
    QTest::newRow("empty currency menu keeps the rate held")
        << QList<double>{20} << 0 << QStringList{} << -1 << 20.0 << 7.0;
    QTest::newRow("no VAT row selected keeps the rate held")
        << QList<double>{20} << -1 << QStringList{"1.5"} << 0 << 3.0 << 1.5;
    QTest::newRow("empty menus") << QList<double>{} << -1 << QStringList{} << -1 << 3.0 << 7.0;
}

void TestAmountField::testChange() {
    QFETCH(QList<double>, vatTags);
    QFETCH(int, vatRow);
    QFETCH(QStringList, currencyTags);
    QFETCH(int, currencyRow);
    QFETCH(double, vatRate);
    QFETCH(double, currencyRate);

    QComboBox vat;
    for (double tag : vatTags)
        vat.addItem(AmountText::rateForm(tag), tag);
    vat.setCurrentIndex(vatRow);
    // The rates in use: one currency per tag, the one of `currencyRow` chosen.
    DayRates day{QDate(2024, 2, 27), {}};
    // Currency codes are made up as C0, C1 and so on, in the order of `currencyTags`, so
    // `currencyRow` picks a code by the same index. The texts are parsed with a full stop even
    // though the locale is French.
    for (qsizetype i = 0; i < currencyTags.size(); ++i)
        day.rates.append(*ExchangeRate::fromText(QStringLiteral("C%1").arg(i), currencyTags.at(i)));
    RatesInUse currency;
    currency.setPublication(QDate(), day, true);
    if (currencyRow >= 0)
        currency.setCurrency(QStringLiteral("C%1").arg(currencyRow));

    AmountField field;
    // Starting values that differ from every tag, so a row that keeps them shows that TestChange
    // left them untouched.
    field.TVARate = 3;
    field.CurrencyRate = ExchangeRate::fromText(QStringLiteral("XXX"), QStringLiteral("7"));
    field.TestChange(&vat, &currency);
    QCOMPARE(field.TVARate, vatRate);
    QCOMPARE(field.CurrencyRate->toDouble(), currencyRate);
    // A second call with no menus must change nothing: the rates read in the first call stay.
    field.TestChange(nullptr, nullptr);
    QCOMPARE(field.TVARate, vatRate);
    QCOMPARE(field.CurrencyRate->toDouble(), currencyRate);
}

// `selected` means the whole text is selected with SelectAll before the menu is asked. `selectAll`
// is the expected state of Edit's Select All, which is off only for an empty field.
void TestAmountField::editMenu_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selected"); // the whole text selected
    QTest::addColumn<bool>("selectAll");

    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("one character") << "1" << false << true;
    QTest::newRow("amount") << "1234,50" << false << true;
    QTest::newRow("amount selected") << "1234,50" << true << true;
}

// Edit's items follow the selection, as in any text field.
void TestAmountField::editMenu() {
    QFETCH(QString, text);
    QFETCH(bool, selected);
    QFETCH(bool, selectAll);

    AmountField* field = ring->fields[3];
    focus(3);
    typeText(text);
    if (selected)
        field->SelectAll();
    EditMenuState state;
    // Every item starts enabled, so an item that ends up false was turned off by the field. Paste
    // and Undo are expected to stay true.
    state.enabled.fill(true);
    field->Event_EnableMenuItems(state);
    QCOMPARE(state[EditCommand::SelectAll], selectAll);
    for (EditCommand command : {EditCommand::Cut, EditCommand::Copy, EditCommand::Clear})
        QCOMPARE(state[command], selected);
    QVERIFY(state[EditCommand::Paste]);
    QVERIFY(state[EditCommand::Undo]); // the window's decision

    // Select All selects and goes on to the window.
    field->setCursorPosition(0);
    // A false return means the command was not consumed: the field selects its text and leaves the
    // command for the window as well.
    QVERIFY(!field->handleEditCommand(EditCommand::SelectAll));
    QCOMPARE(field->selectedText(), text);
}

void TestAmountField::clipboardCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("command");       // the same as an Edit item
    QTest::addColumn<QString>("pasted");    // on the clipboard before
    QTest::addColumn<QString>("text");      // the field's text after
    QTest::addColumn<QString>("clipboard"); // after
    QTest::addColumn<bool>("edited");

    // The command column repeats each key's action as an Edit command, so the test body can run
    // every row both ways.
    const int copy = int(EditCommand::Copy), cut = int(EditCommand::Cut);
    const int paste = int(EditCommand::Paste);
    const QString grouped = fr("2_500,5");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << copy << "999"
                            << "1234,5"
                            << "1234,5" << false;
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << copy << "999"
                                 << "1234,5"
                                 << "1234,5" << false;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << cut << "999"
                            << ""
                            << "1234,5" << true;
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << cut << "999"
                                  << ""
                                  << "1234,5" << true;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << paste << "999"
                            << "999"
                            << "999" << true;
    // A grouped figure pasted from the clipboard loses its grouping in the field ("2500,5"); the
    // clipboard still holds the grouped text.
    QTest::newRow("Shift+Insert, grouped") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << paste
                                           << grouped << "2500,5" << grouped << true;
    // Surrounding spaces and the newline are dropped and the full stop becomes a comma, giving
    // "1,1571".
    QTest::newRow("Ctrl+V, full stop")
        << int(Qt::Key_V) << int(Qt::ControlModifier) << paste << " 1.1571\n"
        << "1,1571"
        << " 1.1571\n"
        << true;
    // Rejected pastes: the text stays "1234,5", nothing counts as an edit, and one refusal sound
    // is expected.
    QTest::newRow("Ctrl+V, a word")
        << int(Qt::Key_V) << int(Qt::ControlModifier) << paste << "douze"
        << "1234,5"
        << "douze" << false;
    QTest::newRow("Ctrl+V, two numbers")
        << int(Qt::Key_V) << int(Qt::ControlModifier) << paste << "12\t13"
        << "1234,5"
        << "12\t13" << false;
    // Fourteen digits exceed the typed limit of 11 that the test body sets, so this paste is
    // rejected as a whole and not cut down.
    QTest::newRow("Ctrl+V, beyond the limit")
        << int(Qt::Key_V) << int(Qt::ControlModifier) << paste << "12345678901234"
        << "1234,5"
        << "12345678901234" << false;
}

// Cut, copy and paste by their keys and by Edit's items act on the selected
// amount; a copy carries no grouping, a paste only a number; the owner hears
// of a change, and the keys type nothing.
void TestAmountField::clipboardCommands() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, command);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(bool, edited);

    AmountField* field = ring->fields[3];
    // Sets the limit that the "beyond the limit" row exceeds.
    field->setTypedLimit(11);
    int refusals = 0;
    // The alert is swapped for a counter, so the test can count refusals without making a sound.
    field->RefusalSound = [&refusals] { ++refusals; };
    // Each row runs twice: once by its key and once by the Edit command. In both cases the field
    // must start from the same selected "1234,5" and the same clipboard.
    for (bool byKeys : {true, false}) {
        field->clear();
        focus(3);
        typeText(QStringLiteral("1234,5"));
        field->SelectAll();
        // The clipboard is filled beforehand: a copy or cut must replace it, and a paste reads
        // from it.
        QGuiApplication::clipboard()->setText(pasted);
        QSignalSpy ups(field, &AmountField::keyUp);
        QSignalSpy edits(field, &AmountField::edited);
        refusals = 0;
        if (byKeys)
            strokeKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            QVERIFY(field->handleEditCommand(EditCommand(command)));
        QCOMPARE(field->text(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QCOMPARE(edits.size(), edited ? 1 : 0);
        // A paste refused sounds the alert.
        QCOMPARE(refusals, command == int(EditCommand::Paste) && !edited ? 1 : 0);
        // Every key release reported to the owner carries a value below Space, so a shortcut's
        // letter never reaches the owner as if it had been typed.
        for (const auto& up : ups)
            QVERIFY(up.at(0).value<QChar>() < KeyCodes::Space);
    }
}

// A grouped figure copied from a field carries no thin space.
void TestAmountField::copyOfAGroupedFigure() {
    // The text is set without focus, so the grouped display form stays in place, and Qt's own
    // selectAll() selects it all before the copy.
    AmountField* field = ring->fields[0];
    field->setText(fr("118_518,52"));
    field->selectAll();
    QVERIFY(field->handleEditCommand(EditCommand::Copy));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("118518,52"));
}

// Undo and redo keys: the rows expect no change to the text or the clipboard.
void TestAmountField::refusedShortcuts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
}

void TestAmountField::refusedShortcuts() {
    QFETCH(int, key);
    QFETCH(int, modifiers);

    AmountField* field = ring->fields[3];
    focus(3);
    typeText(QStringLiteral("1234,5")); // something to undo
    field->SelectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("999"));
    QSignalSpy ups(field, &AmountField::keyUp);

    strokeKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The key let go after the modifier still types nothing.
    QTest::keyPress(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyRelease(field, Qt::Key(key), Qt::NoModifier);

    QCOMPARE(field->text(), QStringLiteral("1234,5"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("999"));
    // The spy must have seen at least one release, so the loop below cannot pass without checking
    // anything.
    QVERIFY(!ups.isEmpty());
    for (const auto& up : ups)
        QVERIFY(up.at(0).value<QChar>() < KeyCodes::Space);
}

void TestAmountField::keyOfAWindowShortcut_data() {
    QTest::addColumn<bool>("modifiersFirst");
    QTest::newRow("modifiers let go first") << true;
    QTest::newRow("C let go first") << false;
}

// The letter of a window's shortcut goes to the shortcut when pressed; its
// release, alone once Control and Shift are let go, types nothing here.
void TestAmountField::keyOfAWindowShortcut() {
    QFETCH(bool, modifiersFirst);
    int copies = 0;
    // Parented to the ring, so the shortcut is destroyed along with it in cleanup().
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), ring.get());
    connect(shortcut, &QShortcut::activated, this, [&copies] { ++copies; });
    AmountField* field = ring->fields[0];
    focus(0);
    typeText(QStringLiteral("98765,43"));
    QSignalSpy ups(field, &AmountField::keyUp);

    // `modifiersFirst` chooses which release comes first, as the two data rows name it. Both
    // orders must fire the shortcut once and leave the text alone.
    strokeShortcut(field, Qt::Key_Shift, Qt::Key_C, modifiersFirst);
    QCOMPARE(copies, 1);
    QCOMPARE(field->text(), QStringLiteral("98765,43"));
    QVERIFY(!ups.isEmpty());
    for (const auto& up : ups)
        QCOMPARE(up.at(0).value<QChar>(), QChar(0));
}

void TestAmountField::noContextMenu() {
    AmountField* field = ring->fields[3];
    focus(3);
    typeText(QStringLiteral("12"));
    // The event is sent straight to the field. Any popup that appears is closed before the check,
    // so a failure here does not leave a menu open for the tests that follow.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &event);
    QWidget* popup = QApplication::activePopupWidget();
    if (popup)
        popup->close();
    QVERIFY(!popup);
}

void TestAmountField::typedLimit() {
    AmountField* field = ring->fields[3];
    // With a limit of 4, the fifth digit of "12345" is refused.
    field->setTypedLimit(4);
    focus(3);
    QSignalSpy ups(field, &AmountField::keyUp);
    typeText(QStringLiteral("12345"));
    QCOMPARE(field->text(), QStringLiteral("1234"));
    // The key that could not be typed reports a key that types nothing.
    QCOMPARE(ups.last().at(0).value<QChar>(), QChar(0));

    // A selection makes room; editing keys still work at the limit.
    field->setSelection(1, 2);
    typeText(QStringLiteral("9"));
    QCOMPARE(field->text(), QStringLiteral("194"));
    strokeKey(Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("14"));

    // What the program writes is never cut.
    field->setText(QStringLiteral("119999999998,80"));
    QCOMPARE(field->text(), QStringLiteral("119999999998,80"));
}

// `text` is the event's text and `character` the value keyCharacter must return. Note Delete gives
// 127 with no text, keypad Enter gives 3 while Return gives 13, Backtab gives 9 like Tab, and a
// Control letter gives 0 even though its text is "c".
void TestAmountField::keyCharacter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("character");

    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "" << 127;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << "\r" << 13;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 3;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << "\t" << 9;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "" << 9;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "" << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "\x1b" << 27;
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5" << int('5');
    QTest::newRow("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << int('5');
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << "," << int(',');
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << " " << 32;
    QTest::newRow("Control letter") << int(Qt::Key_C) << int(Qt::ControlModifier) << "c" << 0;
}

void TestAmountField::keyCharacter() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, character);

    // A bare release event built by hand: keyCharacter is static, so it needs neither a field nor
    // focus.
    const QKeyEvent event(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(int(AmountField::keyCharacter(&event).unicode()), character);
}

void TestAmountField::ownerHearsAfterTheField() {
    // The text is set before the connections, so the first "text" entry comes from focus arriving,
    // when the grouping is removed.
    AmountField* field = ring->fields[0];
    field->setText(fr(QStringLiteral("1_234,50")));
    QStringList heard;
    connect(field, &AmountField::keyDown, this, [&](QChar key) {
        heard.append(QStringLiteral("down ") + key + QStringLiteral(" ") + field->text());
    });
    connect(field, &QLineEdit::textChanged, this,
            [&](const QString& text) { heard.append(QStringLiteral("text ") + text); });
    connect(field, &AmountField::keyUp, this, [&](QChar key) {
        heard.append(QStringLiteral("up ") + key + QStringLiteral(" ") + field->text());
    });
    connect(field, &AmountField::gotFocus, this,
            [&] { heard.append(QStringLiteral("got ") + field->text()); });
    connect(field, &AmountField::lostFocus, this,
            [&] { heard.append(QStringLiteral("lost ") + field->text()); });

    focus(0);
    field->setCursorPosition(0);
    typeText(QStringLiteral("7"));
    ring->other->setFocus(Qt::MouseFocusReason);

    // The expected order shows that keyDown sees the text before the key is inserted and keyUp
    // sees it after. On leaving, the reformatting to the grouped form is reported before
    // lostFocus.
    QCOMPARE(heard, (QStringList{"text 1234,50", "got 1234,50", "down 7 1234,50", "text 71234,50",
                                 "up 7 71234,50", fr("text 71_234,50"), fr("lost 71_234,50")}));
}

void TestAmountField::windowSwitchIsNoFocusChange() {
    // Only gaining focus is counted: returning from another window must not count as a second
    // gain.
    AmountField* field = ring->fields[1];
    QSignalSpy gains(field, &AmountField::gotFocus);
    focus(1);
    typeText(QStringLiteral("12"));
    QCOMPARE(gains.size(), 1);

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    // While another window is active, the field keeps its unformatted editing text ("12", not
    // "12,00").
    QCOMPARE(field->text(), QStringLiteral("12"));

    ring->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ring.get()));
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->text(), QStringLiteral("12"));
    QCOMPARE(gains.size(), 1);
}

QTEST_MAIN(TestAmountField)
#include "tst_AmountField.moc"
