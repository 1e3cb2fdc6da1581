// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardState.h"

#include <QGuiApplication>

namespace KeyboardState {

// Reads the modifier state Qt queries at call time and tests only its Shift bit.
bool shiftHeld() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace KeyboardState
