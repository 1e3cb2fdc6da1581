// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// The face `family` at `pixelSize` pixels (0 keeps the system size) where it
// is installed, else the system's own face at that size. Sizes are pixels so
// that texts fit the controls laid out in pixels.
QFont designFont(const QString& family, int pixelSize = 0, bool bold = false, bool italic = false);

// Reads the list of the system's font families into Qt's font database, which
// any thread may read; the first designFont() then finds it read.
void readFontFamilies();
