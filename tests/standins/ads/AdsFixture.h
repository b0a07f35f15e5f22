#pragma once
// A headless 540 x 960 screen with input and drawing, a fresh data folder, the packaged
// assets (the stand-ins' screens are templates), and the stand-in ads and consent SDKs reset:
// default settings, not started, nothing stored, their clock at the engine's zero (a worker
// made before the first frame would otherwise start where the last test's engine stopped).
#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Display.h"
#include "platform/render/InputQueue.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/UIRenderSystem.h"
#include "standins/ads/ConsentInformation.h"
#include "standins/ads/MobileAds.h"
#include "standins/ads/SdkWorker.h"
#include "support/EngineFixture.h"

class AdsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::SdkWorker::AdvanceAll(0);
        Platform::Paths::SetPersistentDataPath(data.Path());
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        Platform::InputQueue::Clear();
        Platform::EventSystem::Current().Reset();
        display = Platform::Display::OpenHeadless(540, 960);
        ASSERT_TRUE(display);
        Platform::UIRenderSystem::Install(*display);
        Platform::EventSystem::Current().Install();
        Platform::LayoutSystem::Install();
        ResetSdks();
        Platform::AdsSettings quick; // answers within a few frames
        quick.startLatency = 0.1;
        for (auto format : {Platform::AdFormat::Banner, Platform::AdFormat::Interstitial, Platform::AdFormat::Rewarded,
                            Platform::AdFormat::AppOpen})
            quick.For(format).latency = 0.1;
        quick.consentLatency = 0.1;
        quick.rewardedLength = 1;
        Platform::MobileAds::SetSettings(quick);
    }
    void TearDown() override {
        ResetSdks();
        Platform::Engine::Instance().Reset();
        Platform::EventSystem::Current().Reset();
        Platform::UIRenderSystem::Uninstall();
        display.reset();
        Platform::Paths::SetPersistentDataPath("");
        Platform::Resources::SetAssetsRoot("");
        EngineFixture::TearDown();
    }
    static void ResetSdks() {
        Platform::MobileAds::Reset();
        Platform::ConsentInformation::Shutdown();
        Platform::MainThreadDispatcher::Clear();
    }
    static Platform::AdsSettings Settings() { return Platform::MobileAds::Settings(); }
    static void Change(const std::function<void(Platform::AdsSettings&)>& edit) {
        Platform::AdsSettings settings = Platform::MobileAds::Settings();
        edit(settings);
        Platform::MobileAds::SetSettings(settings);
    }
    // Steps frames until `done` holds; false after `frames` frames without.
    static bool StepUntil(const std::function<bool()>& done, int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    static void StartSdk() {
        bool started = false;
        Platform::MobileAds::Initialize([&started](const auto& status) { started = status.has_value(); });
        ASSERT_TRUE(StepUntil([&] { return started; }));
    }
    // A game screen under the stand-ins' screens: a canvas of the game's order filled by a
    // `color` rectangle named `name` that takes touches, a button calling `onTap` when given.
    static Platform::GameObject* GameScreen(const std::string& name, Platform::Color color,
                                            std::function<void()> onTap = nullptr) {
        Platform::GameObject* canvas = Platform::GameObject::Create("GameCanvas");
        canvas->AddComponent<Platform::Canvas>()->sortingOrder = Platform::CanvasOrder::GAME;
        Platform::GameObject* fill = Platform::GameObject::Create(name, canvas);
        fill->Rect().Stretch();
        fill->AddComponent<Platform::Image>()->color = color;
        if (onTap) fill->AddComponent<Platform::Button>()->onClick.AddListener(std::move(onTap));
        return canvas;
    }
    static Platform::GameObject* Find(const std::string& name) { return Platform::SceneManager::Find(name); }
    static void Tap(const std::string& name) {
        Platform::GameObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        Platform::EventSystem::Current().Tap(object->Rect().WorldRect().Center());
    }
    static std::string Screenshot(const std::string& fileName) {
        Platform::UIRenderSystem::DrawFrame();
        const std::string path = std::string(FIAR_TEST_BINARY_DIR) + "/" + fileName;
        return Platform::UIRenderSystem::Screenshot(path) ? path : "";
    }

    TempFolder data;
    std::unique_ptr<Platform::Display> display;
};
