// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealEnvironment.h"

#include "Connectivity.h"
#include "KeyboardState.h"
#include "ResourcesFolder.h"
#include "WidgetPrefs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLibrary>
#include <QStandardPaths>
#include <QTimer>

QString realResourcesFolder() {
    return findResourcesFolder(
        QCoreApplication::applicationDirPath(), QStringLiteral(VANTELO_RESOURCES_FROM_BIN),
        [] { return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation); });
}

namespace {

// The network module's entry point, loaded the first time it is needed: Qt's
// network library and the TLS library behind it are not linked at start-up
// (about a twentieth of the time to the window), only for the first
// download, once the window is on the screen. Null when the module is
// missing or is not ours.
TransferEntry networkModule() {
    static const TransferEntry entry = [] {
        QLibrary module(QCoreApplication::applicationDirPath() +
                        QStringLiteral("/" VANTELO_NETWORK_FROM_BIN));
        return reinterpret_cast<TransferEntry>(module.resolve(kTransferEntry));
    }();
    return entry;
}

// The chart module's entry point, loaded the first time the rate-history
// window opens: Qt's charts library (and the graphics it draws with) is
// not loaded at start-up. Null when the module is missing or is not ours.
RateChartEntry chartModule() {
    static const RateChartEntry entry = [] {
        QLibrary module(QCoreApplication::applicationDirPath() +
                        QStringLiteral("/" VANTELO_CHART_FROM_BIN));
        return reinterpret_cast<RateChartEntry>(module.resolve(kRateChartEntry));
    }();
    return entry;
}

} // namespace

Environment makeRealEnvironment() {
    Environment env;
    env.feedUrl =
        QUrl(QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"));
    env.connectivityCheck = [](Environment::ConnectivityAnswer answer) {
        Connectivity::ping(QString::fromLatin1(Connectivity::kCheckHost), 3000, std::move(answer));
    };
    env.transfer = [](const TransferRequest& request) {
        if (const TransferEntry start = networkModule()) {
            start(&request);
            return;
        }
        // Told from the event loop, as a download that could start would be.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [finished = request.finished] {
                if (finished)
                    finished(TransferResult());
            },
            Qt::QueuedConnection);
    };
    env.rateChartWindow = [](RateChartSource& source) -> QWidget* {
        const RateChartEntry make = chartModule();
        return make ? make(&source) : nullptr;
    };
    env.clock = [] { return QDateTime::currentDateTime(); };
    env.shiftHeld = [] { return KeyboardState::shiftHeld(); };
    env.beep = [] { QApplication::beep(); };
    env.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    env.quit = [](int status) {
        // Takes effect once the event loop runs, whether or not it runs yet.
        QTimer::singleShot(0, qApp, [status] { QCoreApplication::exit(status); });
        QCoreApplication::exit(status);
    };
    env.dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    env.resourcesFolder = realResourcesFolder();
    env.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    env.dialogs = std::make_shared<MessageBoxDialogs>();
    env.windowsPlaceable = WidgetPrefs::platformPlacesWindows(QGuiApplication::platformName());
    return env;
}
