// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>

// The coloured dot that tells on the application's icon how current the
// stored rates are. On Linux the dock icon is the application's window icon.
namespace DockIcon {

// A copy of `icon` with a filled circle in `colour`, placed at (360, 360)
// with a size of 150 × 150 in a 512 × 512 drawing space scaled onto the icon.
QImage withDot(const QImage& icon, const QColor& colour);

// Makes `icon` with the dot the application's window icon.
void show(const QImage& icon, const QColor& colour);

} // namespace DockIcon
