/*
 * Checks each input through one FeedHarness, made once and then reused.
 */
#include "FuzzMain.h"
#include "Harness.h"

QString checkOne(const QByteArray& input) {
    return checkWith<FeedHarness>(input);
}
