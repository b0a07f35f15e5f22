// The game as installed by `cmake --install` into a prefix of its own: what it installs, where it
// finds its assets, and the XDG folders it keeps a player's files in.
#include <gtest/gtest.h>

#include "support/GameProcess.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Installed : public GameFolderTest {
protected:
    Installed() : GameFolderTest("fiar-installed-") {}

    void SetUp() override {
        GameFolderTest::SetUp();
        prefix = folder / "prefix";
        const GameRun install = RunCommand(std::string(FIAR_CMAKE_COMMAND) + " --install " + FIAR_BUILD_DIR +
                                           " --prefix " + prefix.string() + " 2>&1");
        ASSERT_EQ(install.status, 0) << install.out;
        std::ofstream(folder / "menu.txt") << "wait 7\ndump\n";
        std::ofstream(folder / "short.txt") << "wait 0.1\n";
    }

    // Runs the installed game headless in a clean environment: HOME is the test's, no variable
    // of the game's is set unless `environment` sets it.
    GameRun Run(const std::string& environment, const std::string& arguments) const {
        const std::string command =
            "env -i PATH=/usr/bin:/bin SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=" + (folder / "home").string() +
            " " + environment + " " + (prefix / "games/fourinrow").string() + " --headless " + arguments + " 2>&1";
        return RunCommand(command);
    }

    fs::path prefix;
};

TEST_F(Installed, TheGameItsDesktopEntryAndIconGoUnderThePrefix) {
    for (const char* file : {"games/fourinrow", "games/fourinrow-analyse", "share/fourinrow/Scenes/Start.json",
                             "share/fourinrow/InHouseSDK/Files/config_app_local-android.json",
                             "share/applications/com.inhousegames.fourinrow.desktop",
                             "share/icons/hicolor/512x512/apps/com.inhousegames.fourinrow.png",
                             "share/doc/fourinrow/copyright", "share/doc/fourinrow/changelog.gz",
                             "share/man/man6/fourinrow.6.gz", "share/man/man6/fourinrow-analyse.6.gz"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    for (const char* face : {"DejaVuSans.ttf", "Quicksand-Bold.ttf"})
        EXPECT_FALSE(fs::exists(prefix / "share/fourinrow/Fonts" / face))
            << face << ": the system's fonts package has it";
    std::ifstream entry(prefix / "share/applications/com.inhousegames.fourinrow.desktop");
    const std::string text((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
    for (const char* line : {"\nExec=fourinrow\n", "\nIcon=com.inhousegames.fourinrow\n", "\nType=Application\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// First match wins: the option, the environment, "assets" beside the executable, the installed
// share/fourinrow. Each case names a folder that cannot work at the level under test, so the
// one-line error says which folder was taken.
TEST_F(Installed, AssetsAreFoundByOptionThenEnvironmentThenBesideTheExecutableThenTheDataFolder) {
    const std::string data = " --data-dir " + (folder / "data").string();
    const std::string installed = (prefix / "share/fourinrow").string();
    const std::string missing = (folder / "missing").string();
    const GameRun fromData = Run("", "--script " + (folder / "menu.txt").string() + data);
    EXPECT_EQ(fromData.status, 0) << fromData.out;
    EXPECT_TRUE(fromData.Shows("\"text\":\"1 PLAYER\"")) << fromData.out;

    fs::create_directories(prefix / "games/assets");
    struct Case {
        std::string environment;
        std::string arguments;
        int status;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"", "", 1, "the assets folder " + (prefix / "games/assets").string() + " is empty"},
        {"FOURINROW_ASSETS=" + missing, "", 1, "the assets folder " + missing + " does not exist"},
        {"FOURINROW_ASSETS=" + missing, "--assets=" + installed, 0, ""},
    };
    for (const Case& c : cases) {
        const GameRun run = Run(c.environment, c.arguments + " --script " + (folder / "short.txt").string() + data);
        EXPECT_EQ(run.status, c.status) << c.environment << " " << c.arguments << "\n" << run.out;
        EXPECT_TRUE(run.Shows(c.said)) << c.environment << " " << c.arguments << "\n" << run.out;
    }
}

// Without a data folder of its own the game keeps progress in the XDG data folder, its analytics
// log in the state folder, and reads the stand-ins' settings from the config folder.
TEST_F(Installed, APlayersFilesGoToTheXdgFolders) {
    const fs::path home = folder / "home";
    fs::create_directories(home / ".config/fourinrow");
    std::ofstream(home / ".config/fourinrow/ads-settings.json") << R"({"consent": {"required": true}})";
    const GameRun run = Run("", "--script " + (folder / "menu.txt").string());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Shows("\"name\":\"btnConsentAccept\"")) << "the settings were not read\n" << run.out;
    EXPECT_TRUE(fs::is_regular_file(home / ".local/share/fourinrow/prefs.sqlite"));
    EXPECT_TRUE(fs::is_regular_file(home / ".local/state/fourinrow/analytics/events.jsonl"));
    EXPECT_FALSE(fs::exists(home / ".local/share/fourinrow/analytics")) << "logs are not data";

    const fs::path xdg = folder / "xdg";
    const GameRun moved =
        Run("XDG_DATA_HOME=" + (xdg / "data").string() + " XDG_STATE_HOME=" + (xdg / "state").string() +
                " XDG_CONFIG_HOME=" + (xdg / "config").string(),
            "--script " + (folder / "menu.txt").string());
    ASSERT_EQ(moved.status, 0) << moved.out;
    EXPECT_FALSE(moved.Shows("btnConsentAccept")) << "no settings in the new config folder";
    EXPECT_TRUE(fs::is_regular_file(xdg / "data/fourinrow/prefs.sqlite"));
    EXPECT_TRUE(fs::is_regular_file(xdg / "state/fourinrow/analytics/events.jsonl"));
}

} // namespace
