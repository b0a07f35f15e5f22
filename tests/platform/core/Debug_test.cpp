#include "platform/core/Debug.h"

#include <gtest/gtest.h>

#include <string>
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
