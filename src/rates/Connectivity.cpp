// SPDX-License-Identifier: GPL-3.0-or-later
#include "Connectivity.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace Connectivity {

bool ping(const QString& host, int timeoutMs) {
    return succeeds(QStringLiteral("ping"),
                    {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                     QString::number(qMax(1, timeoutMs / 1000)), host},
                    timeoutMs);
}

bool succeeds(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    process.start();
    deadline.start(timeoutMs);
    if (process.state() != QProcess::NotRunning)
        loop.exec();

    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
           process.error() != QProcess::FailedToStart;
}

} // namespace Connectivity
