// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExchangeRate.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

class QClipboard;

// What the calculator window shows at the moment of a copy, as plain values.
struct ClipSnapshot {
    // Tag of the selected row of the VAT-rate menu (a percentage); none when
    // no row is selected.
    std::optional<double> vatRate;
    // Text of the selected row of the currency menu; empty when no row is
    // selected.
    QString currencyRow;
    // The rate in use of the selected currency, exactly as published; its
    // code says how many decimals the ECB publishes it with. None when no
    // row is selected.
    std::optional<ExchangeRate> currencyRate;
    // The day of the rates in use (the stored date of the stored rates); an
    // invalid date, written as nothing, when there are none.
    QDate rateDate;
    // The six amount fields, exactly as they read.
    QString euroValue;
    QString euroTVA;
    QString euroTotal;
    QString currencyValue;
    QString currencyTVA;
    QString currencyTotal;
};

// The calculator's figures put on the clipboard as tab-separated lines, two
// entries a line: values only, or each value preceded by its heading.
class ClipboardExport {
public:
    // Writes to `clipboard`; the application's clipboard when none is given.
    explicit ClipboardExport(QClipboard* clipboard = nullptr);

    // The ten value texts, in line order: VAT rate, currency, date, exchange
    // rate, then the amounts excluding tax, the taxes and the totals, each in
    // euros and in the currency.
    QStringList ClipData;
    // The ten headings, for a copy with headings.
    QStringList ClipHeading;

    // Put the text built from the lists on the clipboard.
    void ClipLoadValuesOnly();
    void ClipLoadHeadingsAndValues();

    // The texts those two put on the clipboard.
    QString valuesOnlyText() const;
    QString headingsAndValuesText() const;

    // The ten value texts of `snapshot`, each read by a spreadsheet in
    // `locale` as the number it is: the VAT rate in the rate form, the date as
    // the window writes it under `locale` (DateText::write), the exchange rate with the locale's
    // decimal separator and the decimals the ECB publishes it with, the
    // amounts as shown but without grouping. Empty fields stay empty.
    static QStringList values(const ClipSnapshot& snapshot, const QLocale& locale = QLocale());
    // `rate` written plainly, with the decimals of the ECB's daily
    // publication of its currency (1.105 for USD is 1,1050 in French); "" for
    // none.
    static QString exchangeRate(const std::optional<ExchangeRate>& rate,
                                const QLocale& locale = QLocale());
    // The number of decimals the ECB's daily reference rate of `code` has;
    // 0 for a code it does not publish daily.
    static int ecbDecimals(const QString& code);
    // The ten headings.
    static QStringList headings();

    // Builds the lists from `snapshot` and copies them, without headings when
    // `valuesOnly` is set.
    static void copy(const ClipSnapshot& snapshot, bool valuesOnly, QClipboard* clipboard = nullptr,
                     const QLocale& locale = QLocale());

    static QString kHeadings();

private:
    void setText(const QString& text);

    QClipboard* mClipboard;
};
