// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalCsv.h"

namespace JournalCsv {

QByteArray write(const QList<JournalEntry>& entries, const QLocale& locale) {
    Q_UNUSED(entries);
    Q_UNUSED(locale);
    return {};
}

} // namespace JournalCsv
