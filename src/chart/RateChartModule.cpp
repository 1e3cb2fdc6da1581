// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module's entry point, which the program looks up by name once it
// has loaded the module, the first time the rate-history window opens.
#include "RateChartWindow.h"

extern "C" Q_DECL_EXPORT QWidget* vantelo_rate_chart(RateChartSource* source) {
    return makeRateChartWindow(*source);
}
