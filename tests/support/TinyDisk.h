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
