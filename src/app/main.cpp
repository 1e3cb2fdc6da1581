// SPDX-License-Identifier: GPL-3.0-or-later
#include "App.h"
#include "CommandLine.h"
#include "DesignFont.h"
#include "RealEnvironment.h"
#include "SingleInstance.h"
#include "Texts.h"
#include "WarmUp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>

#include <cstdio>

#include <dlfcn.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// How long a second start waits for a copy that is still starting to listen.
constexpr int kHandOverWaitMs = 5000;
// Answers the command line (--help, --version or an error) in the user's
// language, without a display: no QApplication is made for it.
int answerArguments(int argc, char* argv[]) {
    QCoreApplication core(argc, argv);
    Texts::installTranslations(realResourcesFolder() + QStringLiteral("/translations"),
                               QLocale::system());
    const CommandLineAnswer answer = answerCommandLine(QCoreApplication::arguments());
    std::fputs(answer.out.toUtf8().constData(), stdout);
    std::fputs(answer.err.toUtf8().constData(), stderr);
    return answer.exitStatus;
}

// Links the database driver and SQLite into the program, as Qt does when the
// database is first opened, which then finds them linked: about as long as
// opening the database itself, done ahead on the warm-up thread. The driver
// stays for the whole run either way; the handle is kept.
void linkDatabaseDriver(const QByteArray& path) {
    ::dlopen(path.constData(), RTLD_LAZY | RTLD_LOCAL);
}

} // namespace

int main(int argc, char* argv[]) {
    // The program reads nothing from its command line but --help and --version.
    if (argc > 1)
        return answerArguments(argc, argv);

#if defined(__GLIBC__)
    // The program's few threads (reading the fonts, the download, the
    // desktop bus) allocate little, and briefly: they share the main heap
    // instead of each keeping one of its own, mostly empty, for the rest of
    // the run.
    mallopt(M_ARENA_MAX, 1);
#endif
    // Started first: it runs while the display is reached, the lock taken
    // and the database opened.
    WarmUp warmUp;
    QApplication application(argc, argv);
    // After the display is reached: the two threads would otherwise take
    // turns at linking libraries.
    warmUp.later([driver = QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                             QStringLiteral("/sqldrivers/libqsqlite.so"))] {
        linkDatabaseDriver(driver);
    });
    warmUp.later(&readFontFamilies);
    // The program brings no plugin of its own: Qt's come from Qt's folder.
    // Left in the list, the executable's folder would be searched in vain
    // for every kind of plugin loaded from now on (database driver, image
    // formats, accessibility...).
    QCoreApplication::removeLibraryPath(QCoreApplication::applicationDirPath());
    // Ties the windows to the installed desktop entry (the same id as the
    // AppStream metadata's).
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTELO_APP_ID));
    Environment env = makeRealEnvironment();

    // A second start brings the running window forward instead of opening a
    // second window on the same database; of two copies started together,
    // one runs and the other hands over to it once it listens.
    // The lock and the socket live in the user's own runtime folder, where
    // no other user can put a file in their way; they reach the copies of
    // this session only. The database itself is held by its folder's lock
    // (App::Event_Open), which stops a copy of another session, or one
    // this copy could not reach, before it opens anything.
    SingleInstance instance(env.dataFolder,
                            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    // A copy that holds the place but does not answer (hung, or not this
    // program) does not keep this one from starting: the database's lock
    // then decides.
    if (!instance.claim() && instance.handOverToRunningCopy(kHandOverWaitMs))
        return 0;

    // English under an English locale, French under any other.
    Texts::installTranslations(env.resourcesFolder + QStringLiteral("/translations"),
                               QLocale::system());
    App app(std::move(env));
    // The pictures of the first frame, read while the database opens.
    app.pictures().expect(
        warmUp.later([folder = app.pictures().folder(), ratio = application.devicePixelRatio()] {
            return Pictures::decode(folder, Pictures::firstFrame(), ratio);
        }));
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
    warmUp.finish();
    app.openMainWindow();
    return application.exec();
}
