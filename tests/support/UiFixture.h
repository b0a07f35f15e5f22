#pragma once
// A headless app for UI tests: a fresh engine and fresh singletons, the preference store in a
// temporary folder, a silent audio backend, a 540 x 960 offscreen display with the UI drawing,
// input, layout and tweens installed, and the start scene's UI tree: a canvas of 1080 x 1920
// reference units (scale 0.5) with UI_CONTAINER and its four layers, and the UIManager bound to
// them and initialised.
//
// Game tests register their own components in SetUp (after calling the base). World units are
// screen pixels, origin bottom-left, as everywhere in the runtime.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "framework/SSingleton.h"
#include "framework/ui/RegisterFrameworkComponents.h"
#include "framework/ui/UIManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Display.h"
#include "platform/render/InputQueue.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RegisterRenderComponents.h"
#include "platform/ui/UIRenderSystem.h"
#include "platform/ui/WidgetComponents.h"
#include "support/RuntimeReset.h"

class UiFixture : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 540;
    static constexpr int kScreenHeight = 960;

    void SetUp() override {
        ResetUiRuntime();
        Platform::Time::SetTargetFrameRate(30);
        Platform::Time::SetTimeScale(1);
#ifdef FIAR_SOURCE_ASSETS
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
#endif
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "fiar-ui-XXXXXX").string();
        if (ec || ::mkdtemp(pattern.data()) == nullptr) pattern = "/tmp";
        prefsFolder = pattern;
        Platform::PlayerPrefs::Open(prefsFolder);
        Platform::PlayerPrefs::DeleteAll();
        Platform::AudioBackend::Init(false);
        Platform::AudioBackend::ClearHistory();

        Platform::RegisterRenderComponents();
        Platform::RegisterWidgetComponents();
        RegisterFrameworkComponents();

        display = Platform::Display::OpenHeadless(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(display);
        Platform::UIRenderSystem::Install(*display);
        Platform::EventSystem::Current().Install();
        Platform::LayoutSystem::Install();
        Platform::TweenManager::Install();
        BuildUiTree();
    }

    void TearDown() override {
        ResetUiRuntime();
        Platform::UIRenderSystem::Uninstall();
        display.reset();
        Platform::PlayerPrefs::Close();
        std::error_code ec;
        if (prefsFolder != "/tmp") std::filesystem::remove_all(prefsFolder, ec);
    }

    // --- time ---
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Platform::Engine::Instance().StepFrame();
    }
    static void Advance(double seconds) { Platform::Engine::Instance().Advance(seconds); }

    // --- input ---
    // A press and release at the object's centre, through the event system's hit test.
    static void Tap(const Platform::GameObject& object) {
        Platform::EventSystem::Current().Tap(object.Rect().WorldRect().Center());
    }
    // The active object of that name in the loaded scenes, or nullptr.
    static Platform::GameObject* Find(const std::string& name);

    // --- pixels ---
    // Draws a frame now; then At reads it (screen pixels, origin bottom-left).
    static void Draw() { Platform::UIRenderSystem::DrawFrame(); }
    Platform::Pixel At(int x, int y) const { return display->GetRenderer().ReadPixel(x, y); }
    Platform::Pixel At(Platform::Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Draws and saves a PNG named `fileName` in the test binary folder; returns its path.
    static std::string Screenshot(const std::string& fileName) {
        Draw();
#ifdef FIAR_TEST_BINARY_DIR
        const std::string path = std::string(FIAR_TEST_BINARY_DIR) + "/" + fileName;
#else
        const std::string path = fileName;
#endif
        return Platform::UIRenderSystem::Screenshot(path) ? path : "";
    }

    UIManager& Ui() const { return *ui; }

    std::unique_ptr<Platform::Display> display;
    Platform::GameObject* canvas = nullptr;
    UIManager* ui = nullptr;
    std::string prefsFolder;

private:
    static Platform::GameObject* Layer(const char* name, Platform::GameObject* parent) {
        Platform::GameObject* layer = Platform::GameObject::Create(name, parent);
        layer->Rect().Stretch();
        return layer;
    }

    void BuildUiTree() {
        canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        auto* scaler = canvas->AddComponent<Platform::CanvasScaler>();
        scaler->uiScaleMode = Platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 0.5f;
        scaler->Apply();
        Platform::GameObject* root = Layer(UIManager::NAME_UI_CONTAINER, canvas);
        ui = canvas->AddComponent<UIManager>();
        ui->container = root;
        ui->MyCanvas = canvas->GetComponent<Platform::Canvas>();
        ui->cScreen = Layer(UIManager::NAME_SCREEN_CONTAINER, root);
        ui->cPopup = Layer(UIManager::NAME_POPUP_CONTAINER, root);
        ui->cNotify = Layer(UIManager::NAME_NOTIFY_CONTAINER, root);
        ui->cOverlap = Layer(UIManager::NAME_OVERLAP_CONTAINER, root);
        UIManager::Instance().Init(false);
    }
};

inline Platform::GameObject* UiFixture::Find(const std::string& name) { return Platform::SceneManager::Find(name); }
