// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class MainToolBar;
class Pictures;

// The calculator window's toolbar: its seven items and what each one asks the
// window to do.
namespace ToolBarItems {

// Appends, in order: DownLoad, Space1, Prefs, Space2, ClipBoard (with its
// menu "Valeurs seules" / "Intitulés+valeurs"), elasticSpace, Help.
void AddItems(MainToolBar& toolbar, Pictures& pictures);

enum class Command { None, ReloadRates, EditVatRates, ShowHelp, CopyValues, CopyWithHeadings };

// The command of the pressed item `itemName` (DownLoad, Prefs, Help).
Command commandFor(const QString& itemName);

// For a row chosen in an item's menu: true to copy the values only, false to
// copy headings and values, none when the row is not a copy.
std::optional<bool> copyValuesOnly(const QString& itemName, const QString& rowText);

QString kDownLoad();
QString kPrefs();
QString kClipBoard();
QString kHelp();
QString kValuesOnly();
QString kHeadingsAndValues();

} // namespace ToolBarItems
