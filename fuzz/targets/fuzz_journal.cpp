// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzMain.h"
#include "Harness.h"

// Each input goes to one JournalHarness, which is made at the first call.
QString checkOne(const QByteArray& input) {
    return checkWith<JournalHarness>(input);
}
