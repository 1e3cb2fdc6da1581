// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountFormulas.h"

namespace AmountFormulas {

namespace {

// a / b, none when b is 0.
Amount quotient(const mpq_class& a, const mpq_class& b) {
    if (sgn(b) == 0)
        return std::nullopt;
    // GMP rationals divide exactly, so 1 divided by 3 stays one third and no rounding creeps into
    // the amounts derived from it.
    return mpq_class(a / b);
}

// a × b and a ± b where a may have no value.
Amount times(const Amount& a, const mpq_class& b) {
    // These helpers carry an amount that has no value through the rest of a formula, so a zero
    // divisor leaves every amount built on it empty while amounts computed from x alone keep a
    // value.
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

// kHundredth times r turns a percent into a fraction: r = 20 gives 1/5, so the divisor 1 + r/100
// of the total formulas is 6/5.
const mpq_class kHundred(100);
const mpq_class kOne(1);
const mpq_class kHundredth(1, 100);

} // namespace

Outputs fromEuroValue(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    // With x = 100, r = 20, k = 1.1: t = 20, total = 120, CurrencyValue = 110, CurrencyTVA = 22,
    // CurrencyTotal = 132. Nothing is divided by r or k, so every output has a value.
    mpq_class t = x * r / kHundred;
    mpq_class total = x + t;
    mpq_class currencyTVA = k * t;
    mpq_class currencyTotal = total * k;
    return {{{EuroTVA, std::move(t)},
             {EuroTotal, std::move(total)},
             {CurrencyValue, mpq_class(x * k)},
             {CurrencyTVA, std::move(currencyTVA)},
             {CurrencyTotal, std::move(currencyTotal)}}};
}

Outputs fromEuroTVA(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    // The value is taken back from its VAT as 100x/r: x = 20, r = 20 gives 100. With r = 0, h and
    // everything built on it are empty, but CurrencyTVA = x·k still has a value.
    const Amount h = quotient(kHundred * x, r);
    return {{{EuroValue, h},
             {EuroTotal, plus(x, h)},
             {CurrencyValue, times(h, k)},
             {CurrencyTVA, mpq_class(x * k)},
             {CurrencyTotal, times(plus(x, h), k)}}};
}

Outputs fromEuroTotal(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    // x = 120, r = 20 gives 120 / (6/5) = 100, then EuroTVA 20 and CurrencyTVA (120 − 100)·k. The
    // divisor is 0 only for r = −100.
    const Amount h = quotient(x, kOne + kHundredth * r);
    return {{{EuroValue, h},
             {EuroTVA, h ? Amount(mpq_class(r / kHundred * *h)) : std::nullopt},
             {CurrencyValue, times(h, k)},
             {CurrencyTVA, times(minus(x, h), k)},
             {CurrencyTotal, mpq_class(x * k)}}};
}

Outputs fromCurrencyValue(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    // Every euro amount here is a currency amount divided by k, so k = 0 empties all three euro
    // outputs while the currency ones keep their values.
    const mpq_class t = x * r / kHundred;
    return {{{CurrencyTVA, t},
             {CurrencyTotal, mpq_class(x + t)},
             {EuroValue, quotient(x, k)},
             {EuroTVA, quotient(t, k)},
             {EuroTotal, quotient(x + t, k)}}};
}

Outputs fromCurrencyTVA(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    // Same as fromEuroTVA on the currency side. EuroTVA depends on x and k only, so it survives r
    // = 0 but not k = 0.
    const Amount h = quotient(kHundred * x, r);
    return {{{CurrencyValue, h},
             {CurrencyTotal, plus(x, h)},
             {EuroValue, over(h, k)},
             {EuroTVA, quotient(x, k)},
             {EuroTotal, over(plus(x, h), k)}}};
}

Outputs fromCurrencyTotal(const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    // Same as fromEuroTotal on the currency side, each euro amount then divided by k.
    const Amount h = quotient(x, kOne + kHundredth * r);
    return {{{CurrencyValue, h},
             {CurrencyTVA, minus(x, h)},
             {EuroValue, over(h, k)},
             {EuroTVA, h ? quotient(r / kHundred * *h, k) : std::nullopt},
             {EuroTotal, quotient(x, k)}}};
}

Outputs compute(Field source, const mpq_class& x, const mpq_class& r, const mpq_class& k) {
    switch (source) {
    case EuroValue:
        return fromEuroValue(x, r, k);
    case EuroTVA:
        return fromEuroTVA(x, r, k);
    case EuroTotal:
        return fromEuroTotal(x, r, k);
    case CurrencyValue:
        return fromCurrencyValue(x, r, k);
    case CurrencyTVA:
        return fromCurrencyTVA(x, r, k);
    case CurrencyTotal:
        return fromCurrencyTotal(x, r, k);
    }
    // Reached only when source holds an int outside the six enumerators. It then falls back to the
    // euro value computation.
    return fromEuroValue(x, r, k);
}

} // namespace AmountFormulas
