// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppContext.h"
#include "Commands.h"
#include "Database.h"
#include "Environment.h"
#include "MainMenuBar.h"
#include "Pictures.h"
#include "PreferencesStore.h"
#include "ProductInfo.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

// The version record of the program, from the version the build was
// configured with (ProductInfo).
struct VersionRecord {
    int major = ProductInfo::kVersionMajor;
    int minor = ProductInfo::kVersionMinor;
    int bugFix = ProductInfo::kVersionPatch;
    int stage = 3; // final release
    int build = ProductInfo::kBuildNumber;
    QString longVersion = QStringLiteral("Vantelo V ") + ProductInfo::version();
    QString shortVersion = ProductInfo::version() + QStringLiteral(" (%1)").arg(build);
    QString packageInfo;
};

// The application object: the product strings and icon, the start-up road
// that opens the database and loads the preferences before any window opens,
// the shutdown that writes them back, and the About and Help commands.
class App : public QObject {
    Q_OBJECT
public:
    // Makes the commands and the menu bar, and does the About and Help ones. The
    // QApplication must exist already.
    explicit App(Environment env, QObject* parent = nullptr);
    ~App() override;

    static const VersionRecord& version();

    void InitStandardStrings();
    // The start-up sequence. False when the database could not be opened:
    // the quit has then been requested and no window must open.
    bool Event_Open();
    // The shutdown sequence; runs once the windows have closed.
    void Event_Close();
    // The Help menu's items, enabled whenever it opens.
    void enableHelpItems();
    // The about box and the help window, the About and Help commands.
    void showAbout();
    void showHelp();

    // Creates and opens the main window (after a successful Event_Open).
    QWidget* openMainWindow();

    const QString& msAppName() const { return mContext.msAppName; }
    const QString& msAppVersion() const { return mContext.msAppVersion; }
    const QString& msAppCopyright() const { return mContext.msAppCopyright; }
    const QString& msAppUrl() const { return mContext.msAppUrl; }
    const QString& msAppHelpFile() const { return mContext.msAppHelpFile; }
    const QImage& pIcon() const { return mContext.pIcon; }

    Environment& environment() { return mEnv; }
    Database& database() { return *mDatabase; }
    PreferencesStore& prefs() { return *mPrefs; }
    MainMenuBar& menuBar() { return *mMenuBar; }
    Commands& commands() { return *mCommands; }
    AppContext& context() { return mContext; }
    Pictures& pictures() { return *mPictures; }
    QWidget* mainWindow() const { return mMainWindow; }
    QWidget* helpWindow() const { return mHelpWindow; }

    static QString kFileQuit();
    static QString kFileQuitShortcut();
    static QString kEditUndo();
    static QString kEditCut();
    static QString kEditCopy();
    static QString kEditPaste();
    static QString kEditClear();
    static QString kEditSelectAll();
    static QString kHelp();
    static QString kHelpAbout();
    static QString kErrorIcon();
    static QString kNoProjectAddress();
    static QString kPrefsErased();
    // The copyright line, which names the authors in the user's language.
    static QString kCopyright();
    // The help page's file name among the resources.
    static QString kHelpFile();

private:
    void makeIcon();

    Environment mEnv;
    std::unique_ptr<Commands> mCommands;
    std::unique_ptr<MainMenuBar> mMenuBar;
    std::unique_ptr<Database> mDatabase;
    std::unique_ptr<PreferencesStore> mPrefs;
    std::unique_ptr<Pictures> mPictures;
    AppContext mContext;
    QPointer<QWidget> mMainWindow;
    QPointer<QWidget> mHelpWindow;
    bool mClosed = false;
};
