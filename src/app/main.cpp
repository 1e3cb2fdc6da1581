#include "App.h"
#include "RealEnvironment.h"
#include "SingleInstance.h"
#include "Texts.h"

#include <QApplication>
#include <QLocale>

namespace {
// How long a second start waits for a copy that is still starting to listen.
constexpr int kHandOverWaitMs = 5000;
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Environment env = makeRealEnvironment();

    // A second start brings the running window forward instead of opening a
    // second window on the same database; of two copies started together,
    // one runs and the other hands over to it once it listens.
    SingleInstance instance(env.dataFolder);
    if (!instance.claim()) {
        instance.handOverToRunningCopy(kHandOverWaitMs);
        return 0;
    }

    // English under an English locale, French under any other.
    Texts::installTranslations(env.resourcesFolder + QStringLiteral("/translations"),
                               QLocale::system());
    App app(std::move(env));
    instance.listen([&app] {
        if (QWidget* window = app.mainWindow()) {
            window->showNormal();
            window->raise();
            window->activateWindow();
        }
    });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &app, &App::Event_Close);
    if (!app.Event_Open())
        return 0;
    app.openMainWindow();
    return application.exec();
}
