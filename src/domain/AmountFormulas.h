// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gmpxx.h>

#include <array>
#include <optional>

// The six ways to compute the amounts from the one the user typed. x is the
// typed amount, r the VAT rate in percent, k the exchange rate (currency units
// for one euro), all exact decimals. Each computation gives the five other
// amounts in the order in which they are written, each the exact value of its
// formula, operations in the order written; only their texts are rounded. An
// amount whose formula divides by zero has no value (and shows as an empty
// text).
namespace AmountFormulas {

// Field indexes, also the values of the calculator's PosFocus.
enum Field : int {
    EuroNet = 0,
    EuroVat = 1,
    EuroTotal = 2,
    CurrencyNet = 3,
    CurrencyVat = 4,
    CurrencyTotal = 5,
};
inline constexpr int kFieldCount = 6;

using Amount = std::optional<mpq_class>;

struct Output {
    Field field;
    Amount value;
};
using Outputs = std::array<Output, 5>;

Outputs fromEuroValue(const mpq_class& x, const mpq_class& r, const mpq_class& k);
Outputs fromEuroTVA(const mpq_class& x, const mpq_class& r, const mpq_class& k);
Outputs fromEuroTotal(const mpq_class& x, const mpq_class& r, const mpq_class& k);
Outputs fromCurrencyValue(const mpq_class& x, const mpq_class& r, const mpq_class& k);
Outputs fromCurrencyTVA(const mpq_class& x, const mpq_class& r, const mpq_class& k);
Outputs fromCurrencyTotal(const mpq_class& x, const mpq_class& r, const mpq_class& k);

// The computation for a typed `source`.
Outputs compute(Field source, const mpq_class& x, const mpq_class& r, const mpq_class& k);

} // namespace AmountFormulas
