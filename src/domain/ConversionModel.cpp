// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConversionModel.h"

#include "RatesInUse.h"

#include <utility>

// A snapshot of everything observers see. Comparing one taken before a change with one taken after
// decides whether changed() is emitted.
struct ConversionModel::State {
    AmountFormulas::Field typedField;
    std::optional<mpq_class> typedAmount;
    std::optional<mpq_class> vatRate;
    std::optional<Conversion> conversion;

    friend bool operator==(const State& a, const State& b) {
        return a.typedField == b.typedField && a.typedAmount == b.typedAmount &&
               a.vatRate == b.vatRate && a.conversion == b.conversion;
    }
};

namespace {

std::optional<mpq_class> canonical(std::optional<mpq_class> value) {
    if (value)
        value->canonicalize();
    return value;
}

} // namespace

ConversionModel::ConversionModel(RatesInUse* rates, QObject* parent)
    : QObject(parent), mRates(rates) {
    if (rates) {
        // A change of rates recomputes the conversion from unchanged inputs. The snapshot is taken
        // before settle() drops the old conversion.
        connect(rates, &RatesInUse::changed, this, [this] { settle(state()); });
        // Without its rates the model has no conversion to give.
        connect(rates, &QObject::destroyed, this, [this] {
            // The snapshot is taken while the rates still exist, so losing the conversion counts
            // as a change and is signalled.
            const State before = state();
            mRates = nullptr;
            settle(before);
        });
    }
}

ConversionModel::State ConversionModel::state() const {
    return {mTypedField, mTypedAmount, mVatRate, mConversion};
}

void ConversionModel::settle(const State& before) {
    // The conversion is rebuilt from scratch each time. It needs a typed amount, a VAT rate and a
    // rate all at once, otherwise none is kept.
    mConversion.reset();
    const std::optional<ExchangeRate>& rate = mRates ? mRates->rate() : std::nullopt;
    if (mTypedAmount && mVatRate && rate) {
        const QDate& asked = mRates->asked();
        mConversion.emplace(
            mTypedField, *mTypedAmount, *mVatRate, *rate, mRates->published(), asked,
            asked.isValid() ? PublicationRule::DayOrLatestBefore : PublicationRule::LatestRates);
    }
    // changed() is emitted only when the snapshot differs, so setting the same canonical values
    // again emits nothing.
    if (!(state() == before))
        Q_EMIT changed();
}

void ConversionModel::setTyped(AmountFormulas::Field field, const mpq_class& amount) {
    const State before = state();
    mTypedField = field;
    mTypedAmount = canonical(amount);
    settle(before);
}

void ConversionModel::clear() {
    const State before = state();
    // Only the typed amount is cleared. The typed field and the VAT rate stay for the next entry.
    mTypedAmount.reset();
    settle(before);
}

void ConversionModel::setVatRate(const std::optional<mpq_class>& percent) {
    const State before = state();
    mVatRate = canonical(percent);
    settle(before);
}
