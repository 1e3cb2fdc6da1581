// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealEnvironment.h"

#include "Connectivity.h"
#include "ResourcesFolder.h"
#include "modLowLevel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QStandardPaths>
#include <QTimer>

QString realResourcesFolder() {
    return findResourcesFolder(
        QCoreApplication::applicationDirPath(), QStringLiteral(VANTELO_RESOURCES_FROM_BIN),
        [] { return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation); });
}

Environment makeRealEnvironment() {
    Environment env;
    env.feedUrl =
        QUrl(QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"));
    env.connectivityCheck = [] {
        return Connectivity::ping(QString::fromLatin1(Connectivity::kCheckHost), 3000);
    };
    env.clock = [] { return QDateTime::currentDateTime(); };
    env.shiftHeld = [] { return modLowLevel::TShiftKey(); };
    env.beep = [] { QApplication::beep(); };
    env.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    env.quit = [](int status) {
        // Takes effect once the event loop runs, whether or not it runs yet.
        QTimer::singleShot(0, qApp, [status] { QCoreApplication::exit(status); });
        QCoreApplication::exit(status);
    };
    env.dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    env.resourcesFolder = realResourcesFolder();
    env.dialogs = std::make_shared<MessageBoxDialogs>();
    return env;
}
