// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExchangeRate.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// One publication of the ECB: its date and the rates of that day, in the
// order the feed gives them.
struct DayRates {
    QDate date;
    QList<ExchangeRate> rates;

    // The rate of `isoCode` that day, if published.
    std::optional<ExchangeRate> rateOf(const QString& isoCode) const {
        for (const ExchangeRate& rate : rates) {
            if (rate.isoCode().compare(isoCode, Qt::CaseInsensitive) == 0)
                return rate;
        }
        return std::nullopt;
    }

    friend bool operator==(const DayRates& a, const DayRates& b) {
        return a.date == b.date && a.rates == b.rates;
    }
};
