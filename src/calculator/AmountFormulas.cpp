#include "AmountFormulas.h"

namespace AmountFormulas {

Outputs fromEuroValue(double x, double r, double k) {
    const double t = x * r / 100;
    return {{{EuroTVA, t},
             {EuroTotal, x + t},
             {CurrencyValue, x * k},
             {CurrencyTVA, k * t},
             {CurrencyTotal, (x + t) * k}}};
}

Outputs fromEuroTVA(double x, double r, double k) {
    const double h = 100 * x / r;
    return {{{EuroValue, h},
             {EuroTotal, x + h},
             {CurrencyValue, k * h},
             {CurrencyTVA, x * k},
             {CurrencyTotal, (x + h) * k}}};
}

Outputs fromEuroTotal(double x, double r, double k) {
    const double h = x / (1 + 0.01 * r);
    return {{{EuroValue, h},
             {EuroTVA, r / 100 * h},
             {CurrencyValue, k * h},
             {CurrencyTVA, (x - h) * k},
             {CurrencyTotal, x * k}}};
}

Outputs fromCurrencyValue(double x, double r, double k) {
    const double t = x * r / 100;
    return {{{CurrencyTVA, t},
             {CurrencyTotal, x + t},
             {EuroValue, x / k},
             {EuroTVA, t / k},
             {EuroTotal, (x + t) / k}}};
}

Outputs fromCurrencyTVA(double x, double r, double k) {
    const double h = 100 * x / r;
    return {{{CurrencyValue, h},
             {CurrencyTotal, x + h},
             {EuroValue, h / k},
             {EuroTVA, x / k},
             {EuroTotal, (x + h) / k}}};
}

Outputs fromCurrencyTotal(double x, double r, double k) {
    const double h = x / (1 + 0.01 * r);
    return {{{CurrencyValue, h},
             {CurrencyTVA, x - h},
             {EuroValue, h / k},
             {EuroTVA, r / 100 * h / k},
             {EuroTotal, x / k}}};
}

Outputs compute(Field source, double x, double r, double k) {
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
    return fromEuroValue(x, r, k);
}

} // namespace AmountFormulas
