#include "FuzzMain.h"
#include "Harness.h"

namespace {
FeedHarness* harness = nullptr;
}

void prepare() {
    harness = new FeedHarness(QStringLiteral(VANTELO_SOURCE_RESOURCES));
}

QString checkOne(const QByteArray& input) {
    return harness->check(input);
}
