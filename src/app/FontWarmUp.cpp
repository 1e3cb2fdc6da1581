// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontWarmUp.h"

#include <dlfcn.h>

FontWarmUp::FontWarmUp() {
    // The font configuration library comes with the toolkit's graphical
    // library, loaded with the program; where the toolkit does without it,
    // there is nothing to read ahead.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init)
        return;
    // Reading it twice at once would be harmless but wasted: wait() keeps
    // the toolkit from starting before this has ended.
    mThread = std::thread([init] { init(); });
}

FontWarmUp::~FontWarmUp() {
    wait();
}

void FontWarmUp::wait() {
    if (mThread.joinable())
        mThread.join();
}
