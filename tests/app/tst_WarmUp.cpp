// SPDX-License-Identifier: GPL-3.0-or-later
#include "WarmUp.h"

#include <QTest>

#include <atomic>
#include <vector>

class TestWarmUp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsInTurnOffTheCallingThread();
    void finishWaitsForWhatWasGiven();
};

// What is given runs in the order given, on one thread that is not the
// caller's, and its results come back.
void TestWarmUp::runsInTurnOffTheCallingThread() {
    WarmUp warmUp;
    std::vector<int> order;
    const auto caller = std::this_thread::get_id();
    std::future<bool> first = warmUp.later([&] {
        order.push_back(1);
        return std::this_thread::get_id() != caller;
    });
    std::future<int> second = warmUp.later([&] {
        order.push_back(2);
        return 42;
    });
    QVERIFY(first.get());
    QCOMPARE(second.get(), 42);
    warmUp.finish();
    QCOMPARE(order, (std::vector<int>{1, 2}));
}

// Nothing given is left undone by finish(), however long it takes, and
// finishing twice (then once more on destruction) is harmless.
void TestWarmUp::finishWaitsForWhatWasGiven() {
    std::atomic<int> done = 0;
    {
        WarmUp warmUp;
        for (int i = 0; i < 3; ++i)
            warmUp.later([&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++done;
            });
        warmUp.finish();
        QCOMPARE(done.load(), 3);
        warmUp.finish();
    }
    QCOMPARE(done.load(), 3);
}

QTEST_GUILESS_MAIN(TestWarmUp)
#include "tst_WarmUp.moc"
