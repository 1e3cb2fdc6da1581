// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppContext.h"
#include "Database.h"
#include "Pictures.h"
#include "PreferencesStore.h"
#include "TestSupport.h"

#include <QColor>
#include <QImage>

// What the windows receive from the application object, built around a test
// environment: the source tree's pictures, preferences held in memory, a
// one-colour icon and a help command that only counts.
struct UiContext {
    UiContext() {
        context.env = &test.env;
        context.db = &db;
        context.prefs = &prefs;
        context.pictures = &pictures;
        context.msAppName = QStringLiteral("Vantelo");
        context.msAppVersion = QStringLiteral("Vantelo - 1.2.0 (8)");
        context.msAppCopyright = QStringLiteral("© 2024-2026 Les développeurs de Vantelo");
        context.msAppUrl = QStringLiteral("https://vantelo.example/Logiciels/Vantelo.zip");
        context.msAppHelpFile = QStringLiteral("AideBase.html");
        context.pIcon = QImage(128, 128, QImage::Format_ARGB32_Premultiplied);
        context.pIcon.fill(iconColour);
        context.showHelp = [this] { ++helpRequests; };
    }

    static inline const QColor iconColour{0x12, 0x9A, 0x34};

    TestEnvironment test;
    Database db{test.env, QStringLiteral("Vantelo")};
    PreferencesStore prefs{db};
    Pictures pictures{test.env.resourcesFolder};
    AppContext context;
    int helpRequests = 0;
};
