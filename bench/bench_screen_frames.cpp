// Cost of one frame (update + draw, headless) of each screen and popup of the game, at phone,
// monitor and 4K sizes: the loading screen, the menu, the options and settings popups, the
// emoji picker and the pause popup. The match with a falling disc and the result popup are
// timed by bench_match_frame. Budgets: 1 ms at 540 x 960 and 3 ms at 1080 x 2340.
//
// The game comes up the way the headless app brings it up (its runtime, the start scene) and
// is driven by the automation script's commands. Each timed stretch starts as the screen or
// popup opens and lasts 1.5 s (its opening animation, then the frames it idles); then it is
// closed and opened again outside the timing. Frames are drawn every frame, as a window would.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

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
#include "platform/storage/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Template.h"
#include "platform/ui/UIRenderSystem.h"

namespace {

namespace fs = std::filesystem;

// One screen: how to reach it, open it and close it again (script lines).
struct ScreenWay {
    std::string reach, open, close;
};

const std::string kToMenu = "wait 7\n";
// The how-to-play popup shows before a fresh install's first match; its button starts it.
const std::string kToMatch = kToMenu + "tap btnTwo\nwait 1\n";
// Frames of each timed stretch: 1.5 s at 30 frames a second.
constexpr int kStretchFrames = 45;

class GameApp {
public:
    GameApp(int width, int height) {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "fiar-bench-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data()) != nullptr) folder = pattern;
        // No interstitial covers what the script taps.
        ::setenv("FOURINROW_ADS", R"({"interstitial": {"fill": false}})", 1);
        Platform::Engine::Instance().Reset();
        InHouseSDK::SingletonRegistry::ResetAll();
        Platform::TweenManager::Clear();
        Platform::InputQueue::Clear();
        Platform::EventSystem::Current().Reset();
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        Platform::Paths::SetPersistentDataPath(folder + "/data");
        Platform::Paths::SetTemporaryCachePath(folder + "/cache");
        Platform::Random::InitState(5);
        display = Platform::Display::OpenHeadless(width, height);
        InstallGameRuntime(*display, false);
        Platform::SceneManager::RegisterScene("Start", [](Platform::Scene&) {
            if (auto scene = Platform::Template::Load("Scenes/Start")) scene->Instantiate(nullptr);
        });
        Platform::SceneManager::LoadScene("Start");
        runner = std::make_unique<ScriptRunner>([] { Platform::Engine::Instance().StepFrame(); }, height, out, err);
    }
    ~GameApp() {
        ShutdownGameRuntime();
        InHouseSDK::SingletonRegistry::ResetAll(); // the next screen starts with no singletons
        display.reset();
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs script lines; false (with `error` set) when one fails.
    bool Run(const std::string& lines) {
        if (runner->RunText(lines, "bench") == 0) return true;
        error = err.str();
        return false;
    }
    void Frame() { Platform::Engine::Instance().StepFrame(); }

    std::string error;

private:
    std::string folder;
    std::unique_ptr<Platform::Display> display;
    std::ostringstream out, err;
    std::unique_ptr<ScriptRunner> runner;
};

// The renderer's cached pictures and texts at the end, in MB (what its cap is chosen from).
void CountCache(benchmark::State& state) {
    if (const Platform::Renderer* renderer = Platform::UIRenderSystem::ActiveRenderer())
        state.counters["cacheMB"] = static_cast<double>(renderer->CachedPictureBytes()) / (1 << 20);
}

void MeasureScreen(benchmark::State& state, const ScreenWay& way) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    GameApp app(width, height);
    // The way there is not drawn: headless frames draw only when asked to.
    if (!app.Run(way.reach) || (ScriptRunner::FindVisible("btnPlay") && !app.Run("tap btnPlay\nwait 1\n")) ||
        !app.Run(way.open)) {
        state.SkipWithError(app.error.c_str());
        return;
    }
    Platform::UIRenderSystem::SetDrawEveryFrame(true);
    int frames = 0;
    for (auto _ : state) {
        if (++frames > kStretchFrames) {
            state.PauseTiming();
            const bool ok = app.Run(way.close) && app.Run(way.open);
            frames = 1;
            state.ResumeTiming();
            if (!ok) {
                state.SkipWithError(app.error.c_str());
                break;
            }
        }
        app.Frame();
    }
    CountCache(state);
    Platform::UIRenderSystem::SetDrawEveryFrame(false);
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}

// The loading screen, its bar filling, from its second second on (the first one brings the SDK
// up, and its frames wait for the SDK's threads); the game is brought up again for each stretch.
void BM_LoadingFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto app = std::make_unique<GameApp>(width, height);
    app->Run("wait 1\n");
    Platform::UIRenderSystem::SetDrawEveryFrame(true);
    int frames = 0;
    for (auto _ : state) {
        if (++frames > kStretchFrames) {
            state.PauseTiming();
            app.reset();
            app = std::make_unique<GameApp>(width, height);
            app->Run("wait 1\n");
            Platform::UIRenderSystem::SetDrawEveryFrame(true);
            frames = 1;
            state.ResumeTiming();
        }
        app->Frame();
    }
    CountCache(state);
    Platform::UIRenderSystem::SetDrawEveryFrame(false);
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}

void BM_MenuFrame(benchmark::State& state) { MeasureScreen(state, {kToMenu, "", ""}); }
void BM_OptionsPopupFrame(benchmark::State& state) {
    MeasureScreen(state, {kToMenu, "tap btnOne\n", "tap btnClose\nwait 1\n"});
}
void BM_SettingsPopupFrame(benchmark::State& state) {
    MeasureScreen(state, {kToMenu, "tap btnSetting\n", "tap btnClose\nwait 1\n"});
}
void BM_EmojiPickerFrame(benchmark::State& state) {
    MeasureScreen(state, {kToMatch, "tap btnYouChat\n", "tap btnClose\nwait 0.5\n"});
}
void BM_PausePopupFrame(benchmark::State& state) {
    MeasureScreen(state, {kToMatch, "tap btnPause\n", "tap btnContinue\nwait 1\n"});
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960})->Args({1080, 2340})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_LoadingFrame)->Apply(Sizes);
BENCHMARK(BM_MenuFrame)->Apply(Sizes);
BENCHMARK(BM_OptionsPopupFrame)->Apply(Sizes);
BENCHMARK(BM_SettingsPopupFrame)->Apply(Sizes);
BENCHMARK(BM_EmojiPickerFrame)->Apply(Sizes);
BENCHMARK(BM_PausePopupFrame)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
