// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace KeyboardState {

// True while the Shift key is physically held down at the moment of the call
// (the live keyboard state, not the one recorded with the last event). Live
// on X11; elsewhere it falls back to Qt's last known state.
bool shiftHeld();

// Adds `amount` to `variable` in place.
inline void Inc(qint64& variable, qint64 amount) {
    variable += amount;
}

} // namespace KeyboardState
