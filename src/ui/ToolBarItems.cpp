// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolBarItems.h"

#include "MainToolBar.h"
#include "Pictures.h"
#include "Texts.h"

namespace ToolBarItems {

namespace {
bool sameName(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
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
QString kHelp() {
    return Texts::get("MainToolbar.kHelp", "Aide");
}
QString kValuesOnly() {
    return Texts::get("MainToolbar.kValuesOnly", "Valeurs seules");
}
QString kHeadingsAndValues() {
    return Texts::get("MainToolbar.kHeadingsAndValues", "Intitulés+valeurs");
}

void AddItems(MainToolBar& toolbar, Pictures& pictures) {
    toolbar.AddButton(QStringLiteral("DownLoad"), kDownLoad(), MainToolBar::PushButton,
                      pictures.DownLoad());
    toolbar.AddButton(QStringLiteral("Space1"), QString(), MainToolBar::FixedSpace);
    toolbar.AddButton(QStringLiteral("Prefs"), kPrefs(), MainToolBar::PushButton,
                      pictures.Preferences());
    toolbar.AddButton(QStringLiteral("Space2"), QString(), MainToolBar::FixedSpace);
    toolbar.AddButton(QStringLiteral("ClipBoard"), kClipBoard(), MainToolBar::DropDownButton,
                      pictures.ClipboardIcon(),
                      MainToolBar::BuildMenu({kValuesOnly(), kHeadingsAndValues()}));
    toolbar.AddButton(QStringLiteral("elasticSpace"), QString(), MainToolBar::FlexibleSpace);
    toolbar.AddButton(QStringLiteral("Help"), kHelp(), MainToolBar::PushButton,
                      pictures.HelpIcon());
}

Command commandFor(const QString& itemName) {
    if (sameName(itemName, "DownLoad"))
        return Command::ReloadRates;
    if (sameName(itemName, "Prefs"))
        return Command::EditVatRates;
    if (sameName(itemName, "Help"))
        return Command::ShowHelp;
    return Command::None;
}

std::optional<bool> copyValuesOnly(const QString& itemName, const QString& rowText) {
    if (!sameName(itemName, "ClipBoard"))
        return std::nullopt;
    if (rowText.compare(kValuesOnly(), Qt::CaseInsensitive) == 0)
        return true;
    if (rowText.compare(kHeadingsAndValues(), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

} // namespace ToolBarItems
