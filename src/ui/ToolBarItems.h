// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Commands;
class MainToolBar;
class Pictures;

// The calculator window's toolbar: its nine items and the command each button
// and drop-down row triggers.
namespace ToolBarItems {

// Appends, in order: DownLoad, Space1, Prefs, Space2, ClipBoard (with its
// menu "Valeurs seules" / "Intitulés+valeurs"), Space3, RateChart,
// elasticSpace, Help. Pressing a button or choosing a row triggers its command (reload the rates,
// edit the VAT rates, the two copies, the rate's history, help), and each follows its command's
// enabled state.
void AddItems(MainToolBar& toolbar, Pictures& pictures, Commands& commands);

QString kDownLoad();
QString kPrefs();
QString kClipBoard();
QString kRateChart();
QString kHelp();
QString kValuesOnly();
QString kHeadingsAndValues();

} // namespace ToolBarItems
