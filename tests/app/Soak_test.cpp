// The soak: the whole game in this process, headless (the start scene, the SDK with its
// stand-ins, the real screens and match controller), played by a seeded random player for many
// matches: cells, undo, reset, pause, emoji, settings, the menu and back, the options popup with
// every level and first mover, the app going to the background, and the interstitial ads
// closed with their close button. After every frame the board's three views (cell views,
// columns and rows, the plain grid) must agree, the counts must match, and the move history
// must hold one entry per disc. Memory must stay flat once warm.
//
// FIAR_SOAK_MATCHES (default 40) sets how many finished matches, FIAR_SOAK_SEED (default 16)
// the seed. The full soak:
//   FIAR_SOAK_MATCHES=3000 build-release/tests/app_tests --gtest_filter='Soak.*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/script/ScriptRunner.h"
#include "framework/Listener.h"
#include "framework/ListenerManager.h"
#include "framework/ui/UIManager.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/GameRuntime.h"
#include "game/play/screens/GameScreen.h"
#include "game/rules/CommandManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Display.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Template.h"
#include "support/RuntimeReset.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// Resident memory of this process, in KiB.
long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// What the random player may tap, with how often it picks each when it is on screen. Cells
// dominate, so matches end; the escape hatches of every overlay (an ad's close button, the
// rating prompt's "no") are picked often, so no overlay holds the game up for long.
const std::vector<std::pair<std::string, int>> kTargets = {
    {"CELL_GAME_0x0", 6}, {"CELL_GAME_0x1", 6},   {"CELL_GAME_0x2", 6},
    {"CELL_GAME_0x3", 6}, {"CELL_GAME_0x4", 6},   {"CELL_GAME_0x5", 6},
    {"CELL_GAME_0x6", 6}, {"btnUndo", 3},         {"btnReset", 3},
    {"btnPause", 1},      {"btnContinue", 6},     {"btnHome", 2},
    {"btnYouChat", 2},    {"EmojiItem_smile", 2}, {"EmojiItem_wink", 2},
    {"btnClose", 3},      {"btnOne", 4},          {"btnTwo", 4},
    {"btnEasy", 3},       {"btnMedium", 3},       {"btnHard", 3},
    {"btnYou", 2},        {"btnCPU", 2},          {"btnRandom", 2},
    {"btnPlay", 8},       {"btnSetting", 1},      {"btnSound", 1},
    {"btnMusic", 1},      {"btnAdClose", 30},     {"btnAdSkip", 5},
    {"btnNo", 20},        {"btnNotNow", 20},      {"btnConsentAccept", 20},
};

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("fiar-soak-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Interstitials fill (the player closes them), rewarded and app-open ads never do.
        ::setenv("FOURINROW_ADS", R"({"rewarded": {"fill": false}, "appOpen": {"fill": false}})", 1);
        ::setenv("FOURINROW_ANALYTICS_DELAY_MS", "0", 1);
        // A fresh engine, input and pointer state, as a new process would have.
        ResetUiRuntime();
        StartGame();
    }

    void TearDown() override {
        ShutdownGameRuntime();
        ResetRuntime();
        display.reset();
        ::unsetenv("FOURINROW_ADS");
        ::unsetenv("FOURINROW_ANALYTICS_DELAY_MS");
        if (!HasFailure()) fs::remove_all(folder);
    }

    // Brings the game up as the app's headless run does, up to loading the start scene.
    void StartGame() {
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        Platform::Paths::SetPersistentDataPath((folder / "data").string());
        Platform::Paths::SetTemporaryCachePath((folder / "cache").string());
        // The store opens here, not in a folder an earlier test of this process opened.
        Platform::PlayerPrefs::Open((folder / "data").string());
        Platform::Random::InitState(static_cast<unsigned>(Setting("FIAR_SOAK_SEED", 16)));
        display = Platform::Display::OpenHeadless(270, 480);
        ASSERT_TRUE(display);
        InstallGameRuntime(*display, false);
        Platform::SceneManager::RegisterScene("Start", [](Platform::Scene&) {
            if (auto scene = Platform::Template::Load("Scenes/Start")) scene->Instantiate(nullptr);
        });
        Platform::SceneManager::LoadScene("Start");
    }

    // The board invariants, while a match screen is on show. "" when they hold.
    static std::string BrokenInvariant() {
        UIManager* ui = UIManager::TryInstance();
        auto* screen = ui ? dynamic_cast<GameScreen*>(ui->CurScreen()) : nullptr;
        if (!screen || !screen->gameObject().ActiveInHierarchy() || !screen->BoardScr()) return "";
        const Board& board = *screen->BoardScr();
        const BoardGrid& grid = board.Grid();
        std::ostringstream broken;
        int discs = 0;
        for (int c = 0; c < Constant::NUM_COL_BOARD; ++c) {
            const PipeCol& column = board.listCols[static_cast<std::size_t>(c)];
            if (column.numMove != grid.ColumnCount(c))
                broken << "column " << c << " counts " << column.numMove << ", the grid " << grid.ColumnCount(c)
                       << "; ";
            for (int r = 0; r < Constant::NUM_ROW_BOARD; ++r) {
                const Cell* view = board.myCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                if (!view || view->row != r || view->col != c) {
                    broken << "cell view " << r << "x" << c << " is misplaced; ";
                    continue;
                }
                if (column.cells[static_cast<std::size_t>(r)] != view ||
                    board.listRows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)] != view)
                    broken << "column or row " << r << "x" << c << " holds another view; ";
                if (view->myState != grid.At(r, c))
                    broken << "cell " << r << "x" << c << " shows " << static_cast<int>(view->myState)
                           << ", the grid holds " << static_cast<int>(grid.At(r, c)) << "; ";
                if ((grid.At(r, c) != CellState::None) != (r < grid.ColumnCount(c)))
                    broken << "cell " << r << "x" << c << " does not sit on the column's stack; ";
                discs += grid.At(r, c) != CellState::None;
            }
        }
        if (discs != grid.NumMove()) broken << discs << " discs, the board counts " << grid.NumMove() << "; ";
        const CommandManager* history = CommandManager::TryInstance();
        const std::size_t entries = history ? history->HistoryCount() : 0;
        if (entries != static_cast<std::size_t>(grid.NumMove()))
            broken << "the history holds " << entries << " entries for " << grid.NumMove() << " discs; ";
        return broken.str();
    }

    fs::path folder;
    std::unique_ptr<Platform::Display> display;
};

} // namespace

TEST_F(Soak, ThousandsOfRandomlyPlayedMatchesKeepTheBoardWholeAndMemoryFlat) {
    const int matches = Setting("FIAR_SOAK_MATCHES", 40);
    std::mt19937 random(static_cast<unsigned>(Setting("FIAR_SOAK_SEED", 16)));
    std::ostringstream out, err;
    long frames = 0;
    std::string broken;
    std::deque<std::string> lastActions; // shown with a broken invariant
    std::map<std::string, int> actions;  // how often each was done
    auto step = [&] {
        Platform::Engine::Instance().StepFrame();
        ++frames;
        if (broken.empty()) broken = BrokenInvariant();
    };
    ScriptRunner runner(step, display->Height(), out, err);

    runner.RunLine("wait 7"); // the loading screen, then the menu
    ASSERT_TRUE(ListenerManager::HasInstance());
    std::map<std::string, int> finished; // by mode and level
    int total = 0;
    ListenerManager::Instance().Register(
        ListenType::FINISHED_GAME, Listener::FromFunction(&finished, 1, [&](const Payload&) {
            const GameManager* game = &GameManager::Instance();
            const char* levels[] = {"none", "easy", "medium", "hard"};
            ++finished[game->MyMode == GameMode::Two ? "two players"
                                                     : levels[static_cast<int>(game->OnePlayer.lvAI) & 3]];
            ++total;
        }));

    const int warmUp = std::max(5, matches / 10);
    long warmKiB = 0, peakKiB = 0;
    long steps = 0;
    while (total < matches && broken.empty()) {
        // One step: a tap on something on screen, now and then the app leaving and coming back,
        // then up to half a second of frames.
        std::vector<std::pair<const std::string*, int>> shown;
        int weights = 0;
        for (const auto& [name, weight] : kTargets) {
            if (!ScriptRunner::FindVisible(name)) continue;
            shown.emplace_back(&name, weight);
            weights += weight;
        }
        std::string action = "wait";
        if (random() % 200 == 0) {
            action = "background";
        } else if (weights > 0) {
            int pick = static_cast<int>(random() % static_cast<unsigned>(weights));
            for (const auto& [name, weight] : shown) {
                if ((pick -= weight) < 0) {
                    action = "tap " + *name;
                    break;
                }
            }
        }
        if (action == "background") {
            runner.RunLine("background");
            runner.RunLine("wait 0.1");
            runner.RunLine("foreground");
        } else if (action != "wait") {
            ASSERT_NO_THROW(runner.RunLine(action)) << action;
        }
        const int wait = static_cast<int>(random() % 16);
        for (int i = 0; i < wait; ++i) step();
        ++actions[action.rfind("tap CELL_GAME", 0) == 0 ? "tap a cell" : action];
        lastActions.push_back(action + " (frame " + std::to_string(frames) + ")");
        if (lastActions.size() > 30) lastActions.pop_front();
        ++steps;
        if (steps % 50 == 0) {
            const long now = ResidentKiB();
            if (total >= warmUp && warmKiB == 0) warmKiB = now;
            peakKiB = std::max(peakKiB, now);
        }
        ASSERT_LT(steps, static_cast<long>(matches) * 2000) << "matches stopped finishing";
    }
    std::string recent;
    for (const std::string& a : lastActions) recent += "  " + a + "\n";
    ASSERT_TRUE(broken.empty()) << broken << "\nafter:\n" << recent;

    const long finalKiB = ResidentKiB();
    peakKiB = std::max(peakKiB, finalKiB);
    if (warmKiB == 0) warmKiB = finalKiB;
    std::string counts;
    for (const auto& [kind, n] : finished) counts += " " + kind + " " + std::to_string(n) + ",";
    std::string done;
    for (const auto& [action, n] : actions) done += " " + action + " " + std::to_string(n) + ",";
    std::printf(
        "[ soak     ] %d matches (%s) in %ld steps, %ld frames; memory warm %ld KiB, peak %ld KiB, final %ld KiB\n"
        "[ soak     ] actions:%s\n",
        total, counts.c_str(), steps, frames, warmKiB, peakKiB, finalKiB, done.c_str());
    RecordProperty("matches", total);
    RecordProperty("peak_kib", static_cast<int>(peakKiB));
    RecordProperty("final_kib", static_cast<int>(finalKiB));
    for (const char* kind : {"two players", "easy", "medium", "hard"}) EXPECT_GT(finished[kind], 0) << kind;
    // Caches (pictures scaled once, rendered texts) settle during the warm-up; what is left may
    // wobble by a few pages. The address sanitizer's quarantine keeps freed memory on purpose.
    if (!kSanitized && matches >= 40) {
        EXPECT_LT(finalKiB - warmKiB, 8 * 1024) << "memory grows with play";
    }
}
