// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JournalEntry.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>

// The journal's entries as a CSV file that a spreadsheet opens right by a
// double-click. Under a French interface: UTF-8 with a byte-order mark, ";"
// between fields, a decimal comma, no digit grouping, dates as dd/mm/yyyy;
// under the English interface (Texts::languageFor), "," between fields, a
// decimal point and ISO dates. Texts are quoted as RFC 4180 asks where they
// need it (lines end with CR LF), and kept whole.
//
// One line of headings, then one line per entry, in the order given: when it
// was recorded, the reference, the date asked (or "dernier taux"), the
// publication, whether the day rule moved the date, the currency's code and
// name, the rate, the VAT rate in percent, the field typed and the text typed,
// the six figures in the order of AmountFormulas::Field, and the
// publication's digest. Numbers are written from the entry's plain decimals,
// digit for digit.
//
// A damaged entry (JournalEntry::damaged) is written as its row holds it,
// every stored text as a text field, with "ligne endommagée" in the day
// rule's column.
//
// A text that a spreadsheet would take for a formula (one that begins with
// "=", "+", "-", "@", a tab or a carriage return) is written after an
// apostrophe, so that it is shown, never computed.
namespace JournalCsv {
// The whole file of `entries`.
QByteArray write(const QList<JournalEntry>& entries, const QLocale& locale = QLocale());

// The same file a line at a time, for a journal written to the file as its
// entries are read: head(), then line() of each entry in order.
class Lines {
public:
    explicit Lines(const QLocale& locale = QLocale());
    // The byte-order mark and the line of headings.
    QByteArray head() const;
    // Appends the line of `entry`, CR LF included, to `out`.
    void append(const JournalEntry& entry, QByteArray& out) const;

private:
    QChar mSeparator;
    QChar mDecimalPoint;
    bool mEnglish;
    QString mLatest;
    QString mYes;
    QString mNo;
    // The day rule's column of a line the program cannot read.
    QString mDamaged;
    QList<QString> mFieldNames;
};

// The field separator under `locale`: ";" in French, "," in English.
QChar separator(const QLocale& locale = QLocale());
// `text` as one field of a line separated by `separator`: quoted when it holds
// the separator, a quote, a CR or an LF, its quotes doubled, and after an
// apostrophe when a spreadsheet would compute it.
QString textField(const QString& text, QChar separator);
// The plain decimal `plain` ("1234.56") in the decimal form of the language
// `locale` speaks ("1234,56" in French), its digits as they are, without
// grouping; "" for "". A text that is not a plain decimal is written as a
// text field.
QString numberField(const QString& plain, const QLocale& locale, QChar separator);
} // namespace JournalCsv
