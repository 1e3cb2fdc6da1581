#pragma once

#include "Dialogs.h"

// Counts the dialogs the harnessed code shows and answers each with its
// first button.
class CountingDialogs final : public Dialogs {
public:
    int show(const DialogRequest&) override {
        ++shown;
        return 0;
    }
    int shown = 0;
};
