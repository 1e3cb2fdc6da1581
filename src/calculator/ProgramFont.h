// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The program's font: Verdana at `pixelSize` pixels, or the system's sans
// serif font at that size where Verdana is not installed. Sizes are pixels so
// that texts fit the controls laid out in pixels.
QFont programFont(int pixelSize, bool bold = false, bool italic = false);
