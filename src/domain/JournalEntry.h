// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AmountFormulas.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

// One recorded conversion, as the journal keeps it and the export and the
// justificatif write it: enough to prove which rate was used and why, and to
// compute the same figures again.
//
// Numbers are kept as plain decimal texts (full stop, no grouping, no
// exponent: "1234.56", "1.1698", "5.5"), never as floating-point numbers, so
// that what is written later is exactly what was shown.
struct JournalEntry {
    // The database's row; 0 until the entry is stored.
    qint64 id = 0;
    // When it was recorded (local time, with its offset to UTC).
    QDateTime recordedAt;
    // The user's reference (invoice number, client): free text, may be empty.
    QString reference;
    // The date asked; invalid when the latest rates served ("dernier taux").
    QDate asked;
    // The ECB publication whose rates were used.
    QDate published;
    // The currency: ISO code and its name as the program wrote it then.
    QString currencyCode;
    QString currencyName;
    // The rate as the ECB published it: 1 EUR = rate units of the currency.
    QString rate;
    // The VAT rate in percent.
    QString vatRate;
    // The field the user typed in, and the text typed there.
    AmountFormulas::Field typedField = AmountFormulas::EuroNet;
    QString typedText;
    // The six figures as shown, rounded to the cent, in the order of
    // AmountFormulas::Field; "" for a figure that has no value.
    std::array<QString, AmountFormulas::kFieldCount> figures;
    // SHA-256 of the publication's rates in their canonical text
    // (PublicationDigest), 64 lowercase hexadecimal digits.
    QString publicationDigest;

    // A row the journal's table holds but that the program cannot read as a
    // conversion: a figure, a rate or a VAT rate that is not a plain decimal,
    // a missing or impossible date, an unknown typed field... Such an entry
    // is shown as damaged with the texts it holds, never reopened, and
    // exported as stored.
    bool damaged = false;
    // For a damaged entry, the texts its row holds, one per stored column in
    // the order of kStoredColumns; empty otherwise.
    QStringList storedTexts;
    // The stored columns, as storedTexts orders them.
    enum StoredColumn {
        StoredRecordedAt,
        StoredReference,
        StoredAsked,
        StoredPublished,
        StoredCurrencyCode,
        StoredCurrencyName,
        StoredRate,
        StoredVatRate,
        StoredTypedField,
        StoredTypedText,
        StoredFirstFigure, // then the five other figures, in the order of AmountFormulas::Field
        StoredDigest = StoredFirstFigure + AmountFormulas::kFieldCount,
        kStoredColumns
    };
    // The text of `column` as stored ("" when the entry is not damaged).
    QString stored(int column) const {
        return column < storedTexts.size() ? storedTexts.at(column) : QString();
    }

    // Whether the day rule moved the date: a date was asked and an earlier
    // publication answers it (a Saturday asks Friday's rates).
    bool dayRuleApplied() const { return asked.isValid() && published != asked; }
};
