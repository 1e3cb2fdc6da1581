#include "RealEnvironment.h"

#include "Connectivity.h"
#include "modLowLevel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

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
    // The executable lives in bin/; its resources in the Resources folder
    // beside bin/: the executable's folder, its parent, then "Resources".
    QDir resources(QCoreApplication::applicationDirPath());
    resources.cdUp();
    env.resourcesFolder = resources.filePath(QStringLiteral("Resources"));
    env.dialogs = std::make_shared<MessageBoxDialogs>();
    return env;
}
