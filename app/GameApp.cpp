#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/PrefsTrace.h"
#include "app/script/DemoController.h"
#include "app/script/ScriptRunner.h"
#include "app/script/SdkScriptCommands.h"
#include "game/play/root/GameRuntime.h"
#include "game/play/root/SdkHooks.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/LogHistory.h"
#include "platform/escape/EscapeControl.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Template.h"
#include "platform/ui/UIRenderSystem.h"
#include "sdk/cheat/RegisterCheatComponents.h"
#include "sdk/cheat/SCheatTool.h"
#include "sdk/services/SSuggestApp.h"

namespace {

constexpr const char* kStartScene = "Start";
constexpr const char* kStartSceneAsset = "Scenes/Start";
constexpr const char* kDemoScene = "Demo";
// The window's icon: the picture the desktop entry's icon is installed from, at the 128 pixels a
// window manager takes (a start then decodes a small picture and scales nothing).
constexpr const char* kAppIcon = "Sprites/app_icon_128";
// The installed desktop entry's id (com.inhousegames.fourinrow.desktop), the store id of the game.
constexpr const char* kDesktopId = "com.inhousegames.fourinrow";

void RegisterStartScene() {
    Platform::SceneManager::RegisterScene(kStartScene, [](Platform::Scene&) {
        auto scene = Platform::Template::Load(kStartSceneAsset);
        if (!scene) {
            Platform::Debug::LogError(std::string("The start scene ") + kStartSceneAsset +
                                      " is missing from the assets.");
            return;
        }
        scene->Instantiate(nullptr);
    });
}

// The widget demo: a canvas like the game's with the demo screen filling it.
void RegisterDemoScene() {
    Platform::SceneManager::RegisterScene(kDemoScene, [](Platform::Scene&) {
        auto screen = Platform::Template::Load(DemoController::TEMPLATE_PATH);
        if (!screen) {
            Platform::Debug::LogError(std::string("The demo screen ") + DemoController::TEMPLATE_PATH + " is missing.");
            return;
        }
        Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        auto* scaler = canvas->AddComponent<Platform::CanvasScaler>();
        scaler->uiScaleMode = Platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 0.5f;
        Platform::GameObject* root = screen->Instantiate(canvas);
        if (root) root->AddComponent<DemoController>();
    });
}

// Whether the data folder can be one: "" when it is a folder or has been made now, else one line.
std::string DataFolderProblem(const std::string& folder) {
    const std::string named = "the data folder " + Platform::EscapeControl(folder);
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (std::filesystem::is_directory(status)) return "";
    if (std::filesystem::exists(status)) return named + " is not a folder; pass a folder to --data-dir";
    // Missing, or below something that is no folder: made here, where a failure can still be said.
    ec.clear();
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec)) return "";
    return named + " cannot be made (" + (ec ? ec.message() : std::string("not a folder")) +
           "); pass a folder to --data-dir";
}

// The stand-in ads settings the environment names are read quietly later (the SDK's log may be
// off): what cannot be used is said here, one line each, and the run goes on without it.
void WarnAboutAdsSettings() {
    if (const char* inline_ = std::getenv("FOURINROW_ADS"); inline_ && *inline_) {
        const nlohmann::json json = nlohmann::json::parse(inline_, nullptr, false);
        if (!json.is_object())
            std::cerr << "fourinrow: warning: FOURINROW_ADS is not a JSON object; the stand-in ads ignore it\n";
    }
    if (const char* file = std::getenv("FOURINROW_ADS_SETTINGS"); file && *file) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            std::cerr << "fourinrow: warning: FOURINROW_ADS_SETTINGS names " << Platform::EscapeControl(file)
                      << ", which is not a file; the stand-in ads use their defaults\n";
    }
}

// What a start needs from the assets folder, checked up front: "" when it is there, else one line
// naming the folder and what is missing or unusable.
std::string MissingAssets(bool demo) {
    const std::string root = Platform::Resources::AssetsRoot();
    const std::string folder = "the assets folder " + Platform::EscapeControl(root);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(root, ec);
    if (!std::filesystem::exists(status)) return folder + " does not exist";
    if (!std::filesystem::is_directory(status)) return folder + " is not a folder";
    if (std::filesystem::is_empty(root, ec) && !ec) return folder + " is empty";
    const std::string needed = demo ? DemoController::TEMPLATE_PATH : kStartSceneAsset;
    if (!Platform::Resources::FindFile(needed, {".json"}))
        return folder + " has no " + needed + ".json; it is not the game's assets folder";
    // Parsed now (and cached for the scene), so a damaged file is named here, in this one line.
    std::string problem;
    const int listener = Platform::Debug::AddListener([&problem](Platform::LogType type, const std::string& message) {
        if (type == Platform::LogType::Error && problem.empty()) problem = message;
    });
    const bool enabled = Platform::Debug::IsEnabled();
    Platform::Debug::SetEnabled(false);
    const bool loaded = Platform::Template::Load(needed) != nullptr;
    Platform::Debug::SetEnabled(enabled);
    Platform::Debug::RemoveListener(listener);
    if (!loaded) return folder + " has an unusable " + needed + ".json: " + Platform::EscapeControl(problem);
    return "";
}

// Ends the run as the platform ends an app; the store's trace, the app's own, goes after it.
void Shutdown() {
    ShutdownGameRuntime();
    PrefsTrace::Uninstall();
}

// Frames at the target rate while anything moves; while nothing does, the loop sleeps until
// input, work handed over from another thread, or the engine's next due time.
int RunWindowLoop(Platform::Display& display) {
    using Clock = std::chrono::steady_clock;
    Platform::Engine& engine = Platform::Engine::Instance();
    Platform::Engine::SetWaker([] { Platform::Display::WakeWaiting(); });
    auto last = Clock::now();
    double slept = 0; // the sleep the loop chose before this frame
    while (display.PumpEvents() && !display.QuitRequested()) {
        const auto now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // A stall (a dragged window, a debugger) must not turn into one giant step; a sleep the
        // loop chose is real time that passed, and the clock keeps it.
        elapsed = std::min(elapsed, slept + 1.0 / 3);
        engine.Frame(elapsed);
        const double budget = 1.0 / Platform::Time::TargetFrameRate();
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        const double wait = std::max(engine.SecondsUntilNextFrame(), budget - spent);
        slept = 0;
        if (engine.SecondsUntilNextFrame() > 0) {
            slept = wait;
            display.WaitForEvent(wait);
        } else if (wait > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    Platform::Engine::SetWaker(nullptr);
    return 0;
}

// FIAR_FIRST_FRAME_REPORT=<launch time, microseconds since the epoch> (scripts/perf-figures.sh
// passes bash's EPOCHREALTIME, so no other process starts between that time and this one's
// launch): once the first frame is drawn (and shown, in a window), prints "first frame after
// N ms" counted from that launch time and ends the process.
void InstallFirstFrameReport() {
    const char* launched = std::getenv("FIAR_FIRST_FRAME_REPORT");
    if (!launched || !*launched) return;
    const long long launchedAt = std::atoll(launched);
    Platform::Engine::Instance().AddHook(Platform::FramePhase::Render, [launchedAt] {
        if (Platform::Renderer* renderer = Platform::UIRenderSystem::ActiveRenderer()) renderer->DrawPendingFrame();
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const double ms = static_cast<double>(now.tv_sec * 1000000LL + now.tv_nsec / 1000 - launchedAt) / 1e3;
        std::printf("first frame after %.1f ms\n", ms);
        std::fflush(stdout);
        std::_Exit(0);
    });
}

} // namespace

int RunGame(const Options& options) {
    // The log console shows the lines of start-up too.
    Platform::LogHistory::Start();
    if (!options.assetsDir.empty()) Platform::Resources::SetAssetsRoot(options.assetsDir);
    // Checked before anything resolves the folder (and complains that it cannot make it).
    const char* dataVariable = std::getenv("FOURINROW_DATA_DIR");
    const std::string namedData = !options.dataDir.empty() ? options.dataDir : dataVariable ? dataVariable : "";
    if (const std::string problem = DataFolderProblem(namedData); !namedData.empty() && !problem.empty()) {
        std::cerr << "fourinrow: " << problem << '\n';
        return 1;
    }
    if (!options.dataDir.empty()) Platform::Paths::SetPersistentDataPath(options.dataDir);
    if (!options.downloadOrigin.empty()) InHouseSDK::SSuggestApp::SetDownloadOrigin(options.downloadOrigin);
    if (!options.cacheDir.empty()) Platform::Paths::SetTemporaryCachePath(options.cacheDir);
    if (options.seed) Platform::Random::InitState(*options.seed);

    // Everything the run depends on is checked before a window opens: a run that cannot work
    // ends at once with one line saying why, never as a blank game that exits 0.
    if (const std::string missing = MissingAssets(options.demo); !missing.empty()) {
        std::cerr << "fourinrow: " << missing << '\n';
        return 1;
    }
    std::optional<std::string> script;
    if (!options.script.empty()) {
        std::string error;
        script = ScriptRunner::ReadScript(options.script, error);
        if (!script) {
            std::cerr << "fourinrow: " << error << '\n';
            return 1;
        }
    }
    // Held to the end of the run, after the store is closed.
    const std::string dataFolder = Platform::Paths::PersistentDataPath();
    WarnAboutAdsSettings();
    Platform::DataFolderLock::Result folderLock = Platform::DataFolderLock::Acquire(dataFolder);
    if (folderLock.outcome == Platform::DataFolderLock::Outcome::HeldElsewhere) {
        std::cerr << "fourinrow: another copy of the game"
                  << (folderLock.holder > 0 ? " (process " + std::to_string(folderLock.holder) + ")" : std::string())
                  << " is running on the data folder " << Platform::EscapeControl(dataFolder)
                  << "; close it or pass another --data-dir\n";
        return 1;
    }
    if (folderLock.outcome == Platform::DataFolderLock::Outcome::Unavailable) {
        Platform::Debug::LogWarning("The data folder cannot be locked for this run (" + folderLock.detail + ")");
    }
    if (const std::string traceProblem = PrefsTrace::InstallFromEnvironment(); !traceProblem.empty()) {
        std::cerr << "fourinrow: " << traceProblem << '\n';
        return 1;
    }

    std::unique_ptr<Platform::Display> display;
    if (options.headless) {
        display = Platform::Display::OpenHeadless(options.width, options.height);
    } else {
        // Without any display to talk to, say so before the video libraries probe and complain.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
            std::cerr << "fourinrow: no display to open a window on; run with --headless to play without one.\n";
            return 1;
        }
        Platform::DisplayOptions displayOptions;
        displayOptions.width = options.width;
        displayOptions.height = options.height;
        if (auto icon = Platform::Resources::FindFile(kAppIcon, {".png"})) displayOptions.iconFile = *icon;
        displayOptions.windowClass = kDesktopId;
        auto opened = Platform::Display::Open(displayOptions);
        if (!opened) {
            std::cerr << "fourinrow: " << opened.error << "; run with --headless to play without one.\n";
            return 1;
        }
        display = std::move(opened.display);
    }
    if (!display) {
        std::cerr << "fourinrow: cannot make an offscreen surface of " << options.width << "x" << options.height
                  << '\n';
        return 1;
    }

    InstallGameRuntime(*display, !options.headless);

    if (options.developer) {
        // The developer console: its hold area joins every loaded scene's canvas.
        RegisterCheatComponents();
        Platform::SceneManager::OnSceneLoaded([](Platform::Scene&) { InHouseSDK::SCheatTool::CreateActivationArea(); });
    }
    InstallFirstFrameReport();
    RegisterStartScene();
    RegisterDemoScene();
    Platform::SceneManager::LoadScene(options.demo ? kDemoScene : kStartScene);

    int status = 0;
    if (!options.script.empty()) {
        Platform::Display& screen = *display;
        ScriptRunner runner(
            [&screen] {
                if (!screen.IsHeadless()) screen.PumpEvents();
                Platform::Engine::Instance().StepFrame();
            },
            display->Height(), std::cout, std::cerr);
        AddSdkScriptCommands(runner);
        status = runner.RunText(*script, options.script);
    } else if (display->IsHeadless()) {
        // Nothing to drive the game: run the opening seconds and stop.
        Platform::Engine::Instance().Advance(1.0);
        std::cout << "fourinrow: ran headless without a script; pass --script FILE to drive it.\n";
    } else {
        status = RunWindowLoop(*display);
    }
    Shutdown();
    return status;
}
