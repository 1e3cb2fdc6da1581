// SPDX-License-Identifier: GPL-3.0-or-later
#include "Justificatif.h"

namespace Justificatif {

QString write(const JournalEntry& entry, const QString& path, const QUrl& feedUrl,
              const QLocale& locale) {
    Q_UNUSED(entry);
    Q_UNUSED(path);
    Q_UNUSED(feedUrl);
    Q_UNUSED(locale);
    return QStringLiteral("Le justificatif n'est pas encore disponible.");
}

QString defaultFileName(const JournalEntry& entry, const QLocale& locale) {
    Q_UNUSED(locale);
    return entry.published.toString(Qt::ISODate) + QStringLiteral(".pdf");
}

} // namespace Justificatif
