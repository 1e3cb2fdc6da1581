// SPDX-License-Identifier: GPL-3.0-or-later
#include "App.h"

#include "AboutBox.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "ProductInfo.h"
#include "Texts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>

QString App::kFileQuit() {
    return Texts::get("App.kFileQuit", "&Quit");
}
QString App::kFileQuitShortcut() {
    return Texts::get("App.kFileQuitShortcut", "Cmd+Q");
}
QString App::kEditUndo() {
    return Texts::get("App.kEditUndo", "&Undo");
}
QString App::kEditCut() {
    return Texts::get("App.kEditCut", "&Cut");
}
QString App::kEditCopy() {
    return Texts::get("App.kEditCopy", "&Copy");
}
QString App::kEditPaste() {
    return Texts::get("App.kEditPaste", "Paste");
}
QString App::kEditClear() {
    return Texts::get("App.kEditClear", "&Delete");
}
QString App::kEditSelectAll() {
    return Texts::get("App.kEditSelectAll", "Select All");
}
QString App::kHelp() {
    return Texts::get("App.kHelp", "Help");
}
QString App::kHelpAbout() {
    return Texts::get("App.kHelpAbout", "About …");
}
QString App::kErrorIcon() {
    return Texts::get("App.kErrorIcon", "Memory is too low to create the App icon");
}
QString App::kHelpFile() {
    // Each language has its own page, named by its translation.
    return Texts::get("App.kHelpFile", "AideBase.html");
}
QString App::kCopyright() {
    return Texts::get("App.kCopyright", "© 2024-2026 Les développeurs de Vantelo");
}
QString App::kPrefsErased() {
    return Texts::get("App.kPrefsErased", "Toutes les préférences ont été effacées.");
}

QString App::kNoProjectAddress() {
    return Texts::get("App.kNoProjectAddress", "Pas encore de site web pour Vantelo");
}

const VersionRecord& App::version() {
    static const VersionRecord record;
    return record;
}

App::App(Environment env, QObject* parent) : QObject(parent), mEnv(std::move(env)) {
    QCoreApplication::setApplicationName(QStringLiteral("Vantelo"));
    QCoreApplication::setApplicationVersion(version().shortVersion);

    mCommands = std::make_unique<Commands>();
    mMenuBar = std::make_unique<MainMenuBar>(*mCommands);
    connect(mCommands->showAbout(), &QAction::triggered, this, &App::showAbout);
    connect(mCommands->showHelp(), &QAction::triggered, this, &App::showHelp);
    connect(mMenuBar->menu(QStringLiteral("HelpMenu")), &QMenu::aboutToShow, this,
            &App::enableHelpItems);

    mPictures = std::make_unique<Pictures>(mEnv.resourcesFolder);
    mContext.env = &mEnv;
    mContext.pictures = mPictures.get();
    // The windows' own ways to the help (the about box's button) go through
    // the command too.
    mContext.showHelp = [this] { mCommands->showHelp()->trigger(); };
}

App::~App() {
    delete mHelpWindow;
    delete mMainWindow;
}

void App::InitStandardStrings() {
    mContext.msAppName = QStringLiteral("Vantelo");
    mContext.msAppHelpFile = kHelpFile();
    mContext.msAppCopyright = kCopyright();
    // The download address on the project's site; while there is no site, a
    // text that says so.
    const QString site = ProductInfo::projectAddress();
    mContext.msAppUrl = site.isEmpty() ? kNoProjectAddress()
                                       : site + QStringLiteral("/Logiciels/") + mContext.msAppName +
                                             QStringLiteral(".zip");
    mContext.msAppVersion = mContext.msAppName + QStringLiteral(" - ") + version().shortVersion;
}

bool App::Event_Open() {
    InitStandardStrings();
    mCommands->showAbout()->setText(AboutBox::kAboutBox() + msAppName() + QStringLiteral("…"));
    mCommands->showHelp()->setText(HelpWindow::kHelpWindow() + msAppName());

    mDatabase = std::make_unique<Database>(mEnv, msAppName());
    mPrefs = std::make_unique<PreferencesStore>(*mDatabase);
    mContext.db = mDatabase.get();
    mContext.prefs = mPrefs.get();
    // One copy per database, whatever the session: held by another, the
    // database is left untouched and the user told why.
    if (!mDatabase->claimFolder(msAppName())) {
        mEnv.dialogs->notice(Database::kOpenInAnotherSession());
        if (mEnv.quit)
            mEnv.quit(0);
        return false;
    }
    if (!mDatabase->InitializeDB(msAppName(), msAppName() + QStringLiteral(".sqlite"))) {
        // The failure has been told; nothing else runs and no window opens.
        if (mEnv.quit)
            mEnv.quit(0);
        return false;
    }
    mPrefs->InitPrefDB();
    makeIcon();
    qApp->setQuitOnLastWindowClosed(true);
    return true;
}

void App::makeIcon() {
    const QPixmap& source = mPictures->Vantel128();
    // The picture at the icon's own size is the icon: the window's, the
    // footer's and the about box's share its pixels instead of each holding
    // a copy.
    if (source.size() == QSize(128, 128) && source.devicePixelRatio() == 1.0) {
        const QImage picture = source.toImage();
        if (picture.format() == QImage::Format_ARGB32_Premultiplied) {
            mContext.pIcon = picture;
            QApplication::setWindowIcon(QIcon(source));
            return;
        }
    }
    QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
    if (icon.isNull()) {
        mEnv.dialogs->notice(kErrorIcon());
        return;
    }
    icon.fill(Qt::transparent);
    if (!source.isNull()) {
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(0, 0, source);
    }
    mContext.pIcon = icon;
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

QWidget* App::openMainWindow() {
    auto* window = new MainWindow(mContext, *mCommands);
    mMainWindow = window;
    mMenuBar->attachTo(window);
    window->open();
    return window;
}

void App::Event_Close() {
    // Nothing to write without an open database (a start that stopped
    // at the opening).
    if (mClosed || !mPrefs || !mDatabase->db().isOpen())
        return;
    mClosed = true;
    // The downloads and a history's store end first (the store rolled back):
    // the preferences are then written whole, with nothing holding the
    // database.
    if (auto* window = qobject_cast<MainWindow*>(mMainWindow.data()))
        window->stopWork();
    mPrefs->WritePrefDB();
    const bool shift = mEnv.shiftHeld && mEnv.shiftHeld();
    if (!shift)
        return;
    // The date describes the stored rates, which stay: it is not a choice
    // of the user's and goes back in with them.
    const QString& dateKey = PreferencesStore::kDateOfLastRateChange;
    const QString ratesDate = mPrefs->GetPrefString(dateKey, QString());
    // The message says the preferences are gone only when they are.
    if (!mPrefs->DeleteAllPref())
        return;
    if (!ratesDate.isEmpty()) {
        mPrefs->SetPrefString(dateKey, ratesDate);
        mPrefs->WritePrefNow(dateKey, ratesDate);
    }
    mEnv.dialogs->notice(kPrefsErased());
}

void App::enableHelpItems() {
    mCommands->showAbout()->setEnabled(true);
    mCommands->showHelp()->setEnabled(true);
}

void App::showAbout() {
    AboutBox box(mContext, mMainWindow);
    box.exec();
}

void App::showHelp() {
    if (!mHelpWindow)
        mHelpWindow = new HelpWindow(mContext);
    mHelpWindow->show();
    mHelpWindow->raise();
    mHelpWindow->activateWindow();
}
