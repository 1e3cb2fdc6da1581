// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JournalEntry.h"

#include <QList>
#include <QString>
#include <QTimeZone>

// Recorded conversions for the tests of what is written from the journal:
// their figures are those the program computes (exact arithmetic, each
// rounded once to the cent, half away from zero).
namespace JournalSamples {

inline JournalEntry entry(const char* reference, QDate asked, QDate published, const char* code,
                          const char* name, const char* rate, const char* vatRate,
                          AmountFormulas::Field typedField, const char* typedText,
                          std::array<const char*, AmountFormulas::kFieldCount> figures) {
    JournalEntry e;
    e.recordedAt = QDateTime(QDate(2026, 12, 13), QTime(10, 15, 30), QTimeZone(3600));
    e.reference = QString::fromUtf8(reference);
    e.asked = asked;
    e.published = published;
    e.currencyCode = QString::fromLatin1(code);
    e.currencyName = QString::fromUtf8(name);
    e.rate = QString::fromLatin1(rate);
    e.vatRate = QString::fromLatin1(vatRate);
    e.typedField = typedField;
    e.typedText = QString::fromLatin1(typedText);
    for (int i = 0; i < AmountFormulas::kFieldCount; ++i)
        e.figures[static_cast<size_t>(i)] = QString::fromLatin1(figures[static_cast<size_t>(i)]);
    e.publicationDigest =
        QStringLiteral("088a6da9258e8ca5fd7239840298898518e48bcc30d5196e8e5bf6b8f06fc669");
    return e;
}

// A Thursday, its own publication.
inline JournalEntry ordinary() {
    return entry("FA-2020-0042", QDate(2020, 10, 29), QDate(2020, 10, 29), "USD",
                 "Dollar des États-Unis", "1.1698", "20", AmountFormulas::EuroNet, "1234.56",
                 {"1234.56", "246.91", "1481.47", "1444.19", "288.84", "1733.03"});
}

// "dernier taux": no date asked.
inline JournalEntry latestRates() {
    return entry("", QDate(), QDate(2024, 2, 23), "JPY", "Yen japonais", "161.53", "5.5",
                 AmountFormulas::CurrencyTotal, "100000",
                 {"586.81", "32.27", "619.08", "94786.73", "5213.27", "100000.00"});
}

// A Saturday asks Friday's rates.
inline JournalEntry saturday() {
    return entry("Client Dupont & Fils", QDate(2020, 10, 31), QDate(2020, 10, 30), "USD",
                 "Dollar des États-Unis", "1.1698", "20", AmountFormulas::EuroTotal, "120",
                 {"100.00", "20.00", "120.00", "116.98", "23.40", "140.38"});
}

// A reference of 10,000 characters with what a CSV line or a PDF must keep:
// the separators, quotes, a line break, emoji and letters beyond Latin-1.
inline QString hostileReference() {
    QString reference =
        QString::fromUtf8("Facture n°7; \"Müller\", 'Øresund'\nligne 2 🧾😀 € ");
    const QString filler = QString::fromUtf8("abc déf 🧾 ");
    while (reference.size() < 10000)
        reference += filler;
    reference.truncate(10000);
    // Not in the middle of an emoji.
    if (reference.back().isHighSurrogate())
        reference.back() = QLatin1Char('z');
    return reference;
}

inline JournalEntry hostile() {
    JournalEntry e = entry("", QDate(2024, 2, 26), QDate(2024, 2, 23), "GBP", "Livre sterling",
                           "0.86045", "1.75", AmountFormulas::CurrencyVat, "0.15",
                           {"9.96", "0.17", "10.14", "8.57", "0.15", "8.72"});
    e.reference = hostileReference();
    return e;
}

inline QList<JournalEntry> all() {
    return {ordinary(), latestRates(), saturday(), hostile()};
}

} // namespace JournalSamples
