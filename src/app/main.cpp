#include "App.h"
#include "RealEnvironment.h"
#include "SingleInstance.h"
#include "Texts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Environment env = makeRealEnvironment();

    // A second start brings the running window forward instead of opening a
    // second window on the same database.
    SingleInstance instance(env.dataFolder);
    if (instance.handOverToRunningCopy())
        return 0;

    Texts::installTranslations(env.resourcesFolder + QStringLiteral("/translations"));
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
