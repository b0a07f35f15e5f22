#include "standins/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MainThreadDispatcher.h"
#include "platform/storage/Paths.h"
#include "platform/storage/TempFolder.h"

using Platform::AnalyticsService;

namespace {

class AnalyticsServiceTest : public ::testing::Test {
protected:
    TempFolder data;
    void SetUp() override {
        AnalyticsService::Reset();
        Platform::MainThreadDispatcher::Clear();
        Platform::Paths::SetPersistentDataPath(data.Path());
        AnalyticsService::SetCheckDelayMs(1);
    }
    void TearDown() override {
        AnalyticsService::Reset();
        Platform::MainThreadDispatcher::Clear();
        Platform::Paths::SetPersistentDataPath("");
    }

    // Runs the main thread's share until the check has answered (or a generous limit passes).
    static std::optional<AnalyticsService::DependencyStatus> Check() {
        std::optional<AnalyticsService::DependencyStatus> answer;
        std::thread::id answeredOn;
        AnalyticsService::CheckAndFixDependenciesAsync([&](AnalyticsService::DependencyStatus s) {
            answer = s;
            answeredOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(answer.has_value()); // never answered inside the call
        for (int i = 0; i < 1000 && !answer; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Platform::MainThreadDispatcher::RunPending();
        }
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
        return answer;
    }
};

} // namespace

TEST_F(AnalyticsServiceTest, TheCheckAnswersLaterOnTheMainThreadAndASettingMakesItFail) {
    EXPECT_EQ(Check(), AnalyticsService::DependencyStatus::Available);
    AnalyticsService::SetFailDependencyCheck(true);
    EXPECT_EQ(Check(), AnalyticsService::DependencyStatus::UnavailableOther);
}

TEST_F(AnalyticsServiceTest, EventsAreAppendedAsJsonLinesAndATornLastLineIsSkipped) {
    AnalyticsService::LogEvent("m_two");
    AnalyticsService::LogEvent("m_score", {{"value", std::int64_t{3}}, {"level", std::string("hard")}});
    std::ofstream(AnalyticsService::EventLogPath(), std::ios::app) << R"({"time":"x","name":"m_to)";
    const auto events = AnalyticsService::ReadEventLog();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "m_two");
    EXPECT_FALSE(events[0].time.empty());
    EXPECT_EQ(events[1].name, "m_score");
    ASSERT_EQ(events[1].parameters.size(), 2u);
    EXPECT_TRUE(AnalyticsService::ReadEventLog(data / "missing.jsonl").empty());
}

// Fault: a line torn by a kill was continued by the next run's first event, which was lost with
// it (and the damaged line then sat in the middle of the log).
TEST_F(AnalyticsServiceTest, AnEventAfterATornLastLineIsKeptWhole) {
    AnalyticsService::LogEvent("m_two");
    std::ofstream(AnalyticsService::EventLogPath(), std::ios::app) << R"({"time":"x","name":"m_to)";
    AnalyticsService::LogEvent("m_one");
    AnalyticsService::LogEvent("m_ai");
    std::vector<std::string> names;
    for (const auto& e : AnalyticsService::ReadEventLog()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"m_two", "m_one", "m_ai"}));
    std::ifstream in(AnalyticsService::EventLogPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], R"({"time":"x","name":"m_to)") << "the torn line stays alone on its line";
}

TEST_F(AnalyticsServiceTest, AFullLogMovesAsideInsteadOfGrowingWithoutEnd) {
    const std::string big(200 * 1024, 'x');
    for (int i = 0; i < 12; ++i) AnalyticsService::LogEvent("m_big", {{"pad", big}});
    const auto size = std::filesystem::file_size(AnalyticsService::EventLogPath());
    EXPECT_LE(size, AnalyticsService::EVENT_LOG_CAP);
    EXPECT_TRUE(std::filesystem::exists(AnalyticsService::EventLogPath() + ".1"));
    EXPECT_FALSE(AnalyticsService::ReadEventLog().empty());
}

TEST_F(AnalyticsServiceTest, ThePermissionRequestIsAnsweredBySetting) {
    const char* permission = "android.permission.POST_NOTIFICATIONS";
    AnalyticsService::SetGrantPermissions(false);
    AnalyticsService::RequestUserPermission(permission);
    EXPECT_FALSE(AnalyticsService::HasUserAuthorizedPermission(permission));
    AnalyticsService::SetGrantPermissions(true);
    AnalyticsService::RequestUserPermission(permission);
    EXPECT_TRUE(AnalyticsService::HasUserAuthorizedPermission(permission));
    EXPECT_EQ(AnalyticsService::CurrentSession().permissionRequests.size(), 2u);
}
