// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountFormulas.h"

namespace AmountFormulas {

namespace {

// a / b, none when b is 0.
Amount quotient(const mpq_class& a, const mpq_class& b) {
    // GMP does not accept a zero divisor, so a zero divisor is caught here and gives an amount
    // with no value instead of a division.
    if (sgn(b) == 0)
        return std::nullopt;
    return mpq_class(a / b);
}

// a × b and a ± b where a may have no value.
Amount times(const Amount& a, const mpq_class& b) {
    // These helpers carry a missing value forward: once a quotient has no value, every figure
    // built from it has none either.
    return a ? Amount(mpq_class(*a * b)) : std::nullopt;
}
Amount plus(const mpq_class& a, const Amount& b) {
    return b ? Amount(mpq_class(a + *b)) : std::nullopt;
}
Amount minus(const mpq_class& a, const Amount& b) {
    return b ? Amount(mpq_class(a - *b)) : std::nullopt;
}
Amount over(const Amount& a, const mpq_class& b) {
    return a ? quotient(*a, b) : std::nullopt;
}

// Exact rational constants, so that no figure ever passes through a double.
const mpq_class kHundred(100);
const mpq_class kOne(1);
const mpq_class kHundredth(1, 100);

} // namespace

Outputs fromEuroValue(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    // With x = 100, r = 20 and k = 1.1, this gives t = 20, total = 120, currency net 110, currency
    // VAT 22 and currency total 132.
    mpq_class t = x * r / kHundred;
    mpq_class total = x + t;
    mpq_class currencyTVA = k * t;
    mpq_class currencyGross = total * k;
    return {{{EuroVat, std::move(t)},
             {EuroTotal, std::move(total)},
             {CurrencyNet, mpq_class(x * k)},
             {CurrencyVat, std::move(currencyTVA)},
             {CurrencyTotal, std::move(currencyGross)}}};
}

Outputs fromEuroTVA(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    // The net is taken back from the VAT as 100x / r, so x = 20 at r = 20 gives a net of 100. At r
    // = 0 the net, both totals and the currency net have no value, but the currency VAT x·k still
    // has one.
    const Amount h = quotient(kHundred * x, r);
    return {{{EuroNet, h},
             {EuroTotal, plus(x, h)},
             {CurrencyNet, times(h, k)},
             {CurrencyVat, mpq_class(x * k)},
             {CurrencyTotal, times(plus(x, h), k)}}};
}

Outputs fromEuroTotal(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    // The net is x / (1 + r/100), so 120 at 20 % gives 100. The divisor is zero only at r = -100.
    const Amount h = quotient(x, kOne + kHundredth * r);
    return {{{EuroNet, h},
             {EuroVat, h ? Amount(mpq_class(r / kHundred * *h)) : std::nullopt},
             {CurrencyNet, times(h, k)},
             {CurrencyVat, times(minus(x, h), k)},
             {CurrencyTotal, mpq_class(x * k)}}};
}

Outputs fromCurrencyValue(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    // The currency figures need no division. The three euro figures divide by k, so a rate of zero
    // leaves them without a value.
    const mpq_class t = x * r / kHundred;
    return {{{CurrencyVat, t},
             {CurrencyTotal, mpq_class(x + t)},
             {EuroNet, quotient(x, k)},
             {EuroVat, quotient(t, k)},
             {EuroTotal, quotient(x + t, k)}}};
}

Outputs fromCurrencyTVA(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    // The euro figures go through over() and quotient(), so they have no value when either r or k
    // is zero.
    const Amount h = quotient(kHundred * x, r);
    return {{{CurrencyNet, h},
             {CurrencyTotal, plus(x, h)},
             {EuroNet, over(h, k)},
             {EuroVat, quotient(x, k)},
             {EuroTotal, over(plus(x, h), k)}}};
}

Outputs fromCurrencyTotal(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    const Amount h = quotient(x, kOne + kHundredth * r);
    return {{{CurrencyNet, h},
             {CurrencyVat, minus(x, h)},
             {EuroNet, over(h, k)},
             {EuroVat, h ? quotient(r / kHundred * *h, k) : std::nullopt},
             {EuroTotal, quotient(x, k)}}};
}

// The typed field picks which of the six formulas runs. The caller stores the typed amount itself
// in that field's slot.
Outputs compute(Field source, const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    switch (source) {
    case EuroNet:
        return fromEuroValue(x, r, k);
    case EuroVat:
        return fromEuroTVA(x, r, k);
    case EuroTotal:
        return fromEuroTotal(x, r, k);
    case CurrencyNet:
        return fromCurrencyValue(x, r, k);
    case CurrencyVat:
        return fromCurrencyTVA(x, r, k);
    case CurrencyTotal:
        return fromCurrencyTotal(x, r, k);
    }
    // Field is an int enum, so a value outside the six cases can reach this point. It falls back
    // to the euro-net formulas.
    return fromEuroValue(x, r, k);
}

} // namespace AmountFormulas
