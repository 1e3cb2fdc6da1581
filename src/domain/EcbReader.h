// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DayRates.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <atomic>

// Reads the ECB's reference-rate documents: the daily feed (one day) and the
// history feeds (the last 90 days, or every day since 1999), which share one
// layout. Both come in the ECB's envelope; every element named "Cube" (in any
// letter case) is read, its "time" attribute opening a day and its
// "currency" and "rate" attributes giving one rate of that day. Each rate is
// read once, from the feed's text, into an ExchangeRate.
//
// A document is read whole as a stream, and either gives its days or the
// reason, in plain French, it is refused. Never read: a document type
// declaration or an entity reference (nothing to expand), a document cut
// short or not well formed.
//
// The two kinds share the envelope, the currency codes (three letters, each
// once) and the rates (ExchangeRate's bounds), and differ where their readers
// always did:
// - a daily feed holds exactly one dated "Cube"; its currencies may stand
//   anywhere in the document; its date is read leniently (feedDay()) and may
//   be up to the day after today in Frankfurt; the checks run once the
//   document has ended, a document that did not end being refused first;
// - a history feed holds one or more days, each a weekday from firstDay()
//   to RateCalendar::latestPublishableDay(), once, written YYYY-MM-DD, each
//   with one to kMaxCurrencies currencies, none outside a day; the first
//   fault met in the document is the reason given.
class EcbReader {
public:
    enum class Kind { Daily, History };

    struct Result {
        // The days read, in the document's order (one for a daily feed);
        // none when refused.
        QList<DayRates> days;
        // Why the document was refused, "" when it was not.
        QString refusal;
        // The daily feed's date as the document wrote it (its only dated
        // "Cube"'s "time"), which the refresh stores as it stands.
        QString dateText;
        // How many "Cube" elements with a currency were read, refused or not,
        // up to where the reading stopped.
        qsizetype currencyEntries = 0;

        bool accepted() const { return refusal.isEmpty(); }
    };

    // The most currencies a day of the history may hold: the ECB has never
    // published more than a few dozen.
    static constexpr qsizetype kMaxCurrencies = 64;

    // The first day of the euro's reference rates.
    static QDate firstDay() { return QDate(1999, 1, 4); }

    // Reads `document` (UTF-8 unless its XML declaration names another
    // encoding) as a document of `kind`, judged at `now`. It may run on
    // another thread; `stop`, once set, ends it with a refusal.
    static Result read(const QByteArray& document, Kind kind, const QDateTime& now,
                       const std::atomic_bool* stop = nullptr);

    // Three letters of the Latin alphabet, in either case.
    static bool isCurrencyCode(QStringView code);

    // The day a daily feed's date names: year, month and day as numbers
    // separated by hyphens ("2024-05-17", "2024-5-7"), anything after the
    // third piece ignored. Invalid when the text names no day.
    static QDate feedDay(const QString& text);
};
