// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JournalEntry.h"

#include <QByteArray>
#include <QList>
#include <QLocale>

// The journal's entries as a CSV file that a spreadsheet opens right by a
// double-click. Under a French interface: UTF-8 with a byte-order mark, ";"
// between fields, a decimal comma, no digit grouping, dates as dd/mm/yyyy;
// under the English interface (Texts::languageFor), "," between fields, a
// decimal point and ISO dates. Texts are quoted as RFC 4180 asks where they
// need it, and kept whole.
namespace JournalCsv {
QByteArray write(const QList<JournalEntry>& entries, const QLocale& locale = QLocale());
} // namespace JournalCsv
