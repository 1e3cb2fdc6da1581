// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class PreferencesStore;

// What the crash tests and their helper program share: the rates and the
// preferences stored before the interrupted write, and those it writes.
namespace CrashScenario {

// The feed stored before (30 currencies, 27 February 2024) and the one the
// interrupted refresh stores (29 currencies, 6 July 2026).
QByteArray oldFeed();
QByteArray newFeed();

// The preferences before, and the changes the interrupted shutdown writes:
// other values, new keys, and a VAT-rate menu with fewer rows, whose old row
// keys go.
void setOldPreferences(PreferencesStore& prefs);
void setNewPreferences(PreferencesStore& prefs);

using Rows = QList<QPair<QString, QString>>;

} // namespace CrashScenario
