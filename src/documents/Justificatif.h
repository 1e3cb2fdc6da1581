// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JournalEntry.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QUrl>

// The justificatif of one recorded conversion: an A4 PDF that states the
// figures, the rate, its ECB publication and the date asked with the rule
// applied, the legal basis, the source of the rates and the publication's
// digest, in the interface's language.
namespace Justificatif {
// Writes the justificatif of `entry` to `path`; `feedUrl` is where the rates
// came from. Returns "" when written, else why not, for the user. The file is
// written whole or not at all: a file already at `path` stays as it was when
// the new one cannot be written.
QString write(const JournalEntry& entry, const QString& path, const QUrl& feedUrl,
              const QLocale& locale = QLocale());
// The file name proposed for `entry`'s justificatif (no folder): from the
// date, the reference and the currency, safe as a file name.
QString defaultFileName(const JournalEntry& entry, const QLocale& locale = QLocale());

// The document itself: a PDF (PDF/A-1b) of the texts of contentHtml().
QByteArray pdf(const JournalEntry& entry, const QUrl& feedUrl, const QLocale& locale = QLocale());
// Its text, as the rich text a QTextDocument lays out.
QString contentHtml(const JournalEntry& entry, const QUrl& feedUrl,
                    const QLocale& locale = QLocale());
// How the rule of the day chose the publication, in words: "taux publié le
// vendredi 30/10/2020, dernier taux publié au samedi 31/10/2020".
QString ruleInWords(const JournalEntry& entry, const QLocale& locale = QLocale());
} // namespace Justificatif
