// The whole game, in this process, at window shapes from the smallest to the largest the
// options allow: the loading screen, the menu, the options and settings popups, a match with
// falling discs, the emoji picker, the pause popup and the result popup with its pulsing rays.
// Every few frames the frame is drawn as a window draws it (only what changed since the last
// drawn one) and, now and then, compared with the same frame drawn whole.
//
// Fixed faults: landscape windows of about 1000 x 700 and larger, and very tall ones, crashed
// in the first drawn frame (SDL's software triangles read past the texture of a background
// stretched far beyond the screen); a resized window showed other pictures' pixels there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/DumpInsideWindow.h"

#include <unistd.h>

#include "app/script/ScriptRunner.h"
#include "framework/SSingleton.h"
#include "game/play/root/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Display.h"
#include "platform/render/InputQueue.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Template.h"
#include "platform/ui/UIRenderSystem.h"
#include "support/RuntimeReset.h"

namespace fs = std::filesystem;

namespace {

struct Shape {
    int width, height;
};

class WindowSweep : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("fiar-sweep-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // No interstitial covers what the script taps.
        ::setenv("FOURINROW_ADS", R"({"interstitial": {"fill": false}})", 1);
        // A fresh engine for each shape, as a new process would have.
        ResetUiRuntime();
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        Platform::Paths::SetPersistentDataPath((folder / "data").string());
        Platform::Paths::SetTemporaryCachePath((folder / "cache").string());
        // The store opens here, not in a folder an earlier test of this process opened.
        Platform::PlayerPrefs::Open((folder / "data").string());
        Platform::Random::InitState(5);
        display = Platform::Display::OpenHeadless(GetParam().width, GetParam().height);
        ASSERT_TRUE(display);
        InstallGameRuntime(*display, false);
        Platform::SceneManager::RegisterScene("Start", [](Platform::Scene&) {
            if (auto scene = Platform::Template::Load("Scenes/Start")) scene->Instantiate(nullptr);
        });
        Platform::SceneManager::LoadScene("Start");
    }

    void TearDown() override {
        ShutdownGameRuntime();
        ResetRuntime(); // the next shape starts with no singletons, as a new process would
        display.reset();
        ::unsetenv("FOURINROW_ADS");
        fs::remove_all(folder);
    }

    fs::path folder;
    std::unique_ptr<Platform::Display> display;
};

// Taps the bottom cell of each 1-based column digit, once the last disc has landed.
std::string Moves(const std::string& digits) {
    std::ostringstream s;
    for (char d : digits) s << "tap CELL_GAME_0x" << (d - '1') << "\nwait 0.6\n";
    return s.str();
}

TEST_P(WindowSweep, EveryScreenDrawsInsideTheWindowAndEachFrameEqualsAWholeRedraw) {
    const auto [w, h] = GetParam();
    Platform::Renderer& renderer = display->GetRenderer();
    // Larger screens are drawn less often, so the sweep stays short under the sanitizers.
    const long pixels = static_cast<long>(w) * h;
    const int drawEvery = pixels > 16'000'000 ? 12 : pixels > 4'000'000 ? 4 : 2;
    constexpr int kCompareEvery = 5; // drawn frames
    long frames = 0, drawn = 0, compared = 0;
    std::vector<long> differing;
    auto step = [&] {
        Platform::Engine::Instance().StepFrame();
        if (++frames % drawEvery != 0) return;
        Platform::UIRenderSystem::DrawFrame();
        if (++drawn % kCompareEvery != 0) return;
        const std::uint64_t inParts = renderer.Checksum();
        renderer.Invalidate();
        Platform::UIRenderSystem::DrawFrame();
        if (renderer.Checksum() != inParts) differing.push_back(frames);
        ++compared;
    };
    std::ostringstream out, err;
    ScriptRunner runner(step, h, out, err);
    const std::string script =
        "wait 7\ndump\ntap btnOne\nwait 1\ndump\ntap btnClose\nwait 1\ntap btnSetting\n"
        "wait 1\ndump\ntap btnClose\nwait 1\ntap btnTwo\nwait 1\ndump\ntap btnPlay\nwait 1\n"
        "dump\ntap btnYouChat\nwait 0.5\ndump\ntap btnClose\nwait 0.5\ntap btnPause\nwait 1\n"
        "dump\ntap btnContinue\nwait 1\n" +
        Moves("4545454") + "wait 3\ndump\n";
    ASSERT_EQ(runner.RunText(script, "sweep"), 0) << err.str();

    EXPECT_TRUE(differing.empty()) << differing.size() << " of " << compared
                                   << " frames drawn in parts differ from a whole redraw, the first at frame "
                                   << (differing.empty() ? 0 : differing.front());
    EXPECT_GT(compared, 10);
    EXPECT_GT(ExpectDumpInsideWindow(out.str(), w, h), 300)
        << "menu, popups, match, picker, pause and result all dumped";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowSweep,
                         ::testing::Values(
                             // Monitors, maximised or full screen, and ultra-wide ones.
                             Shape{1280, 720}, Shape{1366, 768}, Shape{1440, 900}, Shape{1600, 900}, Shape{1920, 1080},
                             Shape{1920, 1200}, Shape{2560, 1440}, Shape{3840, 2160}, Shape{2560, 1080},
                             Shape{3440, 1440},
                             // Phones, small windows and the resize range that showed streaks.
                             Shape{540, 960}, Shape{1080, 2340}, Shape{800, 600}, Shape{1100, 650}, Shape{1000, 700},
                             // Tall ones.
                             Shape{540, 3800}, Shape{200, 3000}, Shape{900, 6000}, Shape{1200, 8192},
                             // The extremes the size option allows.
                             Shape{64, 64}, Shape{64, 8192}, Shape{8192, 64}, Shape{8192, 8192}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
