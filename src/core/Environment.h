// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Dialogs.h"
#include "RateChart.h"
#include "Transfer.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// Everything the program takes from the world outside its own code, in one
// value: the program builds the real one (app/RealEnvironment), tests build
// their own. Nothing here is read from the command line, the process
// environment or a configuration file.
struct Environment {
    // Address of the ECB daily reference-rate feed.
    QUrl feedUrl;
    // Certificate authorities trusted for the download (PEM); empty means
    // the system's own store. TLS peers are always verified.
    QList<QByteArray> caCertificates;
    // Starts one download (see Transfer).
    Transfer transfer;
    // Total time allowed for the download, in milliseconds.
    int downloadTimeoutMs = 10000;
    // Most bytes accepted from the feed server.
    qint64 maxFeedBytes = 1024 * 1024;
    // The same for the ECB's whole history (every day since 1999, several
    // megabytes), and the time allowed for it.
    qint64 maxHistoryBytes = 48 * 1024 * 1024;
    int historyTimeoutMs = 180000;

    // Finds out whether the Internet can be reached and tells `answer` once,
    // from the event loop, never from within the call that starts the check.
    using ConnectivityAnswer = std::function<void(bool online)>;
    std::function<void(ConnectivityAnswer answer)> connectivityCheck;
    // The current date and time.
    std::function<QDateTime()> clock;
    // True while the Shift key is physically held down.
    std::function<bool()> shiftHeld;
    // The system alert sound.
    std::function<void()> beep;
    // Opens an address in the web browser.
    std::function<bool(const QUrl&)> openUrl;
    // Asks the application to quit with an exit status.
    std::function<void(int)> quit;

    // The per-user data folder under which "MoxaSqlDb" lives.
    QString dataFolder;
    // The program's resources folder (currency names, help page, pictures).
    QString resourcesFolder;
    // The user's documents folder, where the justificatifs and the exports
    // are proposed.
    QString documentsFolder;

    std::shared_ptr<Dialogs> dialogs;
    // Makes the rate-history window (the charts library comes with it); null
    // when it cannot be had.
    RateChartMaker rateChartWindow;
    // Whether the desktop lets a program place its windows: a Wayland
    // compositor places them itself, and tells no position.
    bool windowsPlaceable = true;

    QDateTime now() const { return clock ? clock() : QDateTime::currentDateTime(); }
};
