// Cost of one frame (update + draw) of the match screen while a disc falls: the board with
// a few discs on it, both player panels, the buttons and the falling disc's tween. The
// budget is a 33 ms frame at 30 fps.
//
// The screen is reached the way the app reaches it: the start scene (canvas, UI manager,
// game root), the loading screen run out, then the menu's two-player button. Each timed
// frame starts with a disc in flight; between falls, with the clock stopped, the disc is
// lifted again (undo) and the next one dropped by a tap on the board, so the board keeps
// the same mid-game position and no match ever ends.
//
// BM_ResultPopupFrame times the frames of the result popup's opening after a win, its player
// panels in flight; BM_ResultPopupLandedFrame the frames after, its sun-burst pulsing.
//
// BM_MatchFrame draws headless (SDL's software renderer into memory); BM_MatchFrameInWindow
// draws into a real window and presents, reading the window's events first as the app's loop
// does, and is skipped when no display can be opened. Headless frames run on a 540 x 960 and a
// 1080 x 2340 phone screen, a 1920 x 1080 monitor and a 3840 x 2160 one; the window's on the two
// phone sizes.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "framework/SSingleton.h"
#include "framework/ui/RegisterFrameworkComponents.h"
#include "framework/ui/UIManager.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/play/data/DataManager.h"
#include "game/play/popups/WinPopup.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/RegisterGameComponents.h"
#include "game/play/screens/GameScreen.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Display.h"
#include "platform/render/InputQueue.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RegisterRenderComponents.h"
#include "platform/ui/Template.h"
#include "platform/ui/UIRenderSystem.h"
#include "platform/ui/WidgetComponents.h"

using namespace Platform;

namespace {

constexpr const char* kStartScene = "Start";
// The loading screen fills its bar in at most 6.2 s; then the menu is up.
constexpr double kLoadingSeconds = 6.5;
// More frames than any 0.5 s move takes.
constexpr int kMoveFrameLimit = 60;
// Mode Two, red first: no line of four for either side, red to move.
constexpr std::array<int, 8> kOpening{3, 3, 2, 4, 4, 2, 1, 5};
// Red drops that win nothing from the opening position (each is lifted again).
constexpr std::array<int, 5> kDrops{6, 5, 4, 3, 2};

class MatchApp {
public:
    explicit MatchApp(std::unique_ptr<Display> opened) : display(std::move(opened)) {
        Engine::Instance().Reset();
        InHouseSDK::SingletonRegistry::ResetAll();
        Time::SetTargetFrameRate(30);
        Time::SetTimeScale(1);
        TweenManager::Clear();
        InputQueue::Clear();
        EventSystem::Current().Reset();
        Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        Random::InitState(20261223);
        // A fresh install's store, so the run neither reads nor changes the player's.
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "fiar-bench-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data()) != nullptr) prefsFolder = pattern;
        PlayerPrefs::Open(prefsFolder.empty() ? std::filesystem::temp_directory_path(ec).string() : prefsFolder);
        AudioBackend::Init(false);

        RegisterRenderComponents();
        RegisterWidgetComponents();
        RegisterFrameworkComponents();
        RegisterGameComponents();
        TweenManager::Install();
        EventSystem::Current().Install();
        LayoutSystem::Install();
        UIRenderSystem::Install(*display);
        UIRenderSystem::SetDrawEveryFrame(true); // a frame benchmark reads every frame
        SceneManager::RegisterScene(kStartScene, [](Scene&) {
            if (auto scene = Template::Load("Scenes/Start")) scene->Instantiate(nullptr);
        });
        SceneManager::LoadScene(kStartScene);
        Frame();
        Frame(); // the canvas fitted to the screen, the loading screen up
        if (!GameManager::TryInstance() || !UIManager::TryInstance()) {
            error = "the start scene did not bring up the game root and the UI manager";
            return;
        }
        // The way to the match is not measured: drawing it would only slow the set-up.
        UIRenderSystem::Uninstall();
        // The tutorial opens on a fresh install's first match; a returning player's match has none.
        DataManager::Instance().DoneTutorial();
        Run(kLoadingSeconds);
        if (!Tap("btnTwo")) return;
        // The menu's closing shields where it was from a double tap's second tap for a moment.
        Run(1.0);
        screen = UIManager::Instance().GetExistScreen<GameScreen>();
        if (!screen || !screen->BoardScr()) {
            error = "the two-player button did not open the match screen";
            return;
        }
        for (int col : kOpening)
            if (!DropAndLand(col)) return;
        UIRenderSystem::Install(*display);
        UIRenderSystem::SetDrawEveryFrame(true); // a frame benchmark reads every frame
        Frame();                                 // textures made once, as on the first shown frame
    }

    ~MatchApp() {
        Engine::Instance().Reset();
        InHouseSDK::SingletonRegistry::ResetAll();
        TweenManager::Clear();
        EventSystem::Current().Reset();
        InputQueue::Clear();
        UIRenderSystem::Uninstall();
        display.reset();
        PlayerPrefs::Close();
        std::error_code ec;
        if (!prefsFolder.empty()) std::filesystem::remove_all(prefsFolder, ec);
    }

    MatchApp(const MatchApp&) = delete;
    MatchApp& operator=(const MatchApp&) = delete;

    // Empty once the match is up; else what went wrong.
    std::string error;

    // One frame as the app runs it.
    void Frame() {
        if (!display->IsHeadless()) display->PumpEvents();
        Engine::Instance().StepFrame();
    }

    bool DiscInFlight() const { return screen->MyState == GameState::Freezing; }

    // Lifts the previous drop (if any) and drops the next disc; returns with it in flight.
    bool StartNextFall() {
        if (dropped) {
            screen->OnUndoButton();
            if (!WaitUntilReady("the undo")) return false;
        }
        AudioBackend::ClearHistory();
        const int col = kDrops[next++ % kDrops.size()];
        TapColumn(col);
        dropped = DiscInFlight();
        if (!dropped) error = "a tap on column " + std::to_string(col) + " dropped no disc";
        return dropped;
    }

    // The result popup is up and its player panels still fly to their places.
    bool PopupInFlight() const {
        const WinPopup* popup = Popup();
        return popup && !popup->IsLanded();
    }

    // From the opening position the side that opened wins at once in column 0 (a row of four
    // along the bottom); returns with the result popup up and in flight. Before each win but
    // the first, the popup's play-again starts a new match, opened by the other side, and
    // the opening is played again with the colours swapped.
    bool StartNextWin() {
        if (WinPopup* popup = Popup()) {
            popup->OnResetButton();
            if (!WaitUntilReady("play again")) return false;
            Run(1.0); // past the closing popup's shield against a double tap
            for (int col : kOpening)
                if (!DropAndLand(col)) return false;
        }
        TapColumn(0);
        for (int i = 0; i < 300 && !PopupInFlight(); ++i) Frame();
        if (!PopupInFlight()) error = "no result popup after the winning drop";
        return PopupInFlight();
    }

    // The renderer's cached pictures and texts, in MB.
    double CacheMegabytes() const {
        return static_cast<double>(display->GetRenderer().CachedPictureBytes()) / (1 << 20);
    }

    std::string Description() const {
        SDL_RendererInfo info{};
        const std::string name =
            SDL_GetRendererInfo(display->GetRenderer().Native(), &info) == 0 && info.name ? info.name : "unknown";
        return name + " " + std::to_string(display->Width()) + "x" + std::to_string(display->Height());
    }

private:
    // The result popup when it is the one up.
    WinPopup* Popup() const {
        auto* popup = dynamic_cast<WinPopup*>(UIManager::Instance().CurPopup());
        return popup && popup->gameObject().ActiveInHierarchy() ? popup : nullptr;
    }

    void Run(double seconds) {
        for (int frames = static_cast<int>(seconds * 30); frames > 0; --frames) Frame();
    }

    bool Tap(const std::string& name) {
        GameObject* object = SceneManager::Find(name);
        if (!object) {
            error = "no " + name + " on the screen";
            return false;
        }
        EventSystem::Current().Tap(object->Rect().WorldRect().Center());
        Frame();
        return true;
    }

    // A tap on the column's top cell view, as a finger does.
    void TapColumn(int col) {
        Cell* cell = screen->BoardScr()->myCells[Constant::NUM_ROW_BOARD - 1][col];
        EventSystem::Current().Tap(cell->gameObject().Rect().WorldRect().Center());
    }

    bool DropAndLand(int col) {
        TapColumn(col);
        if (!DiscInFlight()) {
            error = "a tap on column " + std::to_string(col) + " dropped no disc";
            return false;
        }
        return WaitUntilReady("a drop");
    }

    bool WaitUntilReady(const char* what) {
        for (int i = 0; i < kMoveFrameLimit && screen->MyState != GameState::Ready; ++i) Frame();
        if (screen->MyState == GameState::Ready) return true;
        error = std::string("the match is not ready again after ") + what;
        return false;
    }

    std::unique_ptr<Display> display;
    std::string prefsFolder;
    GameScreen* screen = nullptr;
    bool dropped = false;
    std::size_t next = 0;
};

// Frames of one moving scene, started again whenever it comes to rest (outside the timing).
void MeasureMotion(benchmark::State& state, std::unique_ptr<Display> display, bool (MatchApp::*inMotion)() const,
                   bool (MatchApp::*startAgain)()) {
    MatchApp app(std::move(display));
    if (!app.error.empty()) {
        state.SkipWithError(app.error.c_str());
        return;
    }
    long long frames = 0;
    for (auto _ : state) {
        if (!(app.*inMotion)()) {
            state.PauseTiming();
            const bool ok = (app.*startAgain)();
            state.ResumeTiming();
            if (!ok) {
                state.SkipWithError(app.error.c_str());
                break;
            }
        }
        app.Frame();
        ++frames;
    }
    state.SetLabel(app.Description());
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["cacheMB"] = app.CacheMegabytes();
}

void MeasureFalls(benchmark::State& state, std::unique_ptr<Display> display) {
    MeasureMotion(state, std::move(display), &MatchApp::DiscInFlight, &MatchApp::StartNextFall);
}

// The frames of the result popup's opening: the popup up and both player panels flying
// (growing, then moving) to their places.
void MeasurePopup(benchmark::State& state, std::unique_ptr<Display> display) {
    MeasureMotion(state, std::move(display), &MatchApp::PopupInFlight, &MatchApp::StartNextWin);
}

// The result popup once landed: its sun-burst swells and shrinks for as long as it is up.
void BM_ResultPopupLandedFrame(benchmark::State& state) {
    MatchApp app(Display::OpenHeadless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    if (!app.error.empty() || !app.StartNextWin()) {
        state.SkipWithError(app.error.c_str());
        return;
    }
    for (int i = 0; i < 300 && app.PopupInFlight(); ++i) app.Frame();
    for (auto _ : state) app.Frame();
    state.SetLabel(app.Description());
    state.counters["cacheMB"] = app.CacheMegabytes();
}
BENCHMARK(BM_ResultPopupLandedFrame)
    ->Args({540, 960})
    ->Args({1080, 2340})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

void BM_ResultPopupFrame(benchmark::State& state) {
    MeasurePopup(state, Display::OpenHeadless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}
BENCHMARK(BM_ResultPopupFrame)
    ->Args({540, 960})
    ->Args({1080, 2340})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

void BM_MatchFrame(benchmark::State& state) {
    MeasureFalls(state, Display::OpenHeadless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}
BENCHMARK(BM_MatchFrame)
    ->Args({540, 960})
    ->Args({1080, 2340})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

void BM_MatchFrameInWindow(benchmark::State& state) {
    DisplayOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.title = "bench_match_frame";
    auto opened = Display::Open(options);
    if (!opened) {
        state.SkipWithError(("no window: " + opened.error).c_str());
        return;
    }
    MeasureFalls(state, std::move(opened.display));
}
BENCHMARK(BM_MatchFrameInWindow)->Args({540, 960})->Args({1080, 2340})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
