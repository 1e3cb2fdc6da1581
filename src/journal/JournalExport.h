// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

class JournalModel;

// The journal's export: the entries a journal model shows written to a CSV
// file (JournalCsv) as they are read, a few lines at a time, so that the
// program never holds the whole file nor every entry. The file is written
// whole or not at all (WholeFile): a file already at the path stays as it was
// when the new one cannot be written.
namespace JournalExport {
// Writes the entries `model` shows to `path`; "" when written, else why not,
// in French, for the user.
QString write(const JournalModel& model, const QString& path, const QLocale& locale = QLocale());

// Why the journal could not be read for the export.
QString kNotRead();
} // namespace JournalExport
