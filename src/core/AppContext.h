// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Environment.h"
#include "Pictures.h"

#include <QImage>
#include <QString>

#include <functional>

class Database;
class PreferencesStore;

// What the application object hands to its windows: the environment, the
// database and preferences, the product strings, the icon and the pictures,
// and the two application-wide commands the windows may start.
struct AppContext {
    Environment* env = nullptr;
    Database* db = nullptr;
    PreferencesStore* prefs = nullptr;
    Pictures* pictures = nullptr;

    QString msAppName;
    QString msAppVersion;
    QString msAppCopyright;
    QString msAppUrl;
    QString msAppHelpFile;
    // The 128 × 128 application icon; null when it could not be made.
    QImage pIcon;

    // Shows the single help window, creating it when none is open.
    std::function<void()> showHelp;
};
