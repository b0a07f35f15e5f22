// Whole-game runs: the real executable, headless, driven by automation scripts.
#include <gtest/gtest.h>

#include "support/GameProcess.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/DumpInsideWindow.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

class EndToEnd : public GameFolderTest {
protected:
    EndToEnd() : GameFolderTest("fiar-e2e-") {}

    // Runs the script; stdout is returned, stderr goes to the test log.
    // Each data name is a fresh install. These runs are about the game: the stand-in ads SDK
    // has no interstitial to serve, so no full-screen ad covers what a script taps (the
    // advertising tour below has them).
    GameRun Play(const std::string& script, const std::string& extra = "", const std::string& data = "data") {
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << script;
        const std::string command = std::string("FOURINROW_ADS='{\"interstitial\": {\"fill\": false}}' ") +
                                    FIAR_APP_BINARY + " --headless --seed 5 --data-dir " + (folder / data).string() +
                                    " --script " + file.string() + " " + extra;
        return RunCommand(command);
    }

    std::string Shot(const std::string& name) const { return (folder / name).string(); }

    // Runs the executable with the arguments (shell words); returns the status and what it said on
    // stderr (stdout is dropped).
    GameRun Start(const std::string& arguments) const {
        const std::string command = std::string(FIAR_APP_BINARY) + " " + arguments + " 2>&1 >/dev/null";
        return RunCommand(command);
    }

    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path file = folder / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
};

// A game run whose stdout is read line by line while it runs, so a test can act at a point of the
// script (here: kill it). The destructor kills a run still going.
class LiveRun {
public:
    explicit LiveRun(const std::string& command) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        stream_ = ::fdopen(out[0], "r");
    }
    ~LiveRun() {
        if (pid_ > 0 && !reaped_) Kill();
        if (stream_) std::fclose(stream_);
    }
    // Reads until a line holds the fragment; false at the end of the output.
    bool WaitFor(const std::string& fragment) {
        std::array<char, 8192> line{};
        while (stream_ && std::fgets(line.data(), line.size(), stream_)) {
            if (std::string(line.data()).find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    int Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    FILE* stream_ = nullptr;
};

// RGBA of a pixel of a PNG, top-left origin.
std::array<int, 4> PixelAt(const std::string& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {-1, -1, -1, -1};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    std::array<int, 4> out{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return out;
}

// Taps the bottom cell of each 1-based column digit, once the last disc has landed.
std::string Moves(const std::string& digits) {
    std::ostringstream s;
    for (char d : digits) s << "tap CELL_GAME_0x" << (d - '1') << "\nwait 0.6\n";
    return s.str();
}

const std::string kToMenu = "wait 7\n";
const std::string kTwoPlayers = kToMenu + "tap btnTwo\nwait 1\ntap btnPlay\nwait 1\n"; // the tutorial shows once

} // namespace

TEST_F(EndToEnd, LoadingBarFillsThenTheMenuOpens) {
    GameRun run =
        Play("wait 0.1\nshot " + Shot("loading.png") + "\nwait 3\ndump\nwait 4\nshot " + Shot("menu.png") + "\ndump\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(fs::exists(Shot("loading.png")));
    EXPECT_TRUE(run.Shows("\"text\":\"1 PLAYER\""));
    EXPECT_TRUE(run.Shows("\"name\":\"btnOnline\""));
}

TEST_F(EndToEnd, TwoPlayerVerticalWinDrawsTheLineAndPlayAgainLetsTheOtherSideOpen) {
    GameRun run = Play(kTwoPlayers + Moves("4545454") + "shot " + Shot("win.png") +
                       "\nwait 3\ndump\ntap btnReset\nwait 1\n" + "shot " + Shot("again.png") + "\ndump\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Shows("\"text\":\"WIN!\"")) << run.out;
    EXPECT_TRUE(fs::exists(Shot("again.png")));
    // The light win line runs down the middle of the red discs of column 3.
    auto line = PixelAt(Shot("win.png"), 270, 600);
    auto disc = PixelAt(Shot("win.png"), 252, 600);
    EXPECT_GT(line[1], disc[1] + 25) << "win line drawn over the run";
}

TEST_F(EndToEnd, AFullBoardWithoutALineIsADraw) {
    GameRun run =
        Play(kTwoPlayers + Moves("547125662261271266215743771576315353334444") + "wait 3\ndump\n", "--size 270x480");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Shows("\"text\":\"DRAW!\"")) << run.out;
}

TEST_F(EndToEnd, OnePlayerMatchOnEachLevelFromTheOptionsPopup) {
    for (const char* level : {"btnEasy", "btnMedium", "btnHard"}) {
        GameRun run =
            Play(kToMenu + "tap btnOne\nwait 1\ntap " + level + "\ntap btnYou\ntap btnPlay\nwait 1\ntap btnPlay\n" +
                     "wait 1\n" + Moves("4") + "wait 2\ndump\n",
                 "--size 270x480", level);
        ASSERT_EQ(run.status, 0) << level << "\n" << run.out;
        EXPECT_TRUE(run.Shows("\"text\":\"YOU\"")) << level;
        EXPECT_TRUE(run.Shows("\"text\":\"CPU\"")) << level;
    }
}

TEST_F(EndToEnd, PauseThenBackToTheMenu) {
    GameRun run = Play(kTwoPlayers + "tap btnPause\nwait 1\ndump\ntap btnHome\nwait 1\ndump\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Shows("\"name\":\"btnContinue\""));
    EXPECT_TRUE(run.Shows("\"text\":\"2 PLAYERS\""));
}

TEST_F(EndToEnd, TapIfTapsAShownElementAndPassesOverAMissingOne) {
    GameRun run = Play(kTwoPlayers + "tapif btnAdClose\ntapif btnPause\nwait 1\ndump\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.Shows("\"name\":\"btnContinue\"")) << "the pause button was tapped";
}

TEST_F(EndToEnd, AScriptLineThatFailsEndsTheRunWithStatusOne) {
    GameRun run = Play(kToMenu + "tap noSuchButton\ndump\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.Shows("\"name\"")) << "nothing runs after the failing line";
}

// Fault: a cell template that fails to bind ended the game with an abort (status 134) when
// the match screen was first built.
TEST_F(EndToEnd, DamagedCellTemplateIsReportedAndTheMenuGoesOn) {
    const fs::path assets = folder / "assets";
    fs::copy(FIAR_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Prefabs" / "UI" / "Cell.json")
        << R"({"name": "Cell", "root": "Cell", "components": [{"type": "Image"}, {"type": "Cell"}]})";
    const fs::path errors = folder / "stderr.txt";
    GameRun run = Play(kToMenu + "tap btnTwo\nwait 1\ntap btnTwo\nwait 1\ndump\n",
                       "--assets " + assets.string() + " 2>" + errors.string());
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(run.status, 0) << said;
    EXPECT_NE(said.find("Cant found GameScreen screen. !!!Prefabs/UI/Screen/GameScreen"), std::string::npos) << said;
    EXPECT_NE(said.find("Template \"Prefabs/UI/Cell\" has no child \"img\""), std::string::npos) << said;
    EXPECT_TRUE(run.Shows("\"text\":\"2 PLAYERS\"")) << "the menu is still there\n" << run.out;
    EXPECT_FALSE(run.Shows("CELL_GAME_")) << "no half-built board on screen\n" << run.out;
}

TEST_F(EndToEnd, AnEmojiSentRisesInItsBubbleThenGoes) {
    GameRun run = Play(kTwoPlayers + "tap btnYouChat\nwait 0.5\ntap EmojiItem_laugh\nwait 0.1\ndump\nwait 0.5\nshot " +
                       Shot("emoji.png") + "\ndump\nwait 3\ndump\n");
    ASSERT_EQ(run.status, 0) << run.out;
    // Top edges of the bubble in the three dumps (screen pixels from the top).
    std::vector<int> tops;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("\"name\":\"YouEmoji\",\"rect\":[");
        if (at == std::string::npos) continue;
        std::istringstream rect(line.substr(at + 26));
        int x = 0, y = 0;
        char comma = 0;
        rect >> x >> comma >> y;
        tops.push_back(y);
    }
    ASSERT_EQ(tops.size(), 2u) << "shown in the first two dumps, gone in the third\n" << run.out;
    EXPECT_LT(tops[1], tops[0]) << "the bubble rises";
    EXPECT_TRUE(fs::exists(Shot("emoji.png")));
}

// The visible elements of the dump that starts at the n-th line naming `first` (0-based).
std::vector<nlohmann::json> DumpFrom(const std::string& out, const std::string& first, int n) {
    std::vector<nlohmann::json> rows;
    std::istringstream lines(out);
    int seen = -1;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
        if (row.is_discarded()) continue;
        if (row.value("name", "") == first) ++seen;
        if (seen > n) break;
        if (seen == n) rows.push_back(std::move(row));
    }
    return rows;
}
int CountNamed(const std::vector<nlohmann::json>& rows, const std::string& name) {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return r.value("name", "") == name; }));
}

// Fixed fault: a button that closes a popup took the first tap of a double tap, and the second
// reached what the popup had covered: a cell of the board (a disc fell) or a match button.
TEST_F(EndToEnd, ADoubleTapOnAButtonThatClosesAPopupDoesNotReachWhatItCovered) {
    struct Case {
        const char* name;
        std::string toPopup;
        const char* button; // also names the run's data folder
    };
    const std::string afterTutorial = kTwoPlayers + "tap btnPause\nwait 1\ntap btnHome\nwait 1\n";
    const Case cases[] = {
        {"options PLAY", afterTutorial + "tap btnOne\nwait 1\ntap btnYou\n", "btnPlay"},
        {"PLAY AGAIN", kTwoPlayers + Moves("4545454") + "wait 3\n", "btnReset"},
        {"emoji item", kTwoPlayers + "tap btnYouChat\nwait 0.5\n", "EmojiItem_love"},
        {"CONTINUE", kTwoPlayers + "tap btnPause\nwait 1\n", "btnContinue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run = Play(c.toPopup + "doubletap " + std::string(c.button) + "\nwait 0.8\ndump\n", "", c.button);
        ASSERT_EQ(run.status, 0) << run.out;
        const std::vector<nlohmann::json> after = DumpFrom(run.out, "imgBackground", 0);
        ASSERT_FALSE(after.empty()) << run.out;
        EXPECT_EQ(CountNamed(after, "img"), 0) << "a disc fell"; // a landed disc is an \"img\" of its cell
        EXPECT_EQ(CountNamed(after, "btnContinue"), 0) << "the pause popup opened";
        EXPECT_EQ(CountNamed(after, "lblWin"), 0) << "the result popup is still open";
        EXPECT_EQ(CountNamed(after, "btnUndo"), 1) << "the match is on screen";
    }
}

// Fixed fault: the canvas kept the layout's width whatever the window, so a landscape window
// lost the panels and the button bar below its edge, and a 600 x 1000 one the turn marker.
class EndToEndWindowShape : public EndToEnd, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(EndToEndWindowShape, EveryControlOfEveryScreenLiesInsideTheWindow) {
    const auto [w, h] = GetParam();
    const std::string script = kToMenu +
                               "dump\ntap btnOne\nwait 1\ndump\ntap btnClose\nwait 1\ntap btnSetting\nwait 1\n" +
                               "dump\ntap btnClose\nwait 1\ntap btnTwo\nwait 1\ndump\ntap btnPlay\nwait 1\ndump\n" +
                               "tap btnYouChat\nwait 0.5\ndump\ntap btnClose\nwait 0.5\ntap btnPause\nwait 1\ndump\n" +
                               "tap btnContinue\nwait 1\n" + Moves("4545454") + "wait 3\ndump\n";
    GameRun run = Play(script, "--size " + std::to_string(w) + "x" + std::to_string(h));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_GT(ExpectDumpInsideWindow(run.out, w, h), 300) << "menu, popups, match, picker, pause and result all dumped";
}

INSTANTIATE_TEST_SUITE_P(Windows, EndToEndWindowShape,
                         ::testing::Values(std::pair{800, 600}, std::pair{540, 960}, std::pair{600, 1000},
                                           std::pair{1080, 2340}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(EndToEnd, TheDemoScreenRunsItsButtonHandler) {
    GameRun run = Play("wait 0.2\ntap BtnPlay\nshot " + Shot("demo.png") + "\ndump\n", "--demo");
    ASSERT_EQ(run.status, 0) << run.out;
    // The coral button sits where the layout puts it: centred, 80% up the screen.
    auto button = PixelAt(Shot("demo.png"), 270, 192);
    EXPECT_GT(button[0], 200);
    EXPECT_LT(button[2], 140);
    auto beside = PixelAt(Shot("demo.png"), 100, 192);
    EXPECT_LT(beside[0], 80) << "the dark background beside it";
    EXPECT_TRUE(run.Shows("\"text\":\"Tapped 1 time\"")) << run.out;
    EXPECT_TRUE(run.Shows("\"name\":\"Handle\"")) << "the slider is drawn too";
}

TEST_F(EndToEnd, WithoutADisplayTheWindowedGameSaysSoAndNamesHeadless) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(FIAR_APP_BINARY) +
                                " --data-dir " + (folder / "data").string() + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::string said;
    std::array<char, 512> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
        said.append(buffer.data(), n);
    const int raw = ::pclose(pipe.release());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
}

// The advertising tour of scripts/examples/ads-tour.txt: consent, an app-open ad at start,
// the menu's interstitial draw (under 20 with this seed), the pause holding off the result
// popup's interstitial, the next one after the pause, an app-open ad after a minimise and
// restore, and the analytics event log holding the ad records. Every tap on an ad's close
// button fails the run when no ad is up.
TEST_F(EndToEnd, AdvertisingTourFromConsentToTheAppOpenAdAfterARestore) {
    const fs::path config = folder / "data/data/config/config_app_remote-android.json";
    fs::create_directories(config.parent_path());
    std::ifstream packaged(std::string(FIAR_SOURCE_ASSETS) + "/InHouseSDK/Files/config_app_local-android.json");
    std::stringstream text;
    text << packaged.rdbuf();
    std::string json = text.str();
    const auto at = json.find("\"OpenTime\": 0");
    ASSERT_NE(at, std::string::npos);
    json.replace(at, 13, "\"OpenTime\": 2");
    // The tour's draws were written for a frequency of 90: it shows the pause, not the draw.
    const auto frequency = json.find("\"InterstitialFrequency\": 30");
    ASSERT_NE(frequency, std::string::npos);
    json.replace(frequency, 27, "\"InterstitialFrequency\": 90");
    std::ofstream(config) << json;

    const std::string script = std::string(FIAR_SOURCE_ASSETS) + "/../scripts/examples/ads-tour.txt";
    const std::string command = "cd " + folder.string() + " && FOURINROW_ADS='{\"consent\": {\"required\": true}}' " +
                                FIAR_APP_BINARY + " --headless --seed 22 --data-dir data --script " + script;
    GameRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
        run.out.append(buffer.data(), n);
    const int raw = ::pclose(pipe.release());
    ASSERT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << run.out;

    EXPECT_FALSE(run.Shows("btnAdClose")) << "no ad up at either dump: the pause held the first result popup's off";
    std::ifstream events(folder / "data/analytics/events.jsonl");
    std::stringstream log;
    log << events.rdbuf();
    const std::string recorded = log.str();
    int interstitials = 0;
    for (auto pos = recorded.find("\"m_ads_in_admob\""); pos != std::string::npos;
         pos = recorded.find("\"m_ads_in_admob\"", pos + 1))
        ++interstitials;
    EXPECT_EQ(interstitials, 2) << "the menu's and the second result popup's\n" << recorded;

    // The consent card is white in the middle; each test ad carries its yellow badge top left.
    auto card = PixelAt(Shot("consent.png"), 270, 270);
    EXPECT_GT(card[0] + card[1] + card[2], 700);
    for (const char* shot : {"app-open.png", "interstitial.png", "win-interstitial.png", "app-open-again.png"}) {
        auto badge = PixelAt(Shot(shot), 24, 24);
        EXPECT_GT(badge[0], 200) << shot;
        EXPECT_LT(badge[2], 100) << shot;
    }
    auto banner = PixelAt(Shot("menu-banner.png"), 6, 8);
    EXPECT_GT(banner[0], 200) << "the test banner's badge at the top";
}

// Each used to log an error (or nothing), do nothing or something else, and exit 0. A run that
// cannot work ends at once, with one line naming the input and what is wrong with it.
TEST_F(EndToEnd, UnusableStartInputsExitNonZeroWithOneLineSayingWhy) {
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "other");
    Write("other/readme.txt", "not the game's assets");
    const std::string plain = Write("plain.txt", "wait 0.1\n");
    const std::string big = Write("big.txt", std::string(2 << 20, '#'));
    const std::string data = " --headless --data-dir " + (folder / "data").string();
    struct Case {
        std::string arguments;
        int status;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"--assets " + (folder / "empty").string() + " --script " + plain, 1, "empty"},
        {"--assets " + (folder / "missing").string() + " --script " + plain, 1, "does not exist"},
        {"--assets " + (folder / "other").string() + " --script " + plain, 1, "has no Scenes/Start.json"},
        {"--assets " + plain + " --script " + plain, 1, "is not a folder"},
        {"--script " + folder.string(), 1, "is a folder"},
        {"--script /dev/zero", 1, "not a regular file"},
        {"--script " + big, 1, "larger than"},
        {"--script " + (folder / "none.txt").string(), 1, "No such file"},
        {"--script " + Write("long-wait.txt", "wait 71582789\n"), 1, "the wait must be 0 to 3600"},
        {"--script " + Write("huge-wait.txt", "wait 1e30\n"), 1, "the wait must be 0 to 3600"},
        {"--script " + Write("control.txt", "tap a\x1b[2Jb\rc\n"), 1, "\\x1b[2Jb\\rc"},
        {"--script " + Write("nul.txt", std::string("tap a\0b\n", 8)), 1, "no visible element is named 'a\\x00b'"},
    };
    for (const Case& c : cases) {
        const GameRun run = Start(c.arguments + data);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out;
        EXPECT_TRUE(run.Shows(c.said)) << c.arguments << "\n" << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one line: " << run.out;
    }
    // Option errors: one line, then the usage.
    for (const std::string option : {"--data-dir", "--cache-dir", "--assets", "--script"}) {
        const GameRun run = Start("--headless " + option + " ''");
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "fourinrow: " + option + " needs a path, not an empty value");
    }
    for (const std::string origin : {"httpx://h", "http:h", "http://", "http:///x", "http://h/x?y=1"}) {
        const GameRun run = Start("--headless --download-origin " + origin);
        EXPECT_EQ(run.status, 2) << origin;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
                  "fourinrow: --download-origin takes an http:// or https:// address, such as http://127.0.0.1:8080")
            << origin;
    }
    const GameRun analysed = Start("analyse 1212121");
    EXPECT_EQ(analysed.status, 2);
    EXPECT_EQ(analysed.out, "analyse: the match is over: player 1 won with move 7\n");
}

// Before, each of these was taken in silence: a data folder that is a file (18 error lines,
// status 0) or cannot be made, a download server in the environment that every download then failed on, a
// screenshot cut short by a full disk or sent to a device (status 0), ads settings that were not
// read.
TEST_F(EndToEnd, BadInputsFromTheEnvironmentAndUnwrittenShotsAreSaidInOneLine) {
    const std::string plain = Write("plain.txt", "wait 0.1\n");
    const std::string data = " --headless --data-dir " + (folder / "data").string() + " --script " + plain;
    const std::string shot = (folder / "shot.png").string();
    const std::string shoot = " --headless --data-dir " + (folder / "data").string() + " --script " +
                              Write("shoot.txt", "wait 0.1\nshot " + shot + "\n");
    struct Case {
        std::string environment; // shell words before the command
        std::string arguments;
        int status;
        std::string said;
        bool alone = true; // the only line (the full disk fails the preference store's saves too)
    };
    const std::vector<Case> cases = {
        {"", "--headless --script " + plain + " --data-dir " + plain, 1, "is not a folder"},
        {"FOURINROW_DATA_DIR=" + plain, "--headless --script " + plain, 1, "is not a folder"},
        // A folder that cannot be made (below a file): 21 error lines and status 0 before.
        {"", "--headless --script " + plain + " --data-dir " + plain + "/sub", 1, "cannot be made"},
        {"FOURINROW_DOWNLOAD_ORIGIN=garbage", data, 2, "FOURINROW_DOWNLOAD_ORIGIN takes an http:// or https://"},
        {"FOURINROW_DOWNLOAD_ORIGIN=file:///etc", data, 2, "FOURINROW_DOWNLOAD_ORIGIN takes an http:// or https://"},
        {"FOURINROW_DOWNLOAD_ORIGIN=ftp://127.0.0.1/", data, 2, "FOURINROW_DOWNLOAD_ORIGIN takes an http://"},
        {"",
         " --headless --data-dir " + (folder / "data").string() + " --script " +
             Write("device.txt", "wait 0.1\nshot /dev/full\n"),
         1, "/dev/full"},
        // A full disk: files may not grow past 512 bytes (the signal that would end the game is
        // ignored, so the write fails as on a full disk).
        {"sh -c 'trap \"\" XFSZ; ulimit -f 1; exec \"$0\" \"$@\"'", shoot, 1,
         "cannot write the screenshot " + shot + ": writing: File too large", false},
        {"FOURINROW_ADS='not json'", data, 0, "warning: FOURINROW_ADS is not a JSON object"},
        {"FOURINROW_ADS_SETTINGS=" + (folder / "missing.json").string(), data, 0,
         "warning: FOURINROW_ADS_SETTINGS names"},
        {"FOURINROW_ADS_SETTINGS=" + folder.string(), data, 0, "warning: FOURINROW_ADS_SETTINGS names"},
    };
    for (const Case& c : cases) {
        const GameRun run =
            RunCommand("env " + c.environment + " " + FIAR_APP_BINARY + " " + c.arguments + " 2>&1 >/dev/null");
        const std::string first = run.out.substr(0, run.out.find('\n'));
        EXPECT_EQ(run.status, c.status) << c.environment << c.arguments << "\n" << run.out;
        EXPECT_NE((c.alone ? first : run.out).find(c.said), std::string::npos) << c.environment << c.arguments << "\n"
                                                                               << run.out;
        if (c.status != 2 && c.alone) {
            EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one line: " << run.out;
        }
    }
    EXPECT_FALSE(fs::exists(shot)) << "no cut screenshot is left";
}

// Before, a FIFO in place of a configuration, consent or ads settings file held the start in
// open() for ever, and the lock file, the event log and the preference store were written through
// links out of the data folder (the outside file truncated to the process id, events appended).
TEST_F(EndToEnd, OddFilesInAFreshDataFolderAreSkippedAndNothingOutsideIsWritten) {
    const fs::path data = folder / "data";
    for (const char* sub : {"data/config", "consent", "analytics"}) fs::create_directories(data / sub);
    for (const char* fifo :
         {"data/config/config_app_remote-android.json", "data/config/config_suggest_remote-android.json",
          "consent/consent.json", "ads-settings.json"})
        ASSERT_EQ(::mkfifo((data / fifo).c_str(), 0644), 0) << fifo;
    std::map<std::string, std::string> outside;
    for (const char* linked : {"fourinrow.lock", "analytics/events.jsonl", "prefs.sqlite"}) {
        const std::string target = Write(fs::path(linked).filename().string() + ".outside", "outside, keep me\n");
        outside[target] = "outside, keep me\n";
        fs::create_symlink(target, data / linked);
    }
    const GameRun run = Play(kToMenu + "tap btnTwo\nwait 1\n");
    EXPECT_EQ(run.status, 0) << run.out;
    for (const auto& [target, text] : outside) {
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << target << " was written through a link";
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "fourinrow.lock")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "prefs.sqlite")));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(data / "analytics/events.jsonl")));
}

// Before, a link in place of one of the game's folders was written through: the events were
// appended, the consent answer stored and the download folders made in the folders it pointed at.
TEST_F(EndToEnd, FoldersLinkedOutOfTheDataFolderAreReplacedByItsOwn) {
    const fs::path data = folder / "data";
    fs::create_directories(data);
    for (const char* linked : {"data", "analytics", "consent"}) {
        const fs::path outside = folder / (std::string(linked) + ".outside");
        fs::create_directories(outside);
        fs::create_directory_symlink(outside, data / linked);
    }
    const GameRun run = Play(kToMenu + "tap btnTwo\nwait 1\n");
    EXPECT_EQ(run.status, 0) << run.out;
    for (const char* linked : {"data", "analytics", "consent"}) {
        SCOPED_TRACE(linked);
        EXPECT_TRUE(fs::is_empty(folder / (std::string(linked) + ".outside"))) << "written through the link";
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(data / linked)));
    }
    EXPECT_TRUE(fs::is_regular_file(data / "analytics/events.jsonl"));
    EXPECT_TRUE(fs::is_directory(data / "data/image"));
}

// Two copies on one data folder used to raise "NUM_MATCH" once for two matches won at once.
TEST_F(EndToEnd, ASecondCopyOnTheSameDataFolderSaysSoAndExits) {
    const fs::path data = folder / "data";
    fs::create_directories(data);
    const std::string script = Write("script.txt", "wait 0.1\n");
    {
        Platform::DataFolderLock::Result held = Platform::DataFolderLock::Acquire(data.string());
        ASSERT_EQ(held.outcome, Platform::DataFolderLock::Outcome::Taken);
        const GameRun second = Start("--headless --data-dir " + data.string() + " --script " + script);
        EXPECT_EQ(second.status, 1);
        EXPECT_TRUE(second.Shows("another copy of the game (process " + std::to_string(::getpid()) + ")"))
            << second.out;
        EXPECT_TRUE(second.Shows(data.string())) << second.out;
        EXPECT_EQ(std::count(second.out.begin(), second.out.end(), '\n'), 1) << second.out;
    }
    EXPECT_EQ(Start("--headless --data-dir " + data.string() + " --script " + script).status, 0) << "free again";
}

// The store used to be saved only on a clean quit or an audio change: a killed game lost the
// options chosen, the tutorial flag and the finished match of that run.
TEST_F(EndToEnd, ProgressOfARunKilledWithSigkillIsKept) {
    const fs::path data = folder / "data";
    const std::string script = Write(
        "script.txt", kToMenu + "tap btnOne\nwait 1\ntap btnHard\ntap btnYou\ntap btnPlay\nwait 1\ntap btnPlay\n" +
                          "wait 1\ntap btnPause\nwait 1\ntap btnHome\nwait 1\ntap btnTwo\nwait 1\n" + Moves("4545454") +
                          "wait 3\ndump\nwait 3600\n");
    {
        LiveRun run(std::string(FIAR_APP_BINARY) + " --headless --seed 5 --data-dir " + data.string() + " --script " +
                    script);
        ASSERT_TRUE(run.WaitFor("\"text\":\"WIN!\"")) << "the match was won";
        const int status = run.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    using Platform::PlayerPrefs;
    PlayerPrefs::Open(data.string());
    EXPECT_EQ(PlayerPrefs::GetInt("NEW_USER"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("DIFFICULTY"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAY_FIRST"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAY_PREF_DONE_TUTORIAL"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("NUM_MATCH"), 1);
    PlayerPrefs::Close();
}
