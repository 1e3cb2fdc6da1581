// SPDX-License-Identifier: GPL-3.0-or-later
#include "RatesInUse.h"

#include <utility>

// A snapshot of what the user sees, taken before each change and compared after it, so changed()
// fires only when something visible differs.
struct RatesInUse::State {
    QDate asked;
    DayRates publication;
    bool certain;
    QString code;
    std::optional<ExchangeRate> rate;
    // The text of the rate too: the same value written with other decimals
    // is shown and copied otherwise.
    QString rateText;

    friend bool operator==(const State& a, const State& b) {
        return a.asked == b.asked && a.publication == b.publication && a.certain == b.certain &&
               a.code == b.code && a.rate == b.rate && a.rateText == b.rateText;
    }
};

RatesInUse::RatesInUse(QObject* parent) : QObject(parent) {}

RatesInUse::State RatesInUse::state() const {
    // rateText is "" when no rate was found.
    return {mAsked, mPublication, mCertain, mCode, mRate, mRate ? mRate->text() : QString()};
}

// Every setter takes the snapshot before changing anything and ends here: the rate is looked up
// again in the current publication, and a currency missing from it gives no rate.
void RatesInUse::settle(const State& before) {
    mRate = mCode.isEmpty() ? std::nullopt : mPublication.rateOf(mCode);
    if (!(state() == before))
        Q_EMIT changed();
}

void RatesInUse::setPublication(const QDate& asked, const DayRates& publication, bool certain) {
    const State before = state();
    mAsked = asked;
    mPublication = publication;
    mCertain = certain;
    settle(before);
}

void RatesInUse::setDate(const QDate& asked, const QDate& published, bool certain) {
    const State before = state();
    mAsked = asked;
    // Only the date changes; the old rates stay until setRates replaces them.
    mPublication.date = published;
    mCertain = certain;
    settle(before);
}

void RatesInUse::setRates(const QList<ExchangeRate>& rates) {
    const State before = state();
    mPublication.rates = rates;
    settle(before);
}

void RatesInUse::setCertain(bool certain) {
    const State before = state();
    mCertain = certain;
    settle(before);
}

void RatesInUse::setCurrency(const QString& isoCode) {
    const State before = state();
    // Trimmed and in capitals, so " usd" and "USD" are the same code and the second sends no
    // signal.
    mCode = isoCode.trimmed().toUpper();
    settle(before);
}

// Resets every field; changed() fires only if something was set.
void RatesInUse::clear() {
    const State before = state();
    mAsked = QDate();
    mPublication = DayRates();
    mCertain = false;
    mCode.clear();
    settle(before);
}
