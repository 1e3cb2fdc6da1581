// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalculatorHost.h"
#include "KeyCodes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The calculator driven as the user drives it: real fields on the offscreen
// platform, a French locale, VAT 20 % and 1 EUR = 1.0866 in the menus.
class TestAmountCalculator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // initTestCase sets the French default before any host is built; the expected texts rely on
    // the comma as decimal point and on the narrow no-break space between digit groups.
    void initTestCase();
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void everyAcceptedKeyComputes();
    void backspaceAndDeleteRecompute();
    void cutAndPasteRecompute();
    void tabEndsEachRing_data();
    void tabEndsEachRing();
    void focusIndex();
    void rateChangeRecomputesTheColumnLastEdited_data();
    void rateChangeRecomputesTheColumnLastEdited();
    void rateChangeWithEmptyAmountExcludingTax();
    void focusedFieldKeepsItsRatesUntilRefocused();
    void divisorZeroShowsEmptyFields_data();
    void divisorZeroShowsEmptyFields();
    void noCurrencyRowKeepsTheRateHeld();
    void otherLocaleTakesItsOwnSeparator();
    void typedLimitsLeaveComputedTextsWhole();
    void shiftedDigitInEitherReleaseOrder_data();
    void shiftedDigitInEitherReleaseOrder();
    void keypadDecimalKeyTypesTheSeparator_data();
    void keypadDecimalKeyTypesTheSeparator();
    void refusedKeysSound_data();
    void refusedKeysSound();

private:
    void focus(int index);
    std::unique_ptr<CalculatorHost> host;
};

void TestAmountCalculator::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

// Each test starts with a fresh host shown active, the focus on `other` and all six fields empty;
// tests that need other VAT rows, no currency or another locale replace it themselves.
void TestAmountCalculator::init() {
    host = std::make_unique<CalculatorHost>();
    QVERIFY(host->showActive());
}

// Destroys the window after each test, so none of its widgets or focus carries over to the next
// one.
void TestAmountCalculator::cleanup() {
    host.reset();
}

// The focus is checked here, so a field that cannot take it fails at once rather than through
// wrong texts later.
void TestAmountCalculator::focus(int index) {
    host->field(index)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), host->field(index));
}

void TestAmountCalculator::typing_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("texts");

    // 100 excluding tax at 20 % gives 20,00 and 120,00; at 1.0866 these become 108,66, 21,73
    // (21.732) and 130,39 (130.392).
    const QStringList hundred{"100,00", "20,00", "120,00", "108,66", "21,73", "130,39"};
    // The field typed into keeps the raw text typed, while the computed ones show the two-decimal
    // display form.
    auto withSource = [](QStringList texts, int source, const QString& typed) {
        texts[source] = typed;
        return texts;
    };
    QTest::newRow("100 in EuroValue") << 0 << 20.0 << "100" << withSource(hundred, 0, "100");
    QTest::newRow("20 in EuroTVA") << 1 << 20.0 << "20" << withSource(hundred, 1, "20");
    QTest::newRow("120 in EuroTotal") << 2 << 20.0 << "120" << withSource(hundred, 2, "120");
    // 108,66 / 1.0866 is exactly 100, so typing in the currency gives the same six figures as
    // hundred, the typed text included.
    QTest::newRow("108,66 in CurrencyValue") << 3 << 20.0 << "108,66" << hundred;
    // 21,73 / 0,2 gives a currency net of 108,65, and 108,65 / 1.0866 = 99.99…, so the euro side
    // comes back as 99,99 and 119,99, not 100 and 120.
    QTest::newRow("21,73 in CurrencyTVA")
        << 4 << 20.0 << "21,73"
        << QStringList{"99,99", "20,00", "119,99", "108,65", "21,73", "130,38"};
    QTest::newRow("130,39 in CurrencyTotal") << 5 << 20.0 << "130,39" << hundred;
    // A leading comma reads as 0.5, and the display form drops the zero before the comma: 0.5 ×
    // 1.0866 = 0.5433 shows as ",54".
    QTest::newRow(",5 in EuroValue")
        << 0 << 20.0 << ",5" << QStringList{",5", ",10", ",60", ",54", ",11", ",65"};
    // A total of 100 at 20 % gives a net of 100 / 1.2 = 83.333… shown as 83,33, and a VAT of
    // 16,67, so the two still add up to 100.
    QTest::newRow("total of 100") << 2 << 20.0 << "100" << QStringList{"83,33", "16,67", "100",
                                                                       "90,55", "18,11", "108,66"};
    // 200 at 5.5 % gives 11,00 of VAT; 211 × 1.0866 = 229.2726 shows as 229,27.
    QTest::newRow("200 at 5.5") << 0 << 5.5 << "200" << QStringList{"200",    "11,00", "211,00",
                                                                    "217,32", "11,95", "229,27"};
    QTest::newRow("211 in EuroTotal at 5.5")
        << 2 << 5.5 << "211" << QStringList{"200,00", "11,00", "211", "217,32", "11,95", "229,27"};
    // The letters and the minus sign are refused one by one, leaving the digits "100".
    QTest::newRow("letters and minus rejected")
        << 0 << 20.0 << "x1a0-0b" << withSource(hundred, 0, "100");
    // Where the comma separates decimals, a full stop types it, once.
    QTest::newRow("full stop types the comma")
        << 0 << 20.0 << "1.5" << QStringList{"1,5", ",30", "1,80", "1,63", ",33", "1,96"};
    // The second full stop is refused and the 2 joins the decimals: 1.52 × 0.2 = 0.304 shows as
    // ",30".
    QTest::newRow("second full stop rejected")
        << 0 << 20.0 << "1.5.2" << QStringList{"1,52", ",30", "1,82", "1,65", ",33", "1,98"};
    QTest::newRow("full stop after a comma rejected")
        << 0 << 20.0 << "1,.5" << QStringList{"1,5", ",30", "1,80", "1,63", ",33", "1,96"};
    // Both commas are kept, yet the VAT of ",20" shows the text reads as 1.
    QTest::newRow("comma any number of times")
        << 0 << 20.0 << "1,,5" << QStringList{"1,,5", ",20", "1,20", "1,09", ",22", "1,30"};
    // 10 % of 0,15 is exactly half a cent, which rounds away from zero.
    QTest::newRow("a half cent rounds up")
        << 0 << 10.0 << "0,15" << QStringList{"0,15", ",02", ",17", ",16", ",02", ",18"};
    // "12 5" reads as 125: 125 × 0.2 gives 25,00.
    QTest::newRow("a space stays and reads as grouping")
        << 0 << 20.0 << "12 5"
        << QStringList{"12 5", "25,00", "150,00", "135,83", "27,17", "162,99"};
    // A trailing space leaves the figures of 12 unchanged: 12 × 0.2 gives 2,40.
    QTest::newRow("a space computes nothing")
        << 0 << 20.0 << "12 " << QStringList{"12 ", "2,40", "14,40", "13,04", "2,61", "15,65"};
}

void TestAmountCalculator::typing() {
    QFETCH(int, source);
    QFETCH(double, rate);
    QFETCH(QString, typed);
    QFETCH(QStringList, texts);

    QVERIFY(host->selectRate(rate));
    focus(source);
    typeText(typed);
    // fr() puts the narrow no-break space where the expected texts write "_".
    QCOMPARE(host->texts(), fr(texts));
}

void TestAmountCalculator::everyAcceptedKeyComputes() {
    // The spy counts writes to EuroTVA: "1", "12" and "125" give ",20", "2,40" and "25,00", one
    // write for each accepted key.
    QSignalSpy written(host->field(1), &QLineEdit::textChanged);
    focus(0);
    typeText(QStringLiteral("125"));
    QCOMPARE(written.size(), 3);
    QCOMPARE(written.at(0).at(0).toString(), QStringLiteral(",20"));
    QCOMPARE(written.at(1).at(0).toString(), QStringLiteral("2,40"));
    QCOMPARE(written.at(2).at(0).toString(), QStringLiteral("25,00"));

    // A rejected key writes nothing.
    typeText(QStringLiteral("x"));
    QCOMPARE(written.size(), 3);
    QCOMPARE(host->field(0)->text(), QStringLiteral("125"));
}

void TestAmountCalculator::backspaceAndDeleteRecompute() {
    focus(0);
    typeText(QStringLiteral("12"));
    // Home then Delete removes the "1", leaving 2: 2 × 0.2 shows as ",40"; Backspace at the end
    // then empties the field, and an empty amount computes ",00" everywhere else, not empty
    // fields.
    strokeKey(Qt::Key_Home);
    strokeKey(Qt::Key_Delete);
    QCOMPARE(host->texts(), fr(QStringList{"2", ",40", "2,40", "2,17", ",43", "2,61"}));
    strokeKey(Qt::Key_End);
    strokeKey(Qt::Key_Backspace);
    QCOMPARE(host->texts(), fr(QStringList{"", ",00", ",00", ",00", ",00", ",00"}));
}

// A cut or a paste, by its keys or by Edit's items, changes the amount the
// way typing does: the other figures follow.
void TestAmountCalculator::cutAndPasteRecompute() {
    focus(0);
    typeText(QStringLiteral("12"));
    // Selecting all makes the paste replace "12" instead of being inserted into it.
    host->field(0)->SelectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("100"));
    strokeKey(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(host->texts(), fr(QStringList{"100", "20,00", "120,00", "108,66", "21,73", "130,39"}));
    host->field(0)->SelectAll();
    // Edit's Cut must report it handled the command, put the whole text on the clipboard and
    // recompute like the key; neither path may beep.
    QVERIFY(host->field(0)->handleEditCommand(EditCommand::Cut));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100"));
    QCOMPARE(host->texts(), fr(QStringList{"", ",00", ",00", ",00", ",00", ",00"}));
    QCOMPARE(host->beeps, 0);
}

void TestAmountCalculator::tabEndsEachRing_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    // Tab goes round the euro ring 0, 1, 2 and the currency ring 3, 4, 5, wrapping inside each
    // ring; Return and Enter move the same way.
    QTest::newRow("Tab in EuroValue") << 0 << int(Qt::Key_Tab) << 1;
    QTest::newRow("Tab in EuroTVA") << 1 << int(Qt::Key_Tab) << 2;
    QTest::newRow("Tab in EuroTotal") << 2 << int(Qt::Key_Tab) << 0;
    QTest::newRow("Tab in CurrencyValue") << 3 << int(Qt::Key_Tab) << 4;
    QTest::newRow("Tab in CurrencyTVA") << 4 << int(Qt::Key_Tab) << 5;
    QTest::newRow("Tab in CurrencyTotal") << 5 << int(Qt::Key_Tab) << 3;
    QTest::newRow("Return in EuroValue") << 0 << int(Qt::Key_Return) << 1;
    QTest::newRow("Enter in CurrencyTotal") << 5 << int(Qt::Key_Enter) << 3;
}

void TestAmountCalculator::tabEndsEachRing() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    focus(from);
    // Typing 120 first computes the other fields, so any later change can only come from leaving
    // the field.
    typeText(QStringLiteral("120"));
    const QStringList before = host->texts();

    strokeKey(Qt::Key(key));

    QCOMPARE(QApplication::focusWidget(), host->field(to));
    QCOMPARE(host->calculator->PosFocus(), qint64(to));
    // The field left shows its display form; nothing else was computed.
    QStringList expected = before;
    // The field left shows 120 in display form, the field entered turns its own value into editing
    // form, and every other text must stay as it was.
    expected[from] = AmountText::displayForm(120);
    expected[to] = AmountText::editingForm(AmountText::read(before[to]));
    QCOMPARE(host->texts(), expected);
}

void TestAmountCalculator::focusIndex() {
    // PosFocusChanged carries the new index; the index starts at 0 while the focus is still on
    // `other`.
    QSignalSpy changes(host->calculator, &AmountCalculator::PosFocusChanged);
    QCOMPARE(host->calculator->PosFocus(), qint64(0));
    // Each pass leaves the fields and comes back, so focusing 3 twice still signals twice; taking
    // only the last signal each pass leaves the spy empty at the end, which shows exactly one
    // signal per focus and none on leaving.
    for (int index : {2, 3, 3, 5, 0}) {
        host->other->setFocus(Qt::MouseFocusReason);
        focus(index);
        QCOMPARE(host->calculator->PosFocus(), qint64(index));
        QCOMPARE(changes.takeLast().at(0).toLongLong(), qint64(index));
    }
    // Focus elsewhere leaves it.
    host->other->setFocus(Qt::MouseFocusReason);
    QCOMPARE(host->calculator->PosFocus(), qint64(0));
    QVERIFY(changes.isEmpty());
}

void TestAmountCalculator::rateChangeRecomputesTheColumnLastEdited_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("focusAfter");
    QTest::addColumn<QStringList>("texts");

    // After the switch to 5.5 % the net of 100 stays: VAT 5,50, total 105,50; in the currency 5.5
    // × 1.0866 = 5.9763 gives 5,98 and 105.5 × 1.0866 = 114.6363 gives 114,64.
    const QStringList at55{"100,00", "5,50", "105,50", "108,66", "5,98", "114,64"};
    QTest::newRow("after 120 in EuroTotal") << 2 << "120" << 2 << at55;
    // Each typed value matches a net of 100 at 20 %, so the column typed into, not the focused
    // field, decides what the rate change recomputes, and every row ends at at55.
    QTest::newRow("after 20 in EuroTVA, focus in EuroValue") << 1 << "20" << 0 << at55;
    QTest::newRow("after 108,66 in CurrencyValue, focus in CurrencyTotal")
        << 3 << "108,66" << 5 << at55;
    QTest::newRow("after 130,39 in CurrencyTotal") << 5 << "130,39" << 5 << at55;
}

void TestAmountCalculator::rateChangeRecomputesTheColumnLastEdited() {
    QFETCH(int, source);
    QFETCH(QString, typed);
    QFETCH(int, focusAfter);
    QFETCH(QStringList, texts);

    focus(source);
    typeText(typed);
    if (focusAfter != source)
        focus(focusAfter);
    QVERIFY(host->selectRate(5.5));

    // The focused field keeps its editing form unless a recomputation wrote it.
    QStringList shown = host->texts();
    // The focused field may still hold its editing form; reading it back into display form lets
    // one expected list serve every row.
    shown[focusAfter] = AmountText::displayForm(AmountText::read(shown[focusAfter]));
    QCOMPARE(shown, fr(texts));
}

void TestAmountCalculator::rateChangeWithEmptyAmountExcludingTax() {
    // With every field empty, a rate change writes nothing.
    focus(1);
    QVERIFY(host->selectRate(5.5));
    QCOMPARE(host->texts(), QStringList(6, QString()));

    // The currency side with an empty currencyNet: euroNet is ignored.
    focus(0);
    typeText(QStringLiteral("100"));
    host->field(3)->clear();
    focus(4);
    // Snapshot taken after the currency net was cleared and the focus moved to CurrencyTVA, so the
    // rate change must leave these texts exactly as they are.
    const QStringList before = host->texts();
    QVERIFY(host->selectRate(10));
    QCOMPARE(host->texts(), before);
}

void TestAmountCalculator::focusedFieldKeepsItsRatesUntilRefocused() {
    focus(1); // takes over 20 %
    QVERIFY(host->selectRate(5.5));
    // 20 of VAT at the 20 % taken over on focus gives a net of 100,00, not 20 / 0.055.
    typeText(QStringLiteral("20"));
    QCOMPARE(host->field(0)->text(), QStringLiteral("100,00"));

    host->other->setFocus(Qt::MouseFocusReason);
    focus(1); // takes over 5.5 %
    QCOMPARE(host->field(1)->text(), QStringLiteral("20,00"));
    host->field(1)->SelectAll();
    // After refocusing, 11 of VAT at 5.5 % gives 200,00.
    typeText(QStringLiteral("11"));
    QCOMPARE(host->field(0)->text(), QStringLiteral("200,00"));
}

void TestAmountCalculator::divisorZeroShowsEmptyFields_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("texts");

    // At 0 % no net or total can come from a VAT, so those fields stay empty and only the other
    // side's VAT is computed: 20 × 1.0866 = 21,73 and 20 / 1.0866 = 18,41.
    QTest::newRow("20 in EuroTVA at 0 %")
        << 1 << "20" << QStringList{"", "20", "", "", "21,73", ""};
    QTest::newRow("20 in CurrencyTVA at 0 %")
        << 4 << "20" << QStringList{"", "18,41", "", "", "20", ""};
    // Backspace in the empty CurrencyValue at 0 % fills only the currency VAT and total, with
    // ",00", and leaves the euro side empty.
    QTest::newRow("Backspace in CurrencyValue before any rate")
        << 3 << "\b" << QStringList{"", "", "", "", ",00", ",00"};
}

void TestAmountCalculator::divisorZeroShowsEmptyFields() {
    QFETCH(int, source);
    QFETCH(QString, typed);
    QFETCH(QStringList, texts);

    // A host with a 0 % row first; assigning destroys the one init built.
    host = std::make_unique<CalculatorHost>(QList<double>{0, 20});
    QVERIFY(host->showActive());
    QVERIFY(host->selectRate(0));
    focus(source);
    if (typed == u"\b")
        strokeKey(Qt::Key_Backspace);
    else
        typeText(typed);
    // No expected text here has digit groups, so fr() is not needed.
    QCOMPARE(host->texts(), texts);

    // The calculator goes on: another rate and another amount compute.
    QVERIFY(host->selectRate(20));
    focus(0);
    host->field(0)->clear();
    typeText(QStringLiteral("100"));
    QCOMPARE(host->texts(), fr(QStringList{"100", "20,00", "120,00", "108,66", "21,73", "130,39"}));
}

void TestAmountCalculator::noCurrencyRowKeepsTheRateHeld() {
    // No currency row is set, so the rate the field holds by hand, 1.5, must survive focusing,
    // while the VAT rate comes from the menu's 20 %; 20 of VAT then gives a net of 100 and 100 ×
    // 1.5 = 150,00 in the currency.
    host = std::make_unique<CalculatorHost>(QList<double>{2.1, 5.5, 10, 20}, QString());
    QVERIFY(host->showActive());
    host->field(1)->CurrencyRate =
        ExchangeRate::fromText(QStringLiteral("USD"), QStringLiteral("1.5"));
    focus(1);
    QVERIFY(host->field(1)->CurrencyRate);
    QCOMPARE(host->field(1)->CurrencyRate->text(), QStringLiteral("1.5"));
    QCOMPARE(host->field(1)->TVARate, 20.0);
    typeText(QStringLiteral("20"));
    QCOMPARE(host->texts(), fr(QStringList{"100,00", "20", "120,00", "150,00", "30,00", "180,00"}));
}

void TestAmountCalculator::otherLocaleTakesItsOwnSeparator() {
    // English becomes the default for the rest of the test, before the new host is built, so the
    // host and its fields follow it.
    const ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    host = std::make_unique<CalculatorHost>();
    QVERIFY(host->showActive());

    focus(0);
    typeText(QStringLiteral("1,5"));
    // In English the comma never reaches the text: "1,5" types as "15".
    QCOMPARE(host->field(0)->text(), QStringLiteral("15"));
    host->field(0)->clear();
    typeText(QStringLiteral("0.5"));
    QCOMPARE(host->texts(), (QStringList{"0.5", ".10", ".60", ".54", ".11", ".65"}));
}

void TestAmountCalculator::typedLimitsLeaveComputedTextsWhole() {
    focus(0);
    // Only the first 11 digits are taken, yet the computed texts are written whole with their
    // groups: 12345678901 × 0.2 = 2 469 135 780,20.
    typeText(QStringLiteral("123456789012345"));
    QCOMPARE(host->texts(),
             fr(QStringList{"12345678901", "2_469_135_780,20", "14_814_814_681,20",
                            "13_414_814_693,83", "2_682_962_938,77", "16_097_777_632,59"}));

    focus(2);
    host->field(2)->clear();
    // EuroTotal takes 12 digits; 999999999999 / 1.2 gives a net of 833 333 333 332,50.
    typeText(QStringLiteral("99999999999999"));
    QCOMPARE(host->texts(),
             fr(QStringList{"833_333_333_332,50", "166_666_666_666,50", "999999999999",
                            "905_499_999_999,09", "181_099_999_999,82", "1_086_599_999_998,91"}));

    // Leaving the field writes its display form whole too.
    focus(1);
    // The field left gets its grouped display form, longer than the typed limit, while the field
    // entered shows its editing form without groups.
    QCOMPARE(host->field(2)->text(), fr(QStringLiteral("999_999_999_999,00")));
    QCOMPARE(host->field(1)->text(), QStringLiteral("166666666666,50"));
}

namespace {

// A key event as X11 delivers it: the key code in the native scan code.
void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, quint32 scanCode,
             const QString& text) {
    // The scan code is passed as the native scan code, with zero for the native virtual key and
    // native modifiers.
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

constexpr quint32 kShiftCode = 50;
constexpr quint32 kKeyOneCode = 10; // "&" and, with Shift, "1" on an AZERTY layout
constexpr quint32 kKeyTwoCode = 11; // "é", "2"

} // namespace

void TestAmountCalculator::shiftedDigitInEitherReleaseOrder_data() {
    QTest::addColumn<bool>("shiftFirst");
    QTest::newRow("digit released first") << false;
    QTest::newRow("Shift released first") << true;
}

void TestAmountCalculator::shiftedDigitInEitherReleaseOrder() {
    // On an AZERTY layout the digits need Shift; let go first, Shift turns
    // the digit key's release into an unshifted "&" or "é".
    QFETCH(bool, shiftFirst);
    focus(0);
    const struct {
        int key;
        int unshiftedKey;
        quint32 code;
        const char* digit;
        const char* unshifted;
    } strokes[] = {{Qt::Key_1, Qt::Key_Ampersand, kKeyOneCode, "1", "&"},
                   {Qt::Key_2, Qt::Key_Eacute, kKeyTwoCode, "2", "\u00e9"}};
    for (const auto& stroke : strokes) {
        // Shift goes down first, then the digit key with Shift held, which carries the digit's
        // text.
        sendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, kShiftCode, QString());
        sendKey(QEvent::KeyPress, stroke.key, Qt::ShiftModifier, stroke.code,
                QString::fromLatin1(stroke.digit));
        // With Shift let go first, the digit key's release comes as "&" or "é" without Shift; that
        // release must neither type its text nor beep.
        if (shiftFirst) {
            sendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, kShiftCode, QString());
            sendKey(QEvent::KeyRelease, stroke.unshiftedKey, Qt::NoModifier, stroke.code,
                    QString::fromUtf8(stroke.unshifted));
        } else {
            sendKey(QEvent::KeyRelease, stroke.key, Qt::ShiftModifier, stroke.code,
                    QString::fromLatin1(stroke.digit));
            sendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, kShiftCode, QString());
        }
    }
    // Either release order types only "12", with no beep.
    QCOMPARE(host->texts(), fr(QStringList{"12", "2,40", "14,40", "13,04", "2,61", "15,65"}));
    QCOMPARE(host->beeps, 0);
}

void TestAmountCalculator::keypadDecimalKeyTypesTheSeparator_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keypadText");
    QTest::addColumn<QString>("expected");

    // The keypad's decimal key gives a full stop or a comma as the layout has
    // it; either way it types the locale's separator.
    QTest::newRow("French, full stop") << "fr_FR"
                                       << "."
                                       << "12,5";
    QTest::newRow("French, comma") << "fr_FR"
                                   << ","
                                   << "12,5";
    QTest::newRow("English, full stop") << "en_US"
                                        << "."
                                        << "12.5";
    QTest::newRow("English, comma") << "en_US"
                                    << ","
                                    << "12.5";
}

void TestAmountCalculator::keypadDecimalKeyTypesTheSeparator() {
    QFETCH(QString, locale);
    QFETCH(QString, keypadText);
    QFETCH(QString, expected);

    const ScopedDefaultLocale scoped{QLocale(locale)};
    host = std::make_unique<CalculatorHost>();
    QVERIFY(host->showActive());
    focus(0);
    typeText(QStringLiteral("12"));
    const int key = keypadText == u"." ? Qt::Key_Period : Qt::Key_Comma;
    // The keypad's decimal key, sent with the keypad modifier and the text the row gives.
    sendKey(QEvent::KeyPress, key, Qt::KeypadModifier, 91, keypadText);
    sendKey(QEvent::KeyRelease, key, Qt::KeypadModifier, 91, keypadText);
    typeText(QStringLiteral("5"));
    QCOMPARE(host->field(0)->text(), expected);
    // 12.5 at 20 %, not 125.
    QCOMPARE(AmountText::read(host->field(1)->text()), 2.5);
    QCOMPARE(host->beeps, 0);
}

void TestAmountCalculator::refusedKeysSound_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");

    // Digits, a comma and a space are all accepted, so no beep sounds.
    QTest::newRow("accepted keys are silent") << "1,5 2"
                                              << "1,5 2" << 0;
    QTest::newRow("a letter") << "1x"
                              << "1" << 1;
    QTest::newRow("a minus sign") << "-1"
                                  << "1" << 1;
    QTest::newRow("a full stop after the comma") << "1,5."
                                                 << "1,5" << 1;
    // 13 digits against a limit of 11: the last two are refused, one beep each.
    QTest::newRow("beyond the typed limit") << "1234567890123"
                                            << "12345678901" << 2;
}

void TestAmountCalculator::refusedKeysSound() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, beeps);

    focus(0);
    typeText(typed);
    QCOMPARE(host->field(0)->text(), expected);
    QCOMPARE(host->beeps, beeps);
}

QTEST_MAIN(TestAmountCalculator)
#include "tst_AmountCalculator.moc"
