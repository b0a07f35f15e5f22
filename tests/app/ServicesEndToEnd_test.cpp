// Whole-game runs of the SDK's services on their desktop stand-ins: wins posted to the
// leaderboard and its screen, and the developer console.
#include <gtest/gtest.h>

#include "support/GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each Play is a new process working on folder/data, so a configuration has to be in place before
// the call.
class ServicesEndToEnd : public GameFolderTest {
protected:
    ServicesEndToEnd() : GameFolderTest("fiar-services-e2e-") {}
    void SetUp() override {
        GameFolderTest::SetUp();
        fs::create_directories(folder / "data");
    }

    // Runs the script headless from inside the test folder (screenshots land there).
    GameRun Play(const std::string& scriptPath, const std::string& extra = "") {
        // The cd makes relative names such as button.png land in the test folder, and && stops the
        // game from running anywhere else. The script path must be absolute, since it is resolved
        // after the cd.
        const std::string command = "cd " + folder.string() + " && " + std::string(FIAR_APP_BINARY) +
                                    " --headless --seed 5 --data-dir " + (folder / "data").string() + " --script " +
                                    scriptPath + " " + extra;
        return RunCommand(command);
    }
    std::string WriteScript(const std::string& text) const {
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << text;
        return file.string();
    }
};

} // namespace

TEST_F(ServicesEndToEnd, ThreeWinsArePostedAndTheLeaderboardScreenFromTheResultPopupShowsThem) {
    // The example script is written for this seed with ads off (see make-three-wins.py).
    fs::create_directories(folder / "data/data/config");
    fs::copy_file(fs::path(FIAR_SOURCE_ASSETS) / "../scripts/examples/no-ads-config.json",
                  folder / "data/data/config/config_app_remote-android.json");
    GameRun run = Play((fs::path(FIAR_SOURCE_ASSETS) / "../scripts/examples/three-wins-leaderboard.txt").string());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Shows("\"text\":\"LEADERBOARDS\"")) << run.out;
    EXPECT_TRUE(run.Shows("\"text\":\"Wins against the computer\"")) << run.out;
    // The row's score is the dump line after its name.
    const auto name = run.out.find("\"text\":\"Wins against the computer\"");
    ASSERT_NE(name, std::string::npos) << run.out;
    const auto start = run.out.find('\n', name) + 1;
    const std::string scoreLine = run.out.substr(start, run.out.find('\n', start) - start);
    EXPECT_NE(scoreLine.find("\"name\":\"lblScore\""), std::string::npos) << scoreLine;
    EXPECT_NE(scoreLine.find("\"text\":\"3\""), std::string::npos) << scoreLine;
    EXPECT_TRUE(fs::exists(folder / "wins-leaderboard.png"));
    EXPECT_TRUE(fs::exists(folder / "data/games.sqlite"));
}

// The stand-ins answer on the engine's clock: the same script gives the same output however busy
// the machine, and a long answer delay still posts every score.
TEST_F(ServicesEndToEnd, TheStandInsTourGivesTheSameOutputOnEveryRunAndReadsTheWinsBack) {
    fs::create_directories(folder / "data/data/config");
    fs::copy_file(fs::path(FIAR_SOURCE_ASSETS) / "../scripts/examples/no-ads-config.json",
                  folder / "data/data/config/config_app_remote-android.json");
    const std::string examples = (fs::path(FIAR_SOURCE_ASSETS) / "../scripts/examples/").string();
    ASSERT_EQ(Play(examples + "three-wins-leaderboard.txt", "").status, 0);
    GameRun first = Play(examples + "stand-ins-tour.txt");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(first.out.substr(0, first.out.find('\n')), "RetrieveScore 3") << first.out;
    EXPECT_TRUE(first.Shows("\"text\":\"Picture: screenshot.png\"")) << first.out;
    EXPECT_TRUE(first.Shows("\"text\":\"Rate this game\"")) << first.out;
    GameRun second = Play(examples + "stand-ins-tour.txt");
    EXPECT_EQ(second.out, first.out);

    GameRun slow = RunCommand("cd " + folder.string() + " && FOURINROW_STANDIN=delay.ms=1000 " +
                              std::string(FIAR_APP_BINARY) + " --headless --seed 5 --data-dir " +
                              (folder / "data").string() + " --script " + examples + "stand-ins-tour.txt");
    ASSERT_EQ(slow.status, 0) << slow.out;
    EXPECT_TRUE(slow.Shows("RetrieveScore 3")) << "a second's delay is a second of game time: " << slow.out;
}

TEST_F(ServicesEndToEnd, DeveloperConsoleRunsShowMessageAndShowFPSDisplay) {
    // The long hold near the bottom left corner comes before the first tap on btnFloat. There are
    // two dumps: the first catches the message, the second the frame rate.
    const std::string script = WriteScript(R"(wait 7
hold 30 930 5.2
wait 0.5
shot button.png
tap btnFloat
wait 0.3
tap ifMethod
type message
tap ShowMessage
shot detail.png
tap buttonRun
wait 0.5
shot toast.png
dump
tap btnFloat
tap buttonClear
tap ifMethod
type fps
tap ShowFPSDisplay
tap buttonRun
wait 1.2
shot fps.png
dump
)");
    GameRun run = Play(script, "--developer");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Shows("\"text\":\"This is message !!\"")) << run.out;
    EXPECT_TRUE(run.Shows("\"name\":\"lblFps\"")) << run.out;
    // The closing quote is left out on purpose, so more text may follow "FPS 30.0".
    EXPECT_TRUE(run.Shows("\"text\":\"FPS 30.0")) << run.out;
    for (const char* shot : {"button.png", "detail.png", "toast.png", "fps.png"})
        EXPECT_TRUE(fs::exists(folder / shot)) << shot;
}

TEST_F(ServicesEndToEnd, WithoutTheDeveloperOptionThereIsNoConsole) {
    // Repeats the hold of the console test, so the missing option is what makes the difference.
    GameRun run = Play(WriteScript("wait 7\nhold 30 930 5.2\nwait 0.5\ndump\n"));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_FALSE(run.Shows("btnFloat")) << run.out;
    // Shows that the menu came up and the dump was written; an empty output would also lack
    // btnFloat.
    EXPECT_TRUE(run.Shows("\"text\":\"1 PLAYER\"")) << run.out;
}
