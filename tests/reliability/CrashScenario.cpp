// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrashScenario.h"

#include "PreferencesStore.h"
#include "TestSupport.h"
#include "WidgetPrefs.h"

#include <QComboBox>

namespace CrashScenario {

namespace {

// Builds a throwaway combo box with one row per rate, the text "<rate> %" and the rate itself as
// item data. It selects row `selected` and passes the box to WidgetPrefs::SetPrefPopupMenu under
// the menu's key. For example, 10 gives the text "10 %" and the data 10.0.
void storeVatRates(PreferencesStore& prefs, const QList<double>& rates, int selected) {
    QComboBox popup;
    for (double rate : rates)
        popup.addItem(QStringLiteral("%1 %").arg(rate), rate);
    popup.setCurrentIndex(selected);
    WidgetPrefs::SetPrefPopupMenu(prefs, QStringLiteral("TVARatePupMnu"), &popup);
}

} // namespace

QByteArray oldFeed() {
    return fixture(QStringLiteral("ecb/feed-2024-02-27.xml"));
}

QByteArray newFeed() {
    return fixture(QStringLiteral("ecb/feed-2026-07-06.xml"));
}

void setOldPreferences(PreferencesStore& prefs) {
    // Four rows, and index 3 selects 20.
    storeVatRates(prefs, {2.1, 5.5, 10, 20}, 3);
    prefs.SetPrefString(QStringLiteral("Window_Vantelo"), QStringLiteral("10,20,600,320,true"));
    prefs.SetPrefNumber(QStringLiteral("CurrencyPupMnu"), 3);
    prefs.SetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Tri BCE"));
}

void setNewPreferences(PreferencesStore& prefs) {
    // Two rows instead of four, and index 1 selects 19.6. Each value set below also differs from
    // setOldPreferences, so a finished write can be told apart from the old state.
    storeVatRates(prefs, {5.5, 19.6}, 1);
    prefs.SetPrefString(QStringLiteral("Window_Vantelo"), QStringLiteral("40,50,640,360,true"));
    prefs.SetPrefNumber(QStringLiteral("CurrencyPupMnu"), 7);
    prefs.SetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Tri Noms"));
    // Twenty keys that only the new set has, which the interrupted write must insert. For example,
    // i = 3 gives the key "Window_Aide 3" with the value "3,3,500,400,false".
    for (int i = 0; i < 20; ++i)
        prefs.SetPrefString(QStringLiteral("Window_Aide %1").arg(i),
                            QStringLiteral("%1,%1,500,400,false").arg(i));
}

} // namespace CrashScenario
