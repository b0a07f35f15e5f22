/*
 * Checks Debug's two outlets, stderr and the registered listeners, and the promise that a listener
 * is finished with once RemoveListener returns. Listeners and output settings are global, so the
 * tests take out what they add and put the settings back.
 */
#include "platform/core/Debug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Platform::Debug;
using Platform::LogType;

TEST(Debug, AMinimumOutputKeepsLowerLinesOffStderrButListenersHearThemAll) {
    std::vector<std::string> heard;
    const int id = Debug::AddListener([&](LogType, const std::string& m) { heard.push_back(m); });
    Debug::SetMinimumOutput(LogType::Error);
    testing::internal::CaptureStderr();
    Debug::Log("plain");
    Debug::LogWarning("warned");
    Debug::LogError("broken");
    const std::string out = testing::internal::GetCapturedStderr();
    Debug::SetMinimumOutput(LogType::Log);
    Debug::RemoveListener(id);
    EXPECT_EQ(out, "[error] broken\n");
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "warned", "broken"}));
}

// The fault: Write called a copy of the listener list outside its lock, so a line logged on
// another thread could still enter a listener after RemoveListener had returned, into whatever
// its owner had destroyed by then.
TEST(Debug, ARemovedListenerIsNotRunningAnywhereAndNeverCalledAgain) {
    std::atomic<bool> stop{false};
    std::thread logger([&] {
        while (!stop) Debug::Log("from another thread");
    });
    const bool enabled = Debug::IsEnabled();
    Debug::SetEnabled(false);
    for (int round = 0; round < 200; ++round) {
        // Both values are shared with the lambda through copied pointers, so a call that came too
        // late would still touch live memory and be counted instead of crashing.
        auto gone = std::make_shared<std::atomic<bool>>(false);
        auto late = std::make_shared<std::atomic<int>>(0);
        const int id = Debug::AddListener([gone, late](LogType, const std::string&) {
            if (gone->load()) ++*late;
            // Gives the removing thread a chance to run in the middle of a call; the second check
            // then catches a removal that did not wait for it.
            std::this_thread::yield();
            if (gone->load()) ++*late;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        Debug::RemoveListener(id);
        gone->store(true);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_EQ(late->load(), 0) << "round " << round;
    }
    stop = true;
    logger.join();
    Debug::SetEnabled(enabled);
}

TEST(Debug, AListenerMayRemoveItselfWhileItRuns) {
    int id = 0, calls = 0;
    id = Debug::AddListener([&](LogType, const std::string&) {
        ++calls;
        // The removal comes from inside the very call it would have to wait for, so waiting
        // without regard to the calling thread would hang here.
        Debug::RemoveListener(id);
    });
    Debug::Log("first");
    Debug::Log("second");
    EXPECT_EQ(calls, 1);
}
