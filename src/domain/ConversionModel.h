// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AmountFormulas.h"
#include "Conversion.h"

#include <QObject>
#include <QPointer>

#include <gmpxx.h>

#include <optional>

class RatesInUse;

// The conversion in progress: the amount typed in one field, the VAT rate
// chosen and the rates in use (which it follows). One signal, changed(),
// once per change of any of them that makes a difference, never when the same
// value is set again.
class ConversionModel : public QObject {
    Q_OBJECT
public:
    // `rates` is followed until it is destroyed.
    explicit ConversionModel(RatesInUse* rates, QObject* parent = nullptr);

    // The amount typed and its field; none once cleared.
    AmountFormulas::Field typedField() const { return mTypedField; }
    const std::optional<mpq_class>& typedAmount() const { return mTypedAmount; }
    const std::optional<mpq_class>& vatRate() const { return mVatRate; }

    void setTyped(AmountFormulas::Field field, const mpq_class& amount);
    // No amount typed; the field stays.
    void clear();
    // The VAT rate in percent; none while no rate is chosen.
    void setVatRate(const std::optional<mpq_class>& percent);

    // The current conversion: none while no amount is typed, no VAT rate is
    // chosen or the rates in use give no rate for the currency.
    const std::optional<Conversion>& conversion() const { return mConversion; }

Q_SIGNALS:
    void changed();

private:
    struct State;
    State state() const;
    // Makes the conversion again and signals when anything differs from
    // `before`.
    void settle(const State& before);

    QPointer<RatesInUse> mRates;
    AmountFormulas::Field mTypedField = AmountFormulas::EuroNet;
    std::optional<mpq_class> mTypedAmount;
    std::optional<mpq_class> mVatRate;
    std::optional<Conversion> mConversion;
};
