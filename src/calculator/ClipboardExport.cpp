// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClipboardExport.h"

#include "AmountText.h"
#include "DateText.h"
#include "KeyCodes.h"
#include "Texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>

namespace {
// The line end of the system the program runs on.
const QLatin1Char kLineEnd('\n');
} // namespace

// It reads the same Texts key as ClipboardBCE, so both classes share one heading entry. It must
// still split into ten headings matched by position with values().
QString ClipboardExport::kHeadings() {
    return Texts::get("ClipboardBCE.kHeadings",
                      "Taux TVA : ,Monnaie : ,Date validité : ,Taux change : ,Valeur € : ,"
                      "Valeur monnaie : ,TVA € : ,TVA monnaie : ,Total € : ,Total monnaie : ");
}

ClipboardExport::ClipboardExport(QClipboard* clipboard)
    : mClipboard(clipboard ? clipboard : QGuiApplication::clipboard()) {}

QString ClipboardExport::valuesOnlyText() const {
    QString text;
    // Two values per line, separated by a tab. Ten values make five lines. value() gives an empty
    // text when the count is odd.
    for (qsizetype i = 0; i < ClipData.size(); i += 2)
        text += ClipData.at(i) + KeyCodes::Tab + ClipData.value(i + 1) + kLineEnd;
    return text;
}

QString ClipboardExport::headingsAndValuesText() const {
    QString text;
    for (qsizetype i = 0; i < ClipHeading.size(); i += 2) {
        // Each line holds two heading–value pairs. Values missing for a heading show as empty
        // texts.
        text += ClipHeading.at(i) + KeyCodes::Tab + ClipData.value(i) + KeyCodes::Tab +
                ClipHeading.value(i + 1) + KeyCodes::Tab + ClipData.value(i + 1) + kLineEnd;
    }
    return text;
}

void ClipboardExport::ClipLoadValuesOnly() {
    setText(valuesOnlyText());
}

void ClipboardExport::ClipLoadHeadingsAndValues() {
    setText(headingsAndValuesText());
}

void ClipboardExport::setText(const QString& text) {
    if (mClipboard)
        mClipboard->setText(text, QClipboard::Clipboard);
}

QStringList ClipboardExport::headings() {
    return kHeadings().split(QLatin1Char(','));
}

int ClipboardExport::ecbDecimals(const QString& code) {
    // The decimals of the ECB's daily feed, which the history feeds drop
    // when they end in zeros (1.105 for 1.1050).
    static const QHash<QString, int> decimals{
        {QStringLiteral("USD"), 4}, {QStringLiteral("JPY"), 2}, {QStringLiteral("BGN"), 4},
        {QStringLiteral("CZK"), 3}, {QStringLiteral("DKK"), 4}, {QStringLiteral("GBP"), 5},
        {QStringLiteral("HUF"), 2}, {QStringLiteral("PLN"), 4}, {QStringLiteral("RON"), 4},
        {QStringLiteral("SEK"), 4}, {QStringLiteral("CHF"), 4}, {QStringLiteral("ISK"), 2},
        {QStringLiteral("NOK"), 4}, {QStringLiteral("TRY"), 4}, {QStringLiteral("AUD"), 4},
        {QStringLiteral("BRL"), 4}, {QStringLiteral("CAD"), 4}, {QStringLiteral("CNY"), 4},
        {QStringLiteral("HKD"), 4}, {QStringLiteral("IDR"), 2}, {QStringLiteral("ILS"), 4},
        {QStringLiteral("INR"), 4}, {QStringLiteral("KRW"), 2}, {QStringLiteral("MXN"), 4},
        {QStringLiteral("MYR"), 4}, {QStringLiteral("NZD"), 4}, {QStringLiteral("PHP"), 3},
        {QStringLiteral("SGD"), 4}, {QStringLiteral("THB"), 3}, {QStringLiteral("ZAR"), 4},
        {QStringLiteral("HRK"), 4}, {QStringLiteral("RUB"), 4},
    };
    // Lookup is by the exact code, so any code not in the table, lowercase ones included, gives 0.
    return decimals.value(code, 0);
}

// A missing rate gives an empty text. Otherwise the published plain text is written in the locale
// with the feed's decimals count for its currency.
QString ClipboardExport::exchangeRate(const std::optional<ExchangeRate>& rate,
                                      const QLocale& locale) {
    if (!rate)
        return QString();
    // Kept so that a rate AmountText::plainInLocale writes as empty still reaches the clipboard in
    // its published form.
    const QString plain = rate->plainText();
    const QString written = AmountText::plainInLocale(plain, ecbDecimals(rate->isoCode()), locale);
    return written.isEmpty() ? plain : written;
}

// Unlike ClipboardBCE, each amount goes through AmountText::copyForm, the form the amount fields
// also use for a copy, so a spreadsheet can read the amount as a number. The rate is written with
// its feed decimals.
QStringList ClipboardExport::values(const ClipSnapshot& snapshot, const QLocale& locale) {
    return {
        snapshot.vatRate ? AmountText::rateForm(*snapshot.vatRate, locale) : QString(),
        snapshot.currencyRow,
        DateText::write(snapshot.rateDate, locale),
        exchangeRate(snapshot.currencyRate, locale),
        AmountText::copyForm(snapshot.euroValue, locale),
        AmountText::copyForm(snapshot.currencyValue, locale),
        AmountText::copyForm(snapshot.euroTVA, locale),
        AmountText::copyForm(snapshot.currencyTVA, locale),
        AmountText::copyForm(snapshot.euroTotal, locale),
        AmountText::copyForm(snapshot.currencyTotal, locale),
    };
}

// A board lives only for this call. The values are loaded first, and the headings are loaded only
// for the headed form.
void ClipboardExport::copy(const ClipSnapshot& snapshot, bool valuesOnly, QClipboard* clipboard,
                           const QLocale& locale) {
    ClipboardExport board(clipboard);
    board.ClipData = values(snapshot, locale);
    if (valuesOnly) {
        board.ClipLoadValuesOnly();
    } else {
        board.ClipHeading = headings();
        board.ClipLoadHeadingsAndValues();
    }
}
