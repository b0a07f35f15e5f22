// The main-thread queue as SManager offers it: Enqueue, RunOnMainThread, EnqueueAsync.
#include "sdk/core/SManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "sdk/core/SMainThreadQueue.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/RuntimeReset.h"

using InHouseSDK::SManager;
using InHouseSDK::STask;

namespace {

class MainThreadQueueTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetRuntime();
        SManager::Instance(); // its per-frame step drains the queue
    }
    void TearDown() override { ResetRuntime(); }
    // Steps frames until `done` holds, for at most a generous number of frames with a short
    // real pause between them (the other threads need real time, not game time).
    template <class F>
    static bool StepUntil(F done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

} // namespace

TEST_F(MainThreadQueueTest, CallablesFromEightThreadsRunOnTheMainThreadInPerThreadOrder) {
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    const std::thread::id main = std::this_thread::get_id();
    std::map<int, std::vector<int>> seen;
    std::atomic<int> offMain{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                SManager::RunOnMainThread([&, t, i] {
                    if (std::this_thread::get_id() != main) ++offMain;
                    seen[t].push_back(i);
                    ++ran;
                });
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(ran, 0); // nothing runs before a drain
    Step();
    EXPECT_EQ(ran, kThreads * kEach);
    EXPECT_EQ(offMain.load(), 0);
    for (const auto& [thread, order] : seen) {
        ASSERT_EQ(order.size(), static_cast<std::size_t>(kEach)) << thread;
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(order[i], i) << thread;
    }
}

TEST_F(MainThreadQueueTest, WorkQueuedDuringADrainRunsInThatDrainAndAFailureLosesNothing) {
    std::vector<int> order;
    SManager::RunOnMainThread([&] {
        order.push_back(1);
        SManager::RunOnMainThread([&] { order.push_back(3); });
        throw std::runtime_error("first action fails");
    });
    SManager::RunOnMainThread([&] { throw 42; });
    SManager::RunOnMainThread([&] { order.push_back(2); });
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadQueueTest, EnqueueStartsARoutineThatGoesOnInLaterFrames) {
    int steps = 0;
    SManager::Enqueue([&steps] {
        ++steps;
        return steps < 3 ? Platform::Wait::NextFrame() : Platform::Wait::Done();
    });
    EXPECT_EQ(steps, 0);
    Step();
    EXPECT_EQ(steps, 1);
    Step(3);
    EXPECT_EQ(steps, 3);
}

TEST_F(MainThreadQueueTest, AnAsyncTaskCompletesOnlyAfterItsCallableRan) {
    std::atomic<bool> ran{false};
    std::atomic<bool> ranBeforeWaitReturned{false};
    std::thread worker([&] {
        STask task = SManager::EnqueueAsync([&] { ran = true; });
        ranBeforeWaitReturned = task.Wait() && ran.load();
    });
    EXPECT_TRUE(StepUntil([&] { return ranBeforeWaitReturned.load(); }));
    worker.join();

    STask failing = SManager::EnqueueAsync([] { throw std::runtime_error("nope"); });
    bool continued = false;
    failing.ContinueWith([&](const STask& t) { continued = t.IsFaulted(); });
    EXPECT_FALSE(failing.IsCompleted());
    Step();
    EXPECT_TRUE(continued);
    EXPECT_THROW(failing.Wait(), std::runtime_error);
}

TEST_F(MainThreadQueueTest, AnEmptyActionQueuesNothingAndLogsNothing) {
    LogCapture log;
    InHouseSDK::SMainThreadQueue::Push({});
    SManager::Enqueue({});
    EXPECT_EQ(InHouseSDK::SMainThreadQueue::Pending(), 0u);
    Step(2);
    EXPECT_EQ(log.errors.size() + log.warnings.size() + log.logs.size(), 0u) << "an empty action ran";
}

TEST_F(MainThreadQueueTest, AFinishedTaskIgnoresALaterCompleteOrFail) {
    struct Case {
        const char* name;
        bool failFirst;
    };
    for (const Case c : {Case{"completed, then failed", false}, Case{"failed, then completed", true}}) {
        STask task;
        int continued = 0;
        task.ContinueWith([&](const STask&) { ++continued; });
        const auto first = std::make_exception_ptr(std::runtime_error("first"));
        if (c.failFirst) {
            task.Fail(first);
            task.Complete();
            task.Fail(std::make_exception_ptr(std::logic_error("second")));
        } else {
            task.Complete();
            task.Fail(first);
            task.Complete();
        }
        Step(2);
        EXPECT_TRUE(task.IsCompleted()) << c.name;
        EXPECT_EQ(task.IsFaulted(), c.failFirst) << c.name;
        if (c.failFirst) {
            EXPECT_THROW(task.Wait(), std::runtime_error) << c.name << ": the first error stays";
        } else {
            EXPECT_TRUE(task.Wait()) << c.name;
        }
        EXPECT_EQ(continued, 1) << c.name;
    }
}

TEST_F(MainThreadQueueTest, WaitingOnTheMainThreadIsReportedAtOnceInsteadOfHanging) {
    STask task = SManager::EnqueueAsync([] {});
    EXPECT_THROW(task.Wait(), std::logic_error);
    Step();
    EXPECT_TRUE(task.Wait());
    // A continuation added after completion still runs on the main thread, at the next drain.
    bool continued = false;
    task.ContinueWith([&](const STask&) { continued = true; });
    EXPECT_FALSE(continued);
    Step();
    EXPECT_TRUE(continued);
}

// Mended fault: a drain that held the queue's lock while running actions deadlocked an action
// that waits for a worker which is itself queueing work.
TEST_F(MainThreadQueueTest, AnActionMayWaitForAWorkerThatIsQueueing) {
    bool finished = false;
    SManager::RunOnMainThread([&] {
        std::promise<void> queued;
        std::thread worker([&] {
            SManager::RunOnMainThread([] {});
            queued.set_value();
        });
        const bool inTime = queued.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        worker.join();
        finished = inTime;
    });
    Step();
    EXPECT_TRUE(finished);
}
