// SPDX-License-Identifier: GPL-3.0-or-later
#include "WarmUp.h"

#include <dlfcn.h>

WarmUp::WarmUp() {
    mThread = std::thread([this] { run(); });
}

WarmUp::~WarmUp() {
    finish();
}

void WarmUp::post(std::function<void()> work) {
    {
        const std::lock_guard lock(mMutex);
        mQueue.push_back(std::move(work));
    }
    mChanged.notify_all();
}

void WarmUp::finish() {
    {
        const std::lock_guard lock(mMutex);
        mFinishing = true;
    }
    mChanged.notify_all();
    if (mThread.joinable())
        mThread.join();
}

void WarmUp::run() {
    // The font configuration library comes with the toolkit's graphical
    // library, loaded with the program; where the toolkit does without it,
    // there is nothing to read ahead.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit")))
        init();
    std::unique_lock lock(mMutex);
    for (;;) {
        mChanged.wait(lock, [this] { return mFinishing || !mQueue.empty(); });
        if (mQueue.empty())
            return;
        std::function<void()> work = std::move(mQueue.front());
        mQueue.pop_front();
        lock.unlock();
        work();
        lock.lock();
    }
}
