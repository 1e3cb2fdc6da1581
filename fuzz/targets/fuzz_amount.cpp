/*
 * Checks each input directly with checkAmountText, without any harness object.
 */
#include "FuzzMain.h"
#include "Harness.h"

void prepare() {}

QString checkOne(const QByteArray& input) {
    return checkAmountText(input);
}
