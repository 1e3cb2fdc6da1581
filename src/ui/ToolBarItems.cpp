// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolBarItems.h"

#include "Commands.h"
#include "MainToolBar.h"
#include "Pictures.h"
#include "Texts.h"

#include <QAction>
#include <QMenu>

namespace ToolBarItems {

namespace {
// `trigger` (an item or a row) stands for `command`: it triggers it and is
// enabled while it is.
void standFor(QAction* trigger, QAction* command) {
    // The current state is copied here because enabledChanged fires only on a change.
    trigger->setEnabled(command->isEnabled());
    // Both connections use trigger or command as their context, so Qt drops them when either
    // object is destroyed.
    QObject::connect(command, &QAction::enabledChanged, trigger, &QAction::setEnabled);
    // The triggered(bool) argument is dropped, and the command's trigger() runs, firing the
    // command's own triggered signal.
    QObject::connect(trigger, &QAction::triggered, command, &QAction::trigger);
}
} // namespace

QString kDownLoad() {
    return Texts::get("MainToolbar.kDownLoad", "Change BCE");
}
QString kPrefs() {
    return Texts::get("MainToolbar.kPrefs", "Modifier taux de TVA");
}
QString kClipBoard() {
    return Texts::get("MainToolbar.kClipBoard", "Copier > p.papier");
}
QString kRateChart() {
    return Texts::get("MainToolbar.kRateChart", "Historique");
}
QString kHelp() {
    return Texts::get("MainToolbar.kHelp", "Aide");
}
QString kValuesOnly() {
    return Texts::get("MainToolbar.kValuesOnly", "Valeurs seules");
}
QString kHeadingsAndValues() {
    return Texts::get("MainToolbar.kHeadingsAndValues", "Intitulés+valeurs");
}

// The order of the AddButton calls is the toolbar's order. The spaces have an empty caption and
// stand for no command.
void AddItems(MainToolBar& toolbar, Pictures& pictures, Commands& commands) {
    standFor(toolbar.AddButton(QStringLiteral("DownLoad"), kDownLoad(), MainToolBar::PushButton,
                               pictures.DownLoad()),
             commands.reloadRates());
    toolbar.AddButton(QStringLiteral("Space1"), QString(), MainToolBar::FixedSpace);
    standFor(toolbar.AddButton(QStringLiteral("Prefs"), kPrefs(), MainToolBar::PushButton,
                               pictures.Preferences()),
             commands.editVatRates());
    toolbar.AddButton(QStringLiteral("Space2"), QString(), MainToolBar::FixedSpace);
    QMenu* copies = MainToolBar::BuildMenu({kValuesOnly(), kHeadingsAndValues()});
    // Row 0 is taken as values only and row 1 as headings and values, the order in which the
    // captions were listed.
    const QList<QAction*> rows = copies->actions();
    standFor(rows.at(0), commands.copyValuesOnly());
    standFor(rows.at(1), commands.copyHeadingsAndValues());
    // The ClipBoard button itself is tied to no command; its two menu rows carry the copies.
    toolbar.AddButton(QStringLiteral("ClipBoard"), kClipBoard(), MainToolBar::DropDownButton,
                      pictures.ClipboardIcon(), copies);
    toolbar.AddButton(QStringLiteral("Space3"), QString(), MainToolBar::FixedSpace);
    standFor(toolbar.AddButton(QStringLiteral("RateChart"), kRateChart(), MainToolBar::PushButton,
                               pictures.RateChartIcon()),
             commands.showRateChart());
    // The flexible space pushes Help to the far end.
    toolbar.AddButton(QStringLiteral("elasticSpace"), QString(), MainToolBar::FlexibleSpace);
    standFor(toolbar.AddButton(QStringLiteral("Help"), kHelp(), MainToolBar::PushButton,
                               pictures.HelpIcon()),
             commands.showHelp());
}

} // namespace ToolBarItems
