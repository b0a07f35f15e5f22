// Whole-game runs of the SDK side: the analytics event log of real matches, configurations
// that are broken or force an update, and the app going to the background and back.
#include <gtest/gtest.h>

#include "support/GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "standins/services/AnalyticsService.h"

namespace fs = std::filesystem;

namespace {

class SdkEndToEnd : public GameFolderTest {
protected:
    SdkEndToEnd() : GameFolderTest("fiar-sdk-e2e-") {}
    void SetUp() override {
        GameFolderTest::SetUp();
        fs::create_directories(folder / "data");
    }

    // Runs the script headless on the install in folder/data; the analytics check answers at
    // once, so the events of the first seconds are never lost to a slow machine.
    GameRun Play(const std::string& script) {
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << script;
        const std::string command = "FOURINROW_ANALYTICS_DELAY_MS=0 " + std::string(FIAR_APP_BINARY) +
                                    " --headless --seed 5 --size 270x480 --data-dir " + (folder / "data").string() +
                                    " --script " + file.string();
        return RunCommand(command);
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& e :
             Platform::AnalyticsService::ReadEventLog((folder / "data/analytics/events.jsonl").string()))
            names.push_back(e.name);
        return names;
    }

    void WriteDownloadedConfiguration(const std::string& text) const {
        fs::create_directories(folder / "data/data/config");
        std::ofstream(folder / "data/data/config/config_app_remote-android.json") << text;
    }
};

const std::string kToMenu = "wait 7\n";

std::string Moves(const std::string& digits, const char* pause) {
    std::ostringstream s;
    for (char d : digits) s << "tap CELL_GAME_0x" << (d - '1') << "\nwait " << pause << "\n";
    return s.str();
}

} // namespace

TEST_F(SdkEndToEnd, AOnePlayerWinLeavesItsEventsInOrder) {
    // Against the easy computer with this seed, 4-3-2-1 along the bottom row wins.
    GameRun run =
        Play(kToMenu + "tap btnOne\nwait 1\ntap btnEasy\ntap btnYou\ntap btnPlay\nwait 1\ntap btnPlay\nwait 1\n" +
             Moves("4321", "2.5") + "wait 3\ndump\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Shows("\"text\":\"WIN!\"")) << run.out;
    // The result popup's interstitial misses its frequency draw (the packaged 30) with this seed.
    EXPECT_EQ(Events(), (std::vector<std::string>{"login", "m_open_1", "m_ai", "m_easy", "m_tutorial", "m_easy"}));
}

TEST_F(SdkEndToEnd, TwoPlayerMatchesLeaveTheirEventsInOrderAcrossStarts) {
    const std::string match = kToMenu + "tap btnTwo\nwait 1\n";
    GameRun first = Play(match + "tap btnPlay\nwait 1\n" + Moves("4545454", "0.6") + "wait 3\ntap btnReset\nwait 1\n");
    ASSERT_EQ(first.status, 0) << first.out;
    GameRun second = Play(match + Moves("4545454", "0.6") + "wait 3\n");
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(Events(), (std::vector<std::string>{"login", "m_open_1", "m_two", "m_tutorial", "m_ads_in_admob", "login",
                                                  "m_open_2", "m_two", "m_ads_in_admob"}));
}

TEST_F(SdkEndToEnd, ABrokenDownloadedConfigurationNeverStopsStartUp) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    for (const std::string& broken : {std::string("{\"ID\": 3, \"App\": "),
                                      std::string("{\"App\": {\"ApplyLang\": \"en\", \"IsVertical\": 1e309}, "
                                                  "\"AdsModel\": [], \"Suggest\": {\"Packages\": {}}}"),
                                      "{\"x\": " + deep + "}", std::string("\xff\xfe garbage")}) {
        WriteDownloadedConfiguration(broken);
        GameRun run = Play(kToMenu + "dump\n");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_TRUE(run.Shows("\"text\":\"1 PLAYER\"")) << run.out;
    }
    // Every start still counted and reported.
    const std::vector<std::string> events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "login"), 4);
    EXPECT_EQ(events.back(), "m_open_33");
}

TEST_F(SdkEndToEnd, AForcedUpdateCoversTheGameAndItsButtonOpensTheUpdatePage) {
    WriteDownloadedConfiguration(
        R"({"ForceUpdate": {"IsOn": 1, "AppUrl": "market://details?id=com.example.four"}, "App": {"ApplyLang": 1}})");
    GameRun run = Play(kToMenu + "tap btnOne\nwait 1\ndump\ntap btnDownload\nwait 0.1\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Shows("\"text\":\"UPDATE NOW\"")) << run.out;
    EXPECT_FALSE(run.Shows("\"name\":\"btnEasy\"")) << "the tap did not reach the menu below the dialog";
    // "s_force_show" is raised while the SDK comes up, before analytics exists: lost like any
    // event before the service is ready.
    EXPECT_EQ(Events(), (std::vector<std::string>{"login", "m_open_1", "m_s_force_download"}));
}

TEST_F(SdkEndToEnd, BackgroundAndForegroundAreScriptCommandsAndPlayTimeIsReported) {
    GameRun run = Play(kToMenu + "background\nwait 1\nforeground\nwait 234\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Events(), (std::vector<std::string>{"login", "m_open_1", "m_1_time_ok"}));
}
