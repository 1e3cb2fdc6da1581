// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AmountFormulas.h"
#include "ExchangeRate.h"

#include <QDate>

#include <gmpxx.h>

#include <array>
#include <optional>

// How the publication whose rate a conversion uses was chosen.
enum class PublicationRule {
    // The latest rates: no date was asked.
    LatestRates,
    // The publication of the day asked, or the latest one before it (a
    // Saturday takes Friday's rates).
    DayOrLatestBefore,
};

// One conversion as a value: the amount typed in one of the six fields, the
// VAT rate, the exchange rate as the ECB published it, and which publication
// that is and why. Everything is exact; the six figures are the exact values
// of the formulas (AmountFormulas), and their cents each of them rounded once,
// half away from zero (AmountText::roundedUnits), as the window shows them.
class Conversion {
public:
    using Field = AmountFormulas::Field;
    using Figure = std::optional<mpq_class>;
    using Cents = std::optional<mpz_class>;

    // `asked` is invalid when the latest rates serve.
    Conversion(Field typedField, mpq_class typedAmount, mpq_class vatRate, ExchangeRate rate,
               QDate published, QDate asked, PublicationRule rule);

    Field typedField() const { return mTypedField; }
    const mpq_class& typedAmount() const { return mTypedAmount; }
    // The VAT rate in percent (20 for 20 %).
    const mpq_class& vatRate() const { return mVatRate; }
    // Units of the currency for one euro, with the text and decimals the ECB
    // wrote.
    const ExchangeRate& rate() const { return mRate; }
    // The date of the publication the rate comes from.
    const QDate& published() const { return mPublished; }
    // The date asked; invalid for the latest rates.
    const QDate& asked() const { return mAsked; }
    PublicationRule rule() const { return mRule; }

    // The exact value of `field`: the typed amount itself for the typed field;
    // none where its formula divides by zero (a rate of zero).
    const Figure& figure(Field field) const { return mFigures[static_cast<size_t>(field)]; }
    const std::array<Figure, AmountFormulas::kFieldCount>& figures() const { return mFigures; }
    // `field`'s figure in cents, rounded once, half away from zero (2,675 is
    // 268 cents); none where the figure has no value.
    Cents cents(Field field) const;
    std::array<Cents, AmountFormulas::kFieldCount> allCents() const;

    // Exact comparison of what makes the conversion, the rate's published
    // text included (1.105 and 1.1050 are written differently).
    friend bool operator==(const Conversion& a, const Conversion& b);

private:
    Field mTypedField;
    mpq_class mTypedAmount;
    mpq_class mVatRate;
    ExchangeRate mRate;
    QDate mPublished;
    QDate mAsked;
    PublicationRule mRule;
    std::array<Figure, AmountFormulas::kFieldCount> mFigures;
};
