// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFont.h"

#include "DesignFont.h"

// Passes the Verdana family, the size and the style flags on to designFont.
QFont programFont(int pixelSize, bool bold, bool italic) {
    return designFont(QStringLiteral("Verdana"), pixelSize, bold, italic);
}
