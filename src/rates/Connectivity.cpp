// SPDX-License-Identifier: GPL-3.0-or-later
#include "Connectivity.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace Connectivity {

void ping(const QString& host, int timeoutMs, Answer answer) {
    succeeds(QStringLiteral("ping"),
             {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
              QString::number(qMax(1, timeoutMs / 1000)), host},
             timeoutMs, std::move(answer));
}

void succeeds(const QString& program, const QStringList& arguments, int timeoutMs, Answer answer) {
    // The process belongs to the application until it has ended, so that a
    // check still running when the program quits is stopped with it.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto* deadline = new QTimer(process);
    deadline->setSingleShot(true);

    // Told once, whichever comes first, and always from the event loop (a
    // program that cannot start may say so within start()).
    auto tell = [pending = std::make_shared<Answer>(std::move(answer))](bool online) {
        if (!*pending)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [told = std::exchange(*pending, Answer()), online] { told(online); },
            Qt::QueuedConnection);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, tell](int exitCode, QProcess::ExitStatus status) {
                         tell(status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, tell](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         tell(false);
                         process->deleteLater();
                     });
    QObject::connect(deadline, &QTimer::timeout, process, [process, tell] {
        // Offline from now on; the process goes once it has been stopped.
        tell(false);
        process->kill();
    });
    deadline->start(timeoutMs);
    process->start();
}

} // namespace Connectivity
