// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountCalculator.h"

#include "AmountField.h"
#include "AmountText.h"
#include "KeyCodes.h"

#include <QComboBox>

#include <cmath>

using namespace AmountFormulas;

namespace {

// The exact decimal of the last VAT rate asked for.
struct RateMemo {
    bool known = false;
    double rate = 0;
    mpq_class value;

    // Asks AmountText for the exact decimal only when the rate differs from the one kept, so a
    // repeated 0.2 returns the kept value. The sign test keeps 0.0 and -0.0 apart, since != takes
    // them as equal. A NaN never equals the kept rate, so it is read anew each time.
    const mpq_class& exact(double asked) {
        if (!known || asked != rate || std::signbit(asked) != std::signbit(rate)) {
            value = AmountText::exact(asked);
            rate = asked;
            known = true;
        }
        return value;
    }
};

} // namespace

AmountCalculator::AmountCalculator(const Controls& controls, QObject* parent)
    : QObject(parent), mFields{controls.euroNet,     controls.euroVat,     controls.euroTotal,
                               controls.currencyNet, controls.currencyVat, controls.currencyTotal},
      mVatMenu(controls.vatRateMenu), mRatesInUse(controls.ratesInUse) {
    // mFields follows the order of Controls, and every handler indexes it by Field, so that order
    // must match Field's; e.g. index 5, the currency total, gets the limit 12.
    for (int i = 0; i < kFieldCount; ++i) {
        mFields[i]->setTypedLimit(kTypedLimits[i]);
        mFields[i]->RefusalSound = controls.beep;
    }
}

void AmountCalculator::routeEvents() {
    using Handler = void (AmountCalculator::*)(QChar);
    using FocusHandler = void (AmountCalculator::*)();
    // Both tables follow Field's order, so keyUps[i] and gotFocus[i] are the handlers of
    // mFields[i].
    const Handler keyUps[] = {
        &AmountCalculator::EuroValue_KeyUp,   &AmountCalculator::EuroTVA_KeyUp,
        &AmountCalculator::EuroTotal_KeyUp,   &AmountCalculator::CurrencyValue_KeyUp,
        &AmountCalculator::CurrencyTVA_KeyUp, &AmountCalculator::CurrencyTotal_KeyUp};
    const FocusHandler gotFocus[] = {
        &AmountCalculator::EuroValue_GotFocus,   &AmountCalculator::EuroTVA_GotFocus,
        &AmountCalculator::EuroTotal_GotFocus,   &AmountCalculator::CurrencyValue_GotFocus,
        &AmountCalculator::CurrencyTVA_GotFocus, &AmountCalculator::CurrencyTotal_GotFocus};
    for (int i = 0; i < kFieldCount; ++i) {
        connect(mFields[i], &AmountField::keyUp, this, keyUps[i]);
        connect(mFields[i], &AmountField::gotFocus, this, gotFocus[i]);
        // A cut or a paste changes the amount as its keys would.
        const auto index = static_cast<Field>(i);
        connect(mFields[i], &AmountField::edited, this, [this, index] { edited(index); });
    }
    // Only the two amounts excluding tax take over the menus' rates at every text change; the four
    // others do so when they gain the focus.
    connect(mFields[EuroNet], &QLineEdit::textChanged, this,
            &AmountCalculator::EuroValue_TextChange);
    connect(mFields[CurrencyNet], &QLineEdit::textChanged, this,
            &AmountCalculator::CurrencyValue_TextChange);
    connect(mVatMenu, &QComboBox::currentIndexChanged, this,
            &AmountCalculator::TVARatePupMnu_Change);
}

void AmountCalculator::openFields() {
    EuroValue_Open();
    EuroTVA_Open();
    EuroTotal_Open();
    CurrencyValue_Open();
    CurrencyTVA_Open();
    CurrencyTotal_Open();
}

void AmountCalculator::keyUp(Field index, QChar key) {
    // Releases reaching a field other than the one last focused change no amount, and neither does
    // Tab, which moves between fields and types nothing.
    if (mPosFocus != index || key == KeyCodes::Tab)
        return;
    if (KeyCodes::isAmountKey(key)) {
        edited(index);
    } else if (key > KeyCodes::Space) {
        mFields[index]->RejectBadChar();
    }
    // The space and the keys that type nothing leave the text as it is.
}

void AmountCalculator::edited(Field index) {
    // A cut or paste in a field that is not the focused one computes nothing.
    if (mPosFocus != index)
        return;
    // Each branch ends in computeFrom with the field as source; the two amounts excluding tax pass
    // through their named entry points.
    if (index == EuroNet)
        CalculateEuroField(mFields[EuroNet]);
    else if (index == CurrencyNet)
        CalculateCurrency(mFields[CurrencyNet]);
    else
        computeFrom(index, mFields[index]);
}

void AmountCalculator::EuroValue_KeyUp(QChar key) {
    keyUp(EuroNet, key);
}
void AmountCalculator::EuroTVA_KeyUp(QChar key) {
    keyUp(EuroVat, key);
}
void AmountCalculator::EuroTotal_KeyUp(QChar key) {
    keyUp(EuroTotal, key);
}
void AmountCalculator::CurrencyValue_KeyUp(QChar key) {
    keyUp(CurrencyNet, key);
}
void AmountCalculator::CurrencyTVA_KeyUp(QChar key) {
    keyUp(CurrencyVat, key);
}
void AmountCalculator::CurrencyTotal_KeyUp(QChar key) {
    keyUp(CurrencyTotal, key);
}

void AmountCalculator::gotFocus(Field index) {
    mPosFocus = index;
    Q_EMIT PosFocusChanged(mPosFocus);
    // The two amounts excluding tax follow the menus at each text change.
    if (index != EuroNet && index != CurrencyNet)
        mFields[index]->TestChange(mVatMenu, mRatesInUse);
}

void AmountCalculator::EuroValue_GotFocus() {
    gotFocus(EuroNet);
}
void AmountCalculator::EuroTVA_GotFocus() {
    gotFocus(EuroVat);
}
void AmountCalculator::EuroTotal_GotFocus() {
    gotFocus(EuroTotal);
}
void AmountCalculator::CurrencyValue_GotFocus() {
    gotFocus(CurrencyNet);
}
void AmountCalculator::CurrencyTVA_GotFocus() {
    gotFocus(CurrencyVat);
}
void AmountCalculator::CurrencyTotal_GotFocus() {
    gotFocus(CurrencyTotal);
}

void AmountCalculator::EuroValue_TextChange() {
    mFields[EuroNet]->TestChange(mVatMenu, mRatesInUse);
}
void AmountCalculator::CurrencyValue_TextChange() {
    mFields[CurrencyNet]->TestChange(mVatMenu, mRatesInUse);
}

// The six open handlers close two tab rings, one per column: net to VAT to total and back to net,
// with no step from one column to the other.
void AmountCalculator::EuroValue_Open() {
    mFields[EuroNet]->ChampSuivant = mFields[EuroVat];
}
void AmountCalculator::EuroTVA_Open() {
    mFields[EuroVat]->ChampSuivant = mFields[EuroTotal];
}
void AmountCalculator::EuroTotal_Open() {
    mFields[EuroTotal]->ChampSuivant = mFields[EuroNet];
}
void AmountCalculator::CurrencyValue_Open() {
    mFields[CurrencyNet]->ChampSuivant = mFields[CurrencyVat];
}
void AmountCalculator::CurrencyTVA_Open() {
    mFields[CurrencyVat]->ChampSuivant = mFields[CurrencyTotal];
}
void AmountCalculator::CurrencyTotal_Open() {
    mFields[CurrencyTotal]->ChampSuivant = mFields[CurrencyNet];
}

std::array<AmountCalculator::Figure, 5> AmountCalculator::figures(Field source, QStringView typed,
                                                                  double vatRate,
                                                                  const mpq_class& exchangeRate,
                                                                  const QLocale& locale) {
    // The VAT rate changes seldom between two keys: its decimals are kept.
    thread_local RateMemo vat;
    const mpq_class x = AmountText::readExact(typed, locale);
    const Outputs outputs = compute(source, x, vat.exact(vatRate), exchangeRate);
    std::array<Figure, 5> written;
    for (size_t i = 0; i < outputs.size(); ++i) {
        written[i].field = outputs[i].field;
        if (outputs[i].value)
            written[i].text = AmountText::displayForm(*outputs[i].value, locale);
    }
    return written;
}

void AmountCalculator::computeFrom(Field source, AmountField* field) {
    // Only the source's own rates count, read before anything is written
    // (writing an amount excluding tax makes that field follow the menus).
    // Without an exchange rate (none was ever available to choose), the
    // other column stays blank rather than show amounts made of no rate.
    const bool rated = field->CurrencyRate.has_value();
    // The 0 is never shown next to a source column: without a rate, every figure of the other
    // column is blanked below.
    const mpq_class exchangeRate = rated ? field->CurrencyRate->value() : mpq_class(0);
    for (const Figure& figure : figures(source, field->text(), field->TVARate, exchangeRate)) {
        // True when figure and source lie on different sides of CurrencyNet. From EuroNet (0),
        // CurrencyVat (4) gives false != true, which is the other column. EuroVat (1) gives true
        // == true, so it is always written.
        const bool otherColumn = (figure.field < CurrencyNet) != (source < CurrencyNet);
        mFields[figure.field]->setText(rated || !otherColumn ? figure.text : QString());
    }
}

void AmountCalculator::CalculateEuroField(AmountField* field) {
    computeFrom(EuroNet, field);
}

void AmountCalculator::CalculateCurrency(AmountField* field) {
    computeFrom(CurrencyNet, field);
}

void AmountCalculator::enter(Field field, const QString& text) {
    // Focus comes first so that mPosFocus equals field, or edited would ignore it. TestChange
    // comes after setText so that the field holds the selected rates before its figures are
    // computed.
    gotFocus(field);
    mFields[field]->setText(text);
    mFields[field]->TestChange(mVatMenu, mRatesInUse);
    edited(field);
}

void AmountCalculator::TVARatePupMnu_Change() {
    // -1 means no row is selected: there is no rate to take over, and the fields keep their
    // amounts.
    if (mVatMenu->currentIndex() < 0)
        return;
    recomputeAfterRateChange();
}

void AmountCalculator::recomputeAfterRateChange() {
    // mPosFocus 0 to 2 names the euro column and 3 to 5 the currency one. Only that column is
    // recomputed, always from its amount excluding tax; e.g. focus on CurrencyTotal (5) recomputes
    // from CurrencyNet. Calling CalculateEuroField directly skips edited's focus test.
    if (mPosFocus < CurrencyNet && !mFields[EuroNet]->text().isEmpty()) {
        mFields[EuroNet]->TestChange(mVatMenu, mRatesInUse);
        CalculateEuroField(mFields[EuroNet]);
    }
    if (mPosFocus >= CurrencyNet && !mFields[CurrencyNet]->text().isEmpty()) {
        mFields[CurrencyNet]->TestChange(mVatMenu, mRatesInUse);
        CalculateCurrency(mFields[CurrencyNet]);
    }
}
