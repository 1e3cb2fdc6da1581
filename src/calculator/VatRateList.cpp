// SPDX-License-Identifier: GPL-3.0-or-later
#include "VatRateList.h"

#include "AmountText.h"
#include "PreferencesStore.h"
#include "WidgetPrefs.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace VatRateList {

void TVARatePupMnu_Open(QComboBox* menu, const PreferencesStore& prefs) {
    if (WidgetPrefs::GetPrefPopupMenu(prefs, prefKey(), menu)) {
        // A row shows the rate it applies, in the user's locale: the stored
        // text may come from another locale or an older rate form.
        for (int i = 0; i < menu->count(); ++i)
            menu->setItemText(i, AmountText::rateForm(menu->itemData(i).toDouble()));
        return;
    }
    // Rows restored without a selection would come before the defaults and
    // break their order: start afresh.
    menu->clear();
    for (double rate : kDefaultRates)
        addRate(menu, rate);
    menu->setCurrentIndex(menu->count() - 1);
}

void TVARatePupMnu_Close(const QComboBox* menu, PreferencesStore& prefs) {
    WidgetPrefs::SetPrefPopupMenu(prefs, prefKey(), menu);
}

void addRate(QComboBox* menu, double rate) {
    menu->addItem(AmountText::rateForm(rate), rate);
}

int insertRate(QComboBox* menu, double typed) {
    // The rate applied is the rate shown.
    const double rate = AmountText::rounded(typed, kRateDecimals);
    const int rows = menu->count();
    int i = 0;
    while (i < rows) {
        if (rate > menu->itemData(i).toDouble()) {
            ++i;
            continue;
        }
        const QString text = AmountText::rateForm(rate);
        if (text != menu->itemText(i))
            menu->insertItem(i, text, rate);
        break;
    }
    if (i == rows)
        addRate(menu, rate);
    menu->setCurrentIndex(i);
    return i;
}

bool deleteSelected(QComboBox* menu) {
    const int row = menu->currentIndex();
    if (row < 0)
        return false;
    menu->removeItem(row);
    menu->setCurrentIndex(row < menu->count() ? row : row - 1);
    return true;
}

void copyRows(const QComboBox* source, QComboBox* target) {
    {
        const QSignalBlocker quiet(target);
        target->clear();
        for (int i = 0; i < source->count(); ++i)
            target->addItem(source->itemText(i), source->itemData(i));
        target->setCurrentIndex(-1);
    }
    target->setCurrentIndex(source->currentIndex());
}

} // namespace VatRateList
