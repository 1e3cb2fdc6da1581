/*
 * Sends every input to one PrefsHarness that prepare() makes; it must run before checkOne.
 */
#include "FuzzMain.h"
#include "Harness.h"

namespace {
PrefsHarness* harness = nullptr;
}

void prepare() {
    harness = new PrefsHarness(QStringLiteral(VANTELO_SOURCE_RESOURCES));
}

QString checkOne(const QByteArray& input) {
    return harness->check(input);
}
