// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <gmpxx.h>

#include <optional>

// One currency's rate against the euro as the ECB published it: 1 € is worth
// `value()` units of `isoCode()`. The value is the exact decimal the feed
// wrote, read once from its text; figures, labels and copies all start from it.
class ExchangeRate {
public:
    // The smallest and largest rates taken from a feed.
    static constexpr double kMin = 1e-6;
    static constexpr double kMax = 1e7;

    // The rate of `isoCode` written `text` in a feed (a decimal number with a
    // full stop, as the ECB writes it, optionally with an exponent), or none
    // when the text is no such number or lies outside [kMin, kMax]. The code is
    // kept in capitals.
    static std::optional<ExchangeRate> fromText(const QString& isoCode, const QString& text);

    // A rate kept as a floating-point number (the database's column): the
    // shortest decimal that reads back as `stored`, which is the text the feed
    // wrote for every rate the ECB publishes (at most six significant digits).
    static std::optional<ExchangeRate> fromStored(const QString& isoCode, double stored);

    const QString& isoCode() const { return mIsoCode; }
    // The decimal text, in the feed's form ("1.0817", "157.83").
    const QString& text() const { return mText; }
    const mpq_class& value() const { return mValue; }
    // The value as the database's column keeps it: the double nearest to the
    // text (GMP's own conversion truncates, and would store 0.8604499999999999
    // for "0.86045").
    double toDouble() const { return mDouble; }
    // The number of decimals of text() (4 for "1.0817", 0 for "7").
    int decimals() const;
    // text() without an exponent ("0.00001" for "1e-05"), as a plain reader
    // that stops at a letter takes it whole.
    QString plainText() const;

    friend bool operator==(const ExchangeRate& a, const ExchangeRate& b) {
        return a.mIsoCode == b.mIsoCode && a.mValue == b.mValue;
    }

private:
    ExchangeRate(QString isoCode, QString text, mpq_class value);

    QString mIsoCode;
    QString mText;
    mpq_class mValue;
    double mDouble = 0;
};
