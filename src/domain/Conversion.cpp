// SPDX-License-Identifier: GPL-3.0-or-later
#include "Conversion.h"

#include "AmountText.h"

#include <utility>

Conversion::Conversion(Field typedField, mpq_class typedAmount, mpq_class vatRate,
                       ExchangeRate rate, QDate published, QDate asked, PublicationRule rule)
    : mTypedField(typedField), mTypedAmount(std::move(typedAmount)), mVatRate(std::move(vatRate)),
      mRate(std::move(rate)), mPublished(published), mAsked(asked), mRule(rule) {
    // Canonical form makes the exact comparisons in operator== reliable, and the typed figure is
    // stored in that form.
    mTypedAmount.canonicalize();
    mVatRate.canonicalize();
    // The typed field holds the typed amount itself. compute() fills the five other slots, so all
    // six figures are set on construction.
    mFigures[static_cast<size_t>(mTypedField)] = mTypedAmount;
    for (AmountFormulas::Output& output :
         AmountFormulas::compute(mTypedField, mTypedAmount, mVatRate, mRate.value()))
        mFigures[static_cast<size_t>(output.field)] = std::move(output.value);
}

Conversion::Cents Conversion::cents(Field field) const {
    const Figure& exact = figure(field);
    if (!exact)
        return std::nullopt;
    // Two places, rounded once from the exact figure: 2.675 gives 268 cents.
    return AmountText::roundedUnits(*exact, 2);
}

std::array<Conversion::Cents, AmountFormulas::kFieldCount> Conversion::allCents() const {
    std::array<Cents, AmountFormulas::kFieldCount> all;
    for (int field = 0; field < AmountFormulas::kFieldCount; ++field)
        all[static_cast<size_t>(field)] = cents(static_cast<Field>(field));
    return all;
}

// Two rates with the same value but different texts, such as 1.105 and 1.1050, make the
// conversions unequal.
bool operator==(const Conversion& a, const Conversion& b) {
    // The figures follow from the rest.
    return a.mTypedField == b.mTypedField && a.mTypedAmount == b.mTypedAmount &&
           a.mVatRate == b.mVatRate && a.mRate == b.mRate && a.mRate.text() == b.mRate.text() &&
           a.mPublished == b.mPublished && a.mAsked == b.mAsked && a.mRule == b.mRule;
}
