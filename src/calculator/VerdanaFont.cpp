// SPDX-License-Identifier: GPL-3.0-or-later
#include "VerdanaFont.h"

#include "DesignFont.h"

// Passes the Verdana family, the size and the style flags on to designFont, like programFont.
QFont verdanaFont(int pixelSize, bool bold, bool italic) {
    return designFont(QStringLiteral("Verdana"), pixelSize, bold, italic);
}
