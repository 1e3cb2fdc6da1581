// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

// Reads the system's font configuration on a second thread while the main
// thread connects to the display and opens the database. The toolkit reads
// it on the first font the window asks for, which would otherwise hold the
// window back by as long as the reading takes (the largest single step of
// the start). What the toolkit then finds is the same configuration, read
// already.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Returns once the configuration has been read (at once if there was
    // nothing to read). Called before the first font is asked for, so that
    // the two threads never read it both.
    void wait();

private:
    std::thread mThread;
};
