// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

// A second thread for the start, while the main thread connects to the
// display, takes the lock and opens the database. It first reads the
// system's font configuration: the toolkit reads it on the first font the
// window asks for, which would otherwise hold the window back by as long as
// the reading takes (the largest single step of the start); what the toolkit
// then finds is the same configuration, read already. It then runs what it is
// given, in turn: work of the start that needs neither the display nor the
// main thread's objects.
class WarmUp {
public:
    WarmUp();
    ~WarmUp();
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    // Runs `work` on the thread once what was given before has run; its
    // result comes through the future.
    template <typename Work> std::future<std::invoke_result_t<Work>> later(Work work) {
        using Result = std::invoke_result_t<Work>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

    // Returns once everything given has run, the font configuration first,
    // and the thread has ended (nothing is given after). Called before the
    // first font is asked for, so that the two threads never read it both.
    void finish();

private:
    void post(std::function<void()> work);
    void run();

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<std::function<void()>> mQueue;
    bool mFinishing = false;
    std::thread mThread;
};
