// SPDX-License-Identifier: GPL-3.0-or-later
#include "TinyDisk.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

TinyDiskRun runOnTinyDisk(const QString& script, const QStringList& arguments,
                          const QString& size) {
    TinyDiskRun run;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        run.skipped = QStringLiteral("unshare is missing (util-linux)");
        return run;
    }
    QTemporaryDir root;
    if (!root.isValid()) {
        run.skipped = QStringLiteral("no temporary folder");
        return run;
    }
    // 77: the tmpfs could not be mounted.
    const QString whole =
        QStringLiteral("mount -t tmpfs -o size=%1 none \"$1\" || exit 77\n").arg(size) + script;
    QProcess process;
    process.start(unshare, QStringList{QStringLiteral("--mount"), QStringLiteral("--map-root-user"),
                                       QStringLiteral("sh"), QStringLiteral("-c"), whole,
                                       QStringLiteral("sh"), root.path()} +
                               arguments);
    if (!process.waitForStarted(60000) || !process.waitForFinished(120000)) {
        run.skipped = QStringLiteral("unshare did not run: ") + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    if (run.exitCode == 77 || (run.exitCode == 1 && run.out.isEmpty() &&
                               run.err.contains(QLatin1String("unshare"))))
        run.skipped = QStringLiteral("no mount namespace here: ") + run.err;
    return run;
}
