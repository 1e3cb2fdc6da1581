// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalExport.h"

#include "JournalCsv.h"
#include "JournalModel.h"
#include "Texts.h"
#include "WholeFile.h"

namespace JournalExport {

// Returned when the model's scan of the journal fails while the file itself had no error.
QString kNotRead() {
    return Texts::get("JournalExport.kNotRead", "le journal n'a pas pu être lu");
}

QString write(const JournalModel& model, const QString& path, const QLocale& locale) {
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.failure();
    const JournalCsv::Lines lines(locale);
    // Lines gathered up to this size, then written in one call.
    constexpr qsizetype kChunk = 64 * 1024;
    // The chunk starts with the head line. Lines are appended until it holds 64 KiB; it is then
    // written in one call and emptied. A short write returns false, which stops the scan.
    QByteArray chunk = lines.head();
    // The extra 4096 bytes leave room for the line that takes the chunk past kChunk, so it need
    // not grow.
    chunk.reserve(kChunk + 4096);
    const bool read = model.forEachShown([&](const JournalEntry& entry) {
        lines.append(entry, chunk);
        if (chunk.size() < kChunk)
            return true;
        const bool written = file.write(chunk) == chunk.size();
        chunk.resize(0);
        return written;
    });
    // A failed read with no write failure cancels the file, so an existing file at the path stays
    // as it was. A write failure is left for commit to report.
    if (file.failure().isEmpty() && !read) {
        file.cancel();
        return kNotRead();
    }
    if (!chunk.isEmpty())
        file.write(chunk);
    if (!file.commit())
        return file.failure();
    return {};
}

} // namespace JournalExport
