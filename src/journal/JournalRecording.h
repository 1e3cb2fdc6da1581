// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AmountFormulas.h"
#include "JournalEntry.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

class RatesInUse;

// What a recorded conversion holds, made from what the calculator window
// shows, and the figures an entry gives when computed again. No widget here:
// the window hands over its state as values.
namespace JournalRecording {

// The state of the calculator window at the moment of recording.
struct Shown {
    const RatesInUse* rates = nullptr;
    // The VAT rate selected in the menu; none when no row is.
    std::optional<double> vatRate;
    // The currency's name as the currency menu shows it.
    QString currencyName;
    // The amount field last edited (the calculator's PosFocus).
    AmountFormulas::Field edited = AmountFormulas::EuroNet;
    // The six fields' texts, in the order of AmountFormulas::Field, in the
    // form `locale` writes them.
    std::array<QString, AmountFormulas::kFieldCount> texts;
    QLocale locale;
    QDateTime now;
};

// An entry, or why none can be made (for the user).
struct Built {
    std::optional<JournalEntry> entry;
    QString refusal;
};

// The entry that records `shown` (its reference empty). Refused when no
// exchange rate or VAT rate applies, when a field is empty, or when the
// figures shown are not those the rates in use give for the amount typed.
Built build(const Shown& shown);

// The six figures `entry` gives, computed again from its typed amount, VAT
// rate and exchange rate, as plain decimal texts rounded to the cent ("" for
// a figure that has no value); none when a number of the entry is unreadable.
std::optional<std::array<QString, AmountFormulas::kFieldCount>>
recompute(const JournalEntry& entry);

// An amount as a field shows it in `locale` ("1 234,5"), as a plain decimal
// rounded to the cent ("1234.50"); "" for an empty text.
QString plainFigure(const QString& shown, const QLocale& locale);
// A plain decimal text ("1234.5", "5.5") in `locale`'s form, without
// grouping ("1234,5"), its decimals kept.
QString inLocale(const QString& plain, const QLocale& locale);
// An amount (plain) as the window shows it in `locale` ("1 234,50").
QString displayed(const QString& plain, const QLocale& locale);
// A VAT rate (plain) as the VAT menu shows it in `locale` ("20,0 %", "5,5 %").
QString vatShown(const QString& plain, const QLocale& locale);

// What the record dialog shows of `entry`, one item a line.
QString summary(const JournalEntry& entry, const QLocale& locale);

// The names of the six figures, as the journal's headings and messages
// write them ("HT €", "TVA devise"…), for `currencyCode`.
QString figureName(AmountFormulas::Field field, const QString& currencyCode);

QString kNoRate();
QString kNoVatRate();
QString kEmptyField();
QString kFiguresStale();

} // namespace JournalRecording
