// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The Edit menu's commands and the way windows and controls take part in them.
enum class EditCommand { Undo, Cut, Copy, Paste, Clear, SelectAll };
inline constexpr int kEditCommandCount = 6;

struct EditMenuState {
    std::array<bool, kEditCommandCount> enabled{};
    bool& operator[](EditCommand c) { return enabled[static_cast<int>(c)]; }
    bool operator[](EditCommand c) const { return enabled[static_cast<int>(c)]; }
};

// Implemented by a window or a control that has its own say on the Edit menu.
// The menu bar asks the focused control's window, then the focused control,
// whenever the menu is about to be shown or a shortcut is pressed; a command
// goes to the focused control first, then to its window, then to the
// control's standard text editing.
class EditCommandTarget {
public:
    virtual ~EditCommandTarget() = default;
    virtual void Event_EnableMenuItems(EditMenuState& state) { (void)state; }
    // True when the command is handled and goes no further.
    virtual bool handleEditCommand(EditCommand command) {
        (void)command;
        return false;
    }
};
