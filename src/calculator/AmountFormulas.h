#pragma once

#include <array>

// The six ways to compute the amounts from the one the user typed. x is the
// typed amount, r the VAT rate in percent, k the exchange rate (currency units
// for one euro). Each computation gives the five other amounts in the order in
// which they are written. Everything is evaluated left to right exactly as
// written, with no rounding; a divisor of 0 gives an infinity or a NaN, which
// the amount text convention writes as an empty text.
namespace AmountFormulas {

// Field indexes, also the values of the calculator's PosFocus.
enum Field : int {
    EuroValue = 0,
    EuroTVA = 1,
    EuroTotal = 2,
    CurrencyValue = 3,
    CurrencyTVA = 4,
    CurrencyTotal = 5,
};
inline constexpr int kFieldCount = 6;

struct Output {
    Field field;
    double value;
};
using Outputs = std::array<Output, 5>;

Outputs fromEuroValue(double x, double r, double k);
Outputs fromEuroTVA(double x, double r, double k);
Outputs fromEuroTotal(double x, double r, double k);
Outputs fromCurrencyValue(double x, double r, double k);
Outputs fromCurrencyTVA(double x, double r, double k);
Outputs fromCurrencyTotal(double x, double r, double k);

// The computation for a typed `source`.
Outputs compute(Field source, double x, double r, double k);

} // namespace AmountFormulas
