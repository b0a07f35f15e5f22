// The whole game, headless, while every download it starts gets a bad answer: the match is played
// to its end beside them, quitting does not wait for them, and no file of the data folder is
// damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/BadAnswers.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// Plays one scripted two-player match in the real executable while a local server answers its
// downloads badly, then inspects what is left on disk. The order matters: configuration, list and
// script are written and the first two read back before the game starts, since the final checks
// compare against those bytes. The run blocks until the game has quit, so the files are no longer
// changing when they are read.
class BadNetworkRun : public GameFolderTest {
protected:
    BadNetworkRun() : GameFolderTest("fiar-badnet-") {}

    // Binary mode keeps the comparison byte for byte. A missing file reads as an empty string, so
    // a deleted one differs from the text written before the run.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(BadNetworkRun, AMatchPlaysToItsEndWhileEveryDownloadIsAnsweredBadlyAndNoFileIsDamaged) {
    BadAnswers bad;
    const auto url = [&](const std::string& answer, const std::string& name) {
        for (const auto& a : bad.All(name))
            if (a.name == answer) return a.url;
        return std::string();
    };
    // The configuration downloads everything it can: its own copy (reset), the promotion list
    // (a portal's page), a picture and a video (bodies that do not end before the run does).
    const fs::path config = folder / "data/data/config/config_app_remote-android.json";
    const fs::path list = folder / "data/data/config/config_suggest_remote-android.json";
    fs::create_directories(config.parent_path());
    std::ostringstream text;
    text << R"({"IsDownload": 1, "ConfigURL": ")" << url("reset", "config") << R"(",
                "AdsModel": {"IsOn": 0, "OpenTime": 0}, "Developer": {"AccID": "inhouse"},
                "App": {"GameID": "fourinrow", "IsVertical": 1, "ApplyLang": 1},
                "Suggest": {"IsOn": 1, "ShowFrequency": 0, "OpenAppCount": 0, "GlobalURL": ")"
         << url("wrong-type", "list") << R"(", "Packages": [
                  {"GameID": "pic", "GameName": "Pic", "AppID": "com.maker.pic", "Type": "image", "ApplyLang": 1,
                   "ResUrl": ")"
         << url("endless", "picture") << R"("},
                  {"GameID": "clip", "GameName": "Clip", "AppID": "com.maker.clip", "Type": "video", "ApplyLang": 1,
                   "ResUrl": ")"
         << url("endless", "video") << R"("}]}})";
    std::ofstream(config) << text.str();
    std::ofstream(list) << R"({"Packages": [{"GameID": "kept"}]})";
    const std::string configBefore = Read(config), listBefore = Read(list);

    std::ostringstream script;
    script << "wait 7\ntap btnTwo\nwait 1\ntap btnPlay\nwait 1\n";
    for (char column : std::string("4545454")) script << "tap CELL_GAME_0x" << (column - '1') << "\nwait 0.6\n";
    script << "wait 3\ndump\n";
    std::ofstream(folder / "script.txt") << script.str();

    const auto start = std::chrono::steady_clock::now();
    GameRun run = RunCommand(std::string(FIAR_APP_BINARY) + " --headless --seed 5 --size 270x480 --data-dir " +
                             (folder / "data").string() + " --script " + (folder / "script.txt").string());
    const auto took = std::chrono::steady_clock::now() - start;

    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Shows("\"text\":\"WIN!\"")) << run.out;
    // The server notices the hang-ups at its next writes, after the game has gone.
    EXPECT_GE(bad.WaitForCutOffs(2, std::chrono::seconds(60)), 2)
        << "the picture and the video were still downloading when the game quit";
    EXPECT_LT(took, std::chrono::seconds(60)) << "quitting waited for the downloads' own time limits";
    EXPECT_EQ(Read(config), configBefore);
    EXPECT_EQ(Read(list), listBefore);
    EXPECT_FALSE(fs::exists(folder / "data/data/image/pic.png"));
    EXPECT_FALSE(fs::exists(folder / "data/data/video/clip.mp4"));
    for (const char* sub : {"data/config", "data/image", "data/video"})
        for (const auto& entry : fs::directory_iterator(folder / "data" / sub))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file stayed: " << entry.path();
}

} // namespace
