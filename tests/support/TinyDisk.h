// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A shell script run in a mount namespace of its own (unshare, as an
// unprivileged user mapped to root), where "$1" is a fresh tmpfs of `size`
// ("64k") over an empty temporary folder: a disk the test can fill to the
// brim without touching the machine's. The script's other arguments follow
// as "$2"….
struct TinyDiskRun {
    // Why the run could not happen ("" when it did): no unshare, or no mount
    // namespace allowed here. The test then skips.
    QString skipped;
    int exitCode = -1;
    QString out;
    QString err;
};
TinyDiskRun runOnTinyDisk(const QString& script, const QStringList& arguments = {},
                          const QString& size = QStringLiteral("64k"));

// A line of shell for such scripts: fills the disk "$1" to the brim (a file
// "fill").
inline QString fillTinyDisk() {
    return QStringLiteral("head -c 16777216 /dev/zero > \"$1/fill\" 2>/dev/null\n");
}

// A writer run on a tiny disk of 64 KiB: `earlier` put at "$1/`name`"
// first (none when null), the disk filled to the brim (when `fill`), then
// `program` "$1/`name`" `arguments`… run.
struct TinyDiskWrite {
    QString skipped; // as TinyDiskRun's
    int exitCode = -1;
    QString said; // the program's first line of output
    // Whether "$1/`name`" holds `earlier` byte for byte afterwards.
    bool earlierKept = false;
    // What the disk holds afterwards, hidden files included, by name.
    QStringList files;
    QString output; // all the run printed, for a failure's message
};
TinyDiskWrite writeOnTinyDisk(const QString& program, const QString& name,
                              const QByteArray& earlier, const QStringList& arguments = {},
                              bool fill = true);
