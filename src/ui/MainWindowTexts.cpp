// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowTexts.h"

#include "Texts.h"

namespace MainWindowTexts {

// Each text is read through Texts::get under a "MainWindow." key, with the French wording given as
// the second argument.
QString kLayoutTitle() {
    return Texts::get("MainWindow.kLayoutTitle", "Fenêtre principale");
}
QString kReloadTitle() {
    return Texts::get("MainWindow.kReloadTitle", "Chargement du dernier taux de change BCE");
}
// Ends with ": " so that a date can be appended directly after it.
QString kReloadMessage() {
    return Texts::get("MainWindow.kReloadMessage", "Dernier taux en date du : ");
}
QString kReloadExplanation() {
    return Texts::get("MainWindow.kReloadExplanation",
                      "Les taux de change BCE sont renouvelés du lundi au vendredi entre 14h30 et "
                      "15h30 heure locale");
}
// The VAT group's caption; kHT, kTVA and kTotal below caption the rows.
QString kTauxTVA() {
    return Texts::get("MainWindow.kTauxTVA", "Taux de TVA");
}
QString kValeursEnEuros() {
    return Texts::get("MainWindow.kValeursEnEuros", "Valeurs en €");
}
QString kHT() {
    return Texts::get("MainWindow.kHT", "H.T.");
}
QString kTVA() {
    return Texts::get("MainWindow.kTVA", "T.V.A");
}
QString kTotal() {
    return Texts::get("MainWindow.kTotal", "Total");
}
// Tooltip of the button that switches the currencies between their ECB order and their full names.
QString kSortTooltip() {
    return Texts::get("MainWindow.kSortTooltip",
                      "Tri des monnaies dans l'ordre BCE ou par nom complet");
}

} // namespace MainWindowTexts
