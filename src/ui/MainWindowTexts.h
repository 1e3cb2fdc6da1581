// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The calculator window's own texts: its title, the captions of its labels,
// the sort button's tooltip and the reload command's message.
namespace MainWindowTexts {

QString kLayoutTitle();
QString kReloadTitle();
QString kReloadMessage();
QString kReloadExplanation();
QString kSortTooltip();
// The captions of the labels: the VAT group, the euro column, the rows.
QString kTauxTVA();
QString kValeursEnEuros();
QString kHT();
QString kTVA();
QString kTotal();

} // namespace MainWindowTexts
