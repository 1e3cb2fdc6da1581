// SPDX-License-Identifier: GPL-3.0-or-later
#include "modLowLevel.h"

#include <QGuiApplication>

namespace modLowLevel {

// Reads the modifier state Qt queries at call time and tests its Shift bit, as
// KeyboardState::shiftHeld does.
bool TShiftKey() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace modLowLevel
