// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DayRates.h"
#include "ExchangeRate.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

// The rates every figure, label and copy uses at a moment: the date asked for
// (an invoice's date; invalid while the latest rates serve), the publication
// that answers it, whether that answer is certain (the latest rates the ECB
// should have published by now, or a publication the stored days prove is the
// one for the date asked), the currency chosen and its rate in that
// publication. One signal, changed(), follows any change of any of them.
class RatesInUse : public QObject {
    Q_OBJECT
public:
    explicit RatesInUse(QObject* parent = nullptr);

    // The day whose rates count; invalid while the latest rates serve.
    const QDate& asked() const { return mAsked; }
    // The publication in use; an empty one (invalid date, no rate) when no
    // rate is stored.
    const DayRates& publication() const { return mPublication; }
    const QDate& published() const { return mPublication.date; }
    bool certain() const { return mCertain; }
    // The currency chosen, in capitals; "" when none is.
    const QString& currencyCode() const { return mCode; }
    // Its rate in the publication in use; none when it is not published that
    // day or no currency is chosen.
    const std::optional<ExchangeRate>& rate() const { return mRate; }

    // The publication that answers `asked` (invalid: the latest), and
    // whether that answer is certain.
    void setPublication(const QDate& asked, const DayRates& publication, bool certain);
    // The same for the date of the publication alone: its rates stay.
    void setDate(const QDate& asked, const QDate& published, bool certain);
    // The rates of the publication alone: its date stays.
    void setRates(const QList<ExchangeRate>& rates);
    // Only the certainty of the answer changes (the latest rates become
    // stale, or a refresh brings the latest due).
    void setCertain(bool certain);
    // The currency chosen.
    void setCurrency(const QString& isoCode);
    // Nothing in use: no publication, no currency, the latest asked.
    void clear();

Q_SIGNALS:
    void changed();

private:
    // Recomputes the rate and signals when anything differs from `before`.
    struct State;
    State state() const;
    void settle(const State& before);

    QDate mAsked;
    DayRates mPublication;
    bool mCertain = false;
    QString mCode;
    std::optional<ExchangeRate> mRate;
};
