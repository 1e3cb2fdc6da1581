// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

class PreferencesStore;
class QComboBox;

// The list of VAT rates as a popup menu: one row per rate, the rate in the
// rate form as its text and as a double in its tag (Qt::UserRole), in
// ascending order of tags.
namespace VatRateList {

inline constexpr std::array<double, 4> kDefaultRates{2.1, 5.5, 10, 20};

// The preference key of the main window's menu, the control's name.
inline QString prefKey() {
    return QStringLiteral("TVARatePupMnu");
}

// Fills the empty `menu` with the stored list, each row's text written anew
// from its rate, or with the default rates and the last one selected when
// none is stored (or the stored one selects no row).
void TVARatePupMnu_Open(QComboBox* menu, const PreferencesStore& prefs);
// Stores the whole menu in the preferences.
void TVARatePupMnu_Close(const QComboBox* menu, PreferencesStore& prefs);

// Appends a row for `rate`.
void addRate(QComboBox* menu, double rate);

// Decimals a rate has at most: as many as the rate form shows.
inline constexpr int kRateDecimals = 2;

// Puts `typed`, rounded to the decimals the rate form shows, in its place
// among the rows and selects its row; a rate whose text is already that of
// the first row not below it selects that row instead of adding a second one.
// Returns the selected row.
int insertRate(QComboBox* menu, double typed);

// Removes the selected row and selects the row that followed, or the new last
// row; false when no row was selected.
bool deleteSelected(QComboBox* menu);

// Makes `target` a copy of `source`: rows, tags and selected row. The
// target's selection signals fire once, for the final selection.
void copyRows(const QComboBox* source, QComboBox* target);

} // namespace VatRateList
