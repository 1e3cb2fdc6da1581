// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClipboardBCE.h"

#include "AmountText.h"
#include "DateText.h"
#include "KeysConsts.h"
#include "Texts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// The line end of the system the program runs on.
const QLatin1Char kLineEnd('\n');
} // namespace

// The text must hold ten comma-separated headings, split by headings() and matched by position
// with the ten entries of values(). A heading that itself contains a comma would shift every later
// one.
QString ClipboardBCE::kHeadings() {
    return Texts::get("ClipboardBCE.kHeadings",
                      "Taux TVA : ,Monnaie : ,Date validité : ,Taux change : ,Valeur € : ,"
                      "Valeur monnaie : ,TVA € : ,TVA monnaie : ,Total € : ,Total monnaie : ");
}

ClipboardBCE::ClipboardBCE(QClipboard* clipboard)
    : mClipboard(clipboard ? clipboard : QGuiApplication::clipboard()) {}

QString ClipboardBCE::valuesOnlyText() const {
    QString text;
    // Two values per line, joined by a tab. Ten values give five lines, and value() yields an
    // empty text when an odd count leaves the last line one value short.
    for (qsizetype i = 0; i < ClipData.size(); i += 2)
        text += ClipData.at(i) + KeysConsts::Tab + ClipData.value(i + 1) + kLineEnd;
    return text;
}

QString ClipboardBCE::headingsAndValuesText() const {
    QString text;
    // Each line holds two heading–value pairs. value() leaves a blank where ClipData is shorter
    // than ClipHeading.
    for (qsizetype i = 0; i < ClipHeading.size(); i += 2) {
        text += ClipHeading.at(i) + KeysConsts::Tab + ClipData.value(i) + KeysConsts::Tab +
                ClipHeading.value(i + 1) + KeysConsts::Tab + ClipData.value(i + 1) + kLineEnd;
    }
    return text;
}

void ClipboardBCE::ClipLoadValuesOnly() {
    setText(valuesOnlyText());
}

void ClipboardBCE::ClipLoadHeadingsAndValues() {
    setText(headingsAndValuesText());
}

void ClipboardBCE::setText(const QString& text) {
    if (mClipboard)
        mClipboard->setText(text, QClipboard::Clipboard);
}

QStringList ClipboardBCE::headings() {
    return kHeadings().split(QLatin1Char(','));
}

// The order puts the euro and currency amounts of each kind side by side, so each copied line
// pairs them. The amounts go out exactly as the snapshot holds them.
QStringList ClipboardBCE::values(const ClipSnapshot& snapshot, const QLocale& locale) {
    return {
        snapshot.vatRate ? AmountText::rateForm(*snapshot.vatRate, locale) : QString(),
        snapshot.currencyRow,
        DateText::write(snapshot.rateDate, locale),
        snapshot.currencyRate,
        snapshot.euroValue,
        snapshot.currencyValue,
        snapshot.euroTVA,
        snapshot.currencyTVA,
        snapshot.euroTotal,
        snapshot.currencyTotal,
    };
}

// A board lives for this one call. ClipHeading is filled only for the headed form, and the
// clipboard is left untouched when no clipboard is available.
void ClipboardBCE::copy(const ClipSnapshot& snapshot, bool valuesOnly, QClipboard* clipboard,
                        const QLocale& locale) {
    ClipboardBCE board(clipboard);
    board.ClipData = values(snapshot, locale);
    if (valuesOnly) {
        board.ClipLoadValuesOnly();
    } else {
        board.ClipHeading = headings();
        board.ClipLoadHeadingsAndValues();
    }
}
