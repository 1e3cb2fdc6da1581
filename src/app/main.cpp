#include "App.h"
#include "RealEnvironment.h"
#include "Texts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Environment env = makeRealEnvironment();
    Texts::installTranslations(env.resourcesFolder + QStringLiteral("/translations"));

    App app(std::move(env));
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &app, &App::Event_Close);
    if (!app.Event_Open())
        return 0;
    app.openMainWindow();
    return application.exec();
}
