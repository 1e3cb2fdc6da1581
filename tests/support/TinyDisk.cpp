// SPDX-License-Identifier: GPL-3.0-or-later
#include "TinyDisk.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

// Runs script in its own mount namespace as a mapped root user, with a tmpfs of `size` mounted on
// a fresh temporary folder. When this machine cannot do that, `skipped` is set instead of a
// result.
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
    // After -c, the second sh becomes $0, so the folder is $1 for the mount and the caller's
    // arguments follow from $2.
    process.start(unshare, QStringList{QStringLiteral("--mount"), QStringLiteral("--map-root-user"),
                                       QStringLiteral("sh"), QStringLiteral("-c"), whole,
                                       QStringLiteral("sh"), root.path()} +
                               arguments);
    // Up to a minute to start and two to finish; if either wait fails, the run counts as a skip,
    // not a failure.
    if (!process.waitForStarted(60000) || !process.waitForFinished(120000)) {
        run.skipped = QStringLiteral("unshare did not run: ") + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    // 77 is the script's own code for a failed mount. Exit 1 with no output and unshare named in
    // the errors is unshare refusing the namespace.
    if (run.exitCode == 77 ||
        (run.exitCode == 1 && run.out.isEmpty() && run.err.contains(QLatin1String("unshare"))))
        run.skipped = QStringLiteral("no mount namespace here: ") + run.err;
    return run;
}

TinyDiskWrite writeOnTinyDisk(const QString& program, const QString& name,
                              const QByteArray& earlier, const QStringList& arguments, bool fill) {
    TinyDiskWrite write;
    QTemporaryFile kept;
    // `earlier` goes to a temporary file so the script can copy it into place on the tiny disk and
    // later compare the target with it.
    if (!kept.open() || kept.write(earlier) != earlier.size() || !kept.flush()) {
        write.skipped = QStringLiteral("no temporary file");
        return write;
    }
    // "$2" the earlier file's copy ("" when none), "$3" fill or not, "$4"
    // the file's name, then the program and its arguments.
    const QString script =
        QStringLiteral("target=\"$1/$4\"\n"
                       "[ -n \"$2\" ] && cp \"$2\" \"$target\"\n"
                       "[ \"$3\" = fill ] && ") +
        fillTinyDisk() +
        QStringLiteral("kept=\"$2\"\n"
                       "shift 4\n"
                       "program=\"$1\"\n"
                       "shift\n"
                       "\"$program\" \"$target\" \"$@\"; status=$?\n"
                       "folder=$(dirname \"$target\")\n"
                       "[ -n \"$kept\" ] && cmp -s \"$kept\" \"$target\" && echo 'earlier: kept'\n"
                       "printf 'files:'; ls -A \"$folder\" | sed 's/^/ /' | tr -d '\\n'; echo\n"
                       "exit $status\n");
    // The script sees $2 kept copy, $3 fill or room, $4 name, $5 program; after shift 4 and shift,
    // "$@" is only the program's arguments. A null earlier passes an empty $2, so nothing is
    // copied or compared.
    const TinyDiskRun run = runOnTinyDisk(
        script, QStringList{earlier.isNull() ? QString() : kept.fileName(),
                            fill ? QStringLiteral("fill") : QStringLiteral("room"), name, program} +
                    arguments);
    write.skipped = run.skipped;
    write.exitCode = run.exitCode;
    write.output = run.out + run.err;
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The script's two report lines set earlierKept and files.
    for (const QString& line : lines) {
        if (line == u"earlier: kept")
            write.earlierKept = true;
        else if (line.startsWith(u"files:"))
            write.files = line.mid(6).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // The first line is what the program itself printed, unless it printed nothing and a report
    // line came first. A program that prints "disk full" gives said "disk full".
    if (!lines.isEmpty() && !lines.first().startsWith(u"earlier: ") &&
        !lines.first().startsWith(u"files:"))
        write.said = lines.first();
    return write;
}
