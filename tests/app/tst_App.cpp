// SPDX-License-Identifier: GPL-3.0-or-later
#include "App.h"
#include "Database.h"
#include "OneKeyTranslator.h"
#include "ProductInfo.h"
#include "RealEnvironment.h"
#include "SingleInstance.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList captions(QMenu* menu) {
    QStringList texts;
    const auto actions = menu->actions();
    for (const QAction* action : actions)
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Another copy in a process of its own: `claim` runs there (what it takes
// is never let go), then the process waits to be killed. Its id, and what the
// claim answered ('y' or 'n'; 0 when it could not tell).
std::pair<pid_t, char> forkedCopy(const std::function<bool()>& claim) {
    int ready[2];
    if (::pipe(ready) != 0)
        return {-1, 0};
    const pid_t child = ::fork();
    if (child == 0) {
        const char answer = claim() ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    if (child == -1 || ::read(ready[0], &answer, 1) != 1)
        answer = 0;
    ::close(ready[0]);
    return {child, answer};
}

} // namespace

class TestApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDownloadWithoutTheNetworkModuleSaysSo();
    void productStrings();
    void menusBeforeAndAfterStartUp();
    void quitShortcutFollowsItsText();
    void firstStartCreatesTheDatabaseThenSecondIsSilent();
    void unusableDatabaseQuitsWithStatusZero();
    void shutdownWritesPreferences_data();
    void shutdownWritesPreferences();
    void failedEraseIsNotToldAsDone();
    void iconIsDrawnFromThePicture();
    void editItemsFollowTheFocusedControl();
    void helpWindowIsSingle();
    void secondCopyHandsOverToTheFirst();
    void theRunningPlaceIsFreeOnceItsCopyEnds();
    void aLockLeftBehindIsTakenOver_data();
    void aLockLeftBehindIsTakenOver();
    void aCopyKilledFreesItsPlace();
    void processesStartedByTheCopyDoNotHoldItsPlace();
    void theDatabaseIsHeldForEverySession();
    void aHeldDatabaseIsLeftUntouched();
    void aFolderHeldByACopyThatDiedIsTaken();
};

void TestApp::productStrings() {
    TestEnvironment t;
    App app(t.env);
    app.InitStandardStrings();
    QCOMPARE(app.msAppName(), QStringLiteral("Vantelo"));
    QCOMPARE(app.msAppHelpFile(), QStringLiteral("AideBase.html"));
    QCOMPARE(app.msAppVersion(), QStringLiteral("Vantelo - 1.2.0 (8)"));
    // The download address on the project's site, or the note that there is none.
    const QString site = ProductInfo::projectAddress();
    QCOMPARE(app.msAppUrl(), site.isEmpty() ? App::kNoProjectAddress()
                                            : site + QStringLiteral("/Logiciels/Vantelo.zip"));
    QVERIFY(!app.msAppCopyright().isEmpty());
    QCOMPARE(App::version().longVersion, QStringLiteral("Vantelo V 1.2.0"));
}

void TestApp::menusBeforeAndAfterStartUp() {
    TestEnvironment t;
    App app(t.env);
    MainMenuBar& bar = app.menuBar();
    QCOMPARE(bar.menu(QStringLiteral("FichierMenu"))->title(), QStringLiteral("&Fichier"));
    QCOMPARE(bar.menu(QStringLiteral("EditMenu"))->title(), QStringLiteral("Edition"));
    QCOMPARE(bar.menu(QStringLiteral("HelpMenu"))->title(), QStringLiteral("Help"));
    QCOMPARE(captions(bar.menu(QStringLiteral("FichierMenu"))),
             (QStringList{"&Recharger les taux BCE", "-", "&Quit"}));
    QCOMPARE(captions(bar.menu(QStringLiteral("EditMenu"))),
             (QStringList{"&Undo", "-", "&Cut", "&Copy", "Paste", "&Delete", "-", "Select All", "-",
                          "Copier les &valeurs seules", "Copier i&ntitulés et valeurs", "-",
                          "&Enregistrer la conversion…", "&Journal des conversions",
                          "Justificatif &PDF…", "-", "&Modifier les taux de TVA…", "&Historique du taux…"}));
    QCOMPARE(captions(bar.menu(QStringLiteral("HelpMenu"))),
             (QStringList{QStringLiteral("Aide …"), "-", QStringLiteral("About …")}));
    const struct {
        const char* item;
        const char* shortcut;
    } shortcuts[] = {{"EditUndo", "Ctrl+Z"},
                     {"EditCut", "Ctrl+X"},
                     {"EditCopy", "Ctrl+C"},
                     {"EditPaste", "Ctrl+V"},
                     {"EditClear", ""},
                     {"EditSelectAll", "Ctrl+A"},
                     {"HelpItem", "F1"},
                     {"AboutItem", ""},
                     {"FileQuit", "Ctrl+Q"},
                     {"ReloadItem", "F5"},
                     {"CopyValuesItem", "Ctrl+Shift+C"},
                     {"CopyHeadingsItem", "Ctrl+Alt+C"},
                     {"VatRatesItem", "Ctrl+T"},
                     {"RateChartItem", "Ctrl+H"}};
    for (const auto& entry : shortcuts)
        QCOMPARE(bar.item(QString::fromLatin1(entry.item))->shortcut(),
                 QKeySequence(QString::fromLatin1(entry.shortcut)));
    QCOMPARE(bar.item(QStringLiteral("aboutitem")), bar.item(QStringLiteral("AboutItem")));

    QVERIFY(app.Event_Open());
    QCOMPARE(
        captions(bar.menu(QStringLiteral("HelpMenu"))),
        (QStringList{QStringLiteral("HelpVantelo"), "-", QStringLiteral("About BoxVantelo…")}));
}

void TestApp::quitShortcutFollowsItsText() {
    OneKeyTranslator emptied("App.kFileQuitShortcut", QLatin1String(""));
    QCoreApplication::installTranslator(&emptied);
    {
        TestEnvironment t;
        App app(t.env);
        QVERIFY(app.menuBar().item(QStringLiteral("FileQuit"))->shortcut().isEmpty());
    }
    QCoreApplication::removeTranslator(&emptied);

    OneKeyTranslator french("App.kFileQuit", QStringLiteral("&Quitter"));
    QCoreApplication::installTranslator(&french);
    TestEnvironment t;
    App app(t.env);
    QCOMPARE(app.menuBar().item(QStringLiteral("FileQuit"))->text(), QStringLiteral("&Quitter"));
    QCOMPARE(app.menuBar().item(QStringLiteral("FileQuit"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Q")));
    QCoreApplication::removeTranslator(&french);
}

void TestApp::firstStartCreatesTheDatabaseThenSecondIsSilent() {
    TestEnvironment t;
    {
        App app(t.env);
        QVERIFY(app.Event_Open());
        // The very first start says nothing.
        QVERIFY(t.dialogs->shown.isEmpty());
        QVERIFY(QFileInfo::exists(t.databasePath()));
        QVERIFY(qApp->quitOnLastWindowClosed());
        app.Event_Close();
    }
    t.dialogs->clear();
    App again(t.env);
    QVERIFY(again.Event_Open());
    QVERIFY(t.dialogs->shown.isEmpty());
    QVERIFY(t.quitRequests.isEmpty());
}

void TestApp::unusableDatabaseQuitsWithStatusZero() {
    TestEnvironment t;
    QDir().mkpath(QFileInfo(t.databasePath()).path());
    QFile file(t.databasePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();

    App app(t.env);
    QVERIFY(!app.Event_Open());
    QCOMPARE(t.quitRequests, QList<int>{0});
    QCOMPARE(t.dialogs->messages(),
             QStringList{QStringLiteral("The database file could not be opened : ")});
}

void TestApp::shutdownWritesPreferences_data() {
    QTest::addColumn<bool>("shift");
    QTest::newRow("without Shift") << false;
    QTest::newRow("with Shift") << true;
}

void TestApp::shutdownWritesPreferences() {
    QFETCH(bool, shift);
    TestEnvironment t;
    {
        App app(t.env);
        QVERIFY(app.Event_Open());
        QWidget* window = app.openMainWindow();
        window->move(40, 50);
        window->close();
        app.prefs().SetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Tri Noms"));
        app.prefs().SetPrefString(QStringLiteral("DateOfLastRateChange"),
                                  QStringLiteral("2026-07-06"));
        t.dialogs->clear();
        t.shift = shift;
        app.Event_Close();
        app.Event_Close(); // runs once
        QCOMPARE(t.dialogs->messages(),
                 shift ? QStringList{QStringLiteral("Toutes les préférences ont été effacées.")}
                       : QStringList{});
    }
    t.shift = false;
    App next(t.env);
    QVERIFY(next.Event_Open());
    QCOMPARE(next.prefs().GetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Tri BCE")),
             shift ? QStringLiteral("Tri BCE") : QStringLiteral("Tri Noms"));
    QCOMPARE(next.prefs().GetPrefString(QStringLiteral("Window_Vantelo"), QString()).isEmpty(),
             shift);
    // The date of the stored rates is not a preference: Shift keeps it.
    QCOMPARE(next.prefs().GetPrefString(QStringLiteral("DateOfLastRateChange"), QString()),
             QStringLiteral("2026-07-06"));
    if (!shift) {
        QWidget* window = next.openMainWindow();
        QCOMPARE(window->pos(), QPoint(40, 50));
    }
}

void TestApp::failedEraseIsNotToldAsDone() {
    TestEnvironment t;
    App app(t.env);
    QVERIFY(app.Event_Open());
    app.prefs().SetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Tri Noms"));
    QSqlQuery(app.database().db())
        .exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON VanteloPrefs "
                             "BEGIN SELECT RAISE(ABORT, 'database is locked'); END"));
    t.dialogs->clear();
    t.shift = true;
    app.Event_Close();
    QVERIFY(!t.dialogs->messages().contains(
        QStringLiteral("Toutes les préférences ont été effacées.")));
}

void TestApp::iconIsDrawnFromThePicture() {
    TestEnvironment t;
    App app(t.env);
    QVERIFY(app.Event_Open());
    QCOMPARE(app.pIcon().size(), QSize(128, 128));
    QImage picture(QStringLiteral(VANTELO_SOURCE_RESOURCES "/Vantel128.png"));
    // Same pixels, up to the rounding of premultiplied alpha.
    const QImage expected = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage actual = app.pIcon().convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            worst = qMax(worst, qAbs(qAlpha(a) - qAlpha(e)));
            if (qAlpha(e) > 128)
                worst = std::max({worst, qAbs(qRed(a) - qRed(e)), qAbs(qGreen(a) - qGreen(e)),
                                  qAbs(qBlue(a) - qBlue(e))});
        }
    }
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    // One copy of its pixels for the whole run: the picture's own.
    QCOMPARE(app.pIcon().constBits(), app.pictures().Vantel128().toImage().constBits());
}

void TestApp::editItemsFollowTheFocusedControl() {
    TestEnvironment t;
    App app(t.env);
    QVERIFY(app.Event_Open());
    // In a window of its own a plain text field gets the standard editing.
    QMainWindow other;
    auto* field = new QLineEdit(QStringLiteral("abc"), &other);
    other.setCentralWidget(field);
    other.show();
    QApplication::setActiveWindow(&other);
    field->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
    field->selectAll();
    MainMenuBar& bar = app.menuBar();
    bar.updateEditMenu();
    for (const char* name : {"EditCut", "EditCopy", "EditClear", "EditSelectAll", "EditPaste"})
        QVERIFY2(bar.item(QString::fromLatin1(name))->isEnabled(), name);
    bar.item(QStringLiteral("EditCut"))->trigger();
    QCOMPARE(field->text(), QString());
    bar.updateEditMenu();
    bar.item(QStringLiteral("EditUndo"))->trigger();
    QCOMPARE(field->text(), QStringLiteral("abc"));

    // The main window turns Undo, Cut, Copy, Paste and Delete off.
    auto* window = static_cast<QMainWindow*>(app.openMainWindow());
    auto* inMain = new QLineEdit(QStringLiteral("xyz"), window);
    window->setCentralWidget(inMain);
    QApplication::setActiveWindow(window);
    inMain->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == inMain; }));
    inMain->selectAll();
    bar.updateEditMenu();
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        QVERIFY2(!bar.item(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(bar.item(QStringLiteral("EditSelectAll"))->isEnabled());
    QVERIFY(window->menuBar()->actions().size() == 3);
}

void TestApp::helpWindowIsSingle() {
    TestEnvironment t;
    App app(t.env);
    QVERIFY(app.Event_Open());
    app.menuBar().item(QStringLiteral("HelpItem"))->trigger();
    QWidget* first = app.helpWindow();
    QVERIFY(first && first->isVisible());
    app.menuBar().item(QStringLiteral("HelpItem"))->trigger();
    QCOMPARE(app.helpWindow(), first);
    first->close();
    QVERIFY(QTest::qWaitFor([&] { return app.helpWindow() == nullptr; }));
}

void TestApp::secondCopyHandsOverToTheFirst() {
    QTemporaryDir folder;
    SingleInstance first(folder.path(), folder.path());
    QVERIFY(first.claim());
    QVERIFY(!first.handOverToRunningCopy(0)); // nobody listens yet
    int activations = 0;
    QVERIFY(first.listen([&] { ++activations; }));

    // A copy started while the first runs, or while it is still starting,
    // finds its place taken and hands over.
    SingleInstance second(folder.path(), folder.path());
    QVERIFY(!second.claim());
    QVERIFY(second.handOverToRunningCopy());
    QTRY_COMPARE(activations, 1);

    // Another user's (another data folder's) copy is a different one.
    QTemporaryDir elsewhere;
    SingleInstance other(elsewhere.path(), folder.path());
    QVERIFY(other.serverName() != first.serverName());
    QVERIFY(!other.handOverToRunningCopy(0));
}

void TestApp::theRunningPlaceIsFreeOnceItsCopyEnds() {
    QTemporaryDir folder;
    {
        SingleInstance first(folder.path(), folder.path());
        QVERIFY(first.claim());
        QVERIFY(first.listen([] {}));
    }
    SingleInstance next(folder.path(), folder.path());
    QVERIFY(next.claim());
    QVERIFY(!next.handOverToRunningCopy(0));
}

void TestApp::aLockLeftBehindIsTakenOver_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("ageSeconds");
    QTest::newRow("garbled") << QByteArray("\x01\xff garbage") << 60;
    QTest::newRow("empty") << QByteArray() << 60;
    // As an earlier version wrote it: process, application, host.
    QTest::newRow("a copy that died")
        << ("2147483000\n" + QCoreApplication::applicationName().toUtf8() + '\n' +
            QSysInfo::machineHostName().toUtf8() + '\n')
        << 60;
    // Only a held lock counts, however recent the file.
    QTest::newRow("empty, just made") << QByteArray() << 0;
    QTest::newRow("naming this very process")
        << (QByteArray::number(QCoreApplication::applicationPid()) + '\n') << 0;
}

// A lock that names no running copy never keeps the program from starting.
void TestApp::aLockLeftBehindIsTakenOver() {
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QTemporaryDir folder;
    SingleInstance instance(folder.path(), folder.path());
    // The lock and the socket live in the folder given, not in /tmp.
    QVERIFY(instance.serverName().startsWith(folder.path() + QLatin1Char('/')));
    QFile lock(instance.serverName() + QStringLiteral(".lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    lock.flush();
    lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                     QFileDevice::FileModificationTime);
    lock.close();

    QVERIFY(instance.claim());
    QVERIFY(instance.listen([] {}));
    // Held now: the next copy hands over.
    SingleInstance next(folder.path(), folder.path());
    QVERIFY(!next.claim());
}

// The place of a copy that is killed, with no chance to clean up, is free at
// once for the next start.
void TestApp::aCopyKilledFreesItsPlace() {
    QTemporaryDir folder;
    SingleInstance probe(folder.path(), folder.path());
    const QByteArray lockPath = QFile::encodeName(probe.serverName() + QStringLiteral(".lock"));
    // Another copy: takes the place as the program does, then waits.
    const auto [child, answer] = forkedCopy([&folder] {
        return (new SingleInstance(folder.path(), folder.path()))->claim();
    });
    QVERIFY(child != -1);
    QCOMPARE(answer, 'y');

    SingleInstance second(folder.path(), folder.path());
    QVERIFY(!second.claim());
    QVERIFY(QFileInfo::exists(QFile::decodeName(lockPath)));

    ::kill(child, SIGKILL);
    QCOMPARE(::waitpid(child, nullptr, 0), child);
    // The lock file stays behind, as after any crash.
    QVERIFY(QFileInfo::exists(QFile::decodeName(lockPath)));
    QVERIFY(second.claim());
}

// A process the running copy starts (the connectivity check starts one) must
// not keep the place once the copy has ended.
void TestApp::processesStartedByTheCopyDoNotHoldItsPlace() {
    QTemporaryDir folder;
    QProcess lingering;
    {
        SingleInstance first(folder.path(), folder.path());
        QVERIFY(first.claim());
        lingering.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(lingering.waitForStarted());
    }
    SingleInstance next(folder.path(), folder.path());
    const bool claimed = next.claim();
    lingering.kill();
    lingering.waitForFinished();
    QVERIFY(claimed);
}

// The database's folder is held for every session of the user: two copies
// started from two runtime folders (a local and a remote login) each find
// their session's place free, and the database decides; once its holder has
// ended, the next claim succeeds.
void TestApp::theDatabaseIsHeldForEverySession() {
    TestEnvironment t;
    QTemporaryDir localRuntime;
    QTemporaryDir remoteRuntime;
    {
        SingleInstance local(t.env.dataFolder, localRuntime.path());
        QVERIFY(local.claim());
        Database first(t.env, QStringLiteral("Vantelo"));
        QVERIFY(first.claimFolder(QStringLiteral("Vantelo")));
        QVERIFY(first.claimFolder(QStringLiteral("Vantelo"))); // held already: kept

        SingleInstance remote(t.env.dataFolder, remoteRuntime.path());
        QVERIFY(remote.claim());
        QVERIFY(!remote.handOverToRunningCopy(0));
        Database second(t.env, QStringLiteral("Vantelo"));
        QVERIFY(!second.claimFolder(QStringLiteral("Vantelo")));
        // Another database of the same user is another copy's.
        QVERIFY(second.claimFolder(QStringLiteral("Autre")));
    }
    Database next(t.env, QStringLiteral("Vantelo"));
    QVERIFY(next.claimFolder(QStringLiteral("Vantelo")));
    // Nothing is left beside the database for the lock.
    QCOMPARE(QDir(QFileInfo(t.databasePath()).path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// A start that finds the database held says so in French and stops before
// the database is opened: its files stay byte for byte as they were. The
// copy that holds it keeps working, and the first start of all said nothing
// of a database gone.
void TestApp::aHeldDatabaseIsLeftUntouched() {
    TestEnvironment t;
    auto first = std::make_unique<App>(t.env);
    QVERIFY(first->Event_Open());
    QCOMPARE(t.dialogs->messages(), QStringList());
    first->prefs().SetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Tri Noms"));
    const QDir folder = QFileInfo(t.databasePath()).dir();
    auto contents = [&folder] {
        QMap<QString, QByteArray> files;
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : names) {
            QFile file(folder.filePath(name));
            files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return files;
    };
    const QMap<QString, QByteArray> before = contents();

    TestEnvironment other;
    other.env.dataFolder = t.env.dataFolder;
    {
        App second(other.env);
        QVERIFY(!second.Event_Open());
        QCOMPARE(other.quitRequests, QList<int>{0});
        QCOMPARE(other.dialogs->messages(),
                 QStringList{QStringLiteral("Vantelo est déjà ouvert sur cette base de données "
                                            "dans une autre session. Fermez-le dans cette "
                                            "session, puis relancez Vantelo.")});
        second.Event_Close();
        QCOMPARE(other.dialogs->messages().size(), 1);
    }
    QCOMPARE(contents(), before);

    first->Event_Close();
    QCOMPARE(t.dialogs->messages(), QStringList());
    first.reset();
    App again(t.env);
    QVERIFY(again.Event_Open());
    QCOMPARE(again.prefs().GetPrefString(QStringLiteral("SortBvBtn"), QString()),
             QStringLiteral("Tri Noms"));
}

// The folder held by a copy that is killed, with no chance to clean up, is
// free at once for the next start, of any session.
void TestApp::aFolderHeldByACopyThatDiedIsTaken() {
    TestEnvironment t;
    // Made before the fork: the other copy only claims.
    Database other(t.env, QStringLiteral("Vantelo"));
    const auto [child, answer] =
        forkedCopy([&other] { return other.claimFolder(QStringLiteral("Vantelo")); });
    QVERIFY(child != -1);
    QCOMPARE(answer, 'y');

    Database db(t.env, QStringLiteral("Vantelo"));
    QVERIFY(!db.claimFolder(QStringLiteral("Vantelo")));
    ::kill(child, SIGKILL);
    QCOMPARE(::waitpid(child, nullptr, 0), child);
    QVERIFY(db.claimFolder(QStringLiteral("Vantelo")));
    QVERIFY(db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
}

// The program's downloads go through its network module, found beside the
// executable the way it is installed; a test program has none there.
void TestApp::aDownloadWithoutTheNetworkModuleSaysSo() {
    const Environment env = makeRealEnvironment();
    TransferRequest request;
    request.url = QUrl(QStringLiteral("http://127.0.0.1:9/eurofxref-daily.xml"));
    request.maxBytes = 1024;
    request.timeoutMs = 1000;
    std::optional<TransferResult> result;
    request.finished = [&result](TransferResult told) { result = std::move(told); };
    env.transfer(request);
    QVERIFY(!result); // told from the event loop
    QTRY_VERIFY(result);
    QCOMPARE(result->failure, TransferResult::Failure::Unavailable);
    QVERIFY(result->body.isEmpty());
}

QTEST_MAIN(TestApp)
#include "tst_App.moc"
