// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JournalEntry.h"

#include <QLocale>
#include <QString>
#include <QUrl>

// The justificatif of one recorded conversion: an A4 PDF that states the
// figures, the rate, its ECB publication and the date asked with the rule
// applied, the legal basis, the source of the rates and the publication's
// digest, in the interface's language.
namespace Justificatif {
// Writes the justificatif of `entry` to `path`; `feedUrl` is where the rates
// came from. Returns "" when written, else why not, for the user.
QString write(const JournalEntry& entry, const QString& path, const QUrl& feedUrl,
              const QLocale& locale = QLocale());
// The file name proposed for `entry`'s justificatif (no folder): from the
// date, the reference and the currency, safe as a file name.
QString defaultFileName(const JournalEntry& entry, const QLocale& locale = QLocale());
} // namespace Justificatif
