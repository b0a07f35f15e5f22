#pragma once
// A fresh headless app for the emoji chat and time-gated button: the shipped assets
// and templates, an empty preference store of its own, a silent audio history, a
// clean tween list, the data, audio and bus managers, and a root canvas on a
// 1080 x 1920 screen (UI units = pixels).
// GameManager is present but disabled, so it never opens its first screen; tests
// point its Config at the configuration they want.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include "framework/AudioManager.h"
#include "framework/ListenerManager.h"
#include "framework/SSingleton.h"
#include "game/play/data/ConfigGame.h"
#include "game/play/data/DataManager.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/RegisterEmojiComponents.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

#include "platform/core/GameObject.h"
#include "platform/render/Display.h"
#include "platform/render/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RegisterRenderComponents.h"
#include "platform/ui/Template.h"
#include "platform/ui/UIRenderSystem.h"
#include "platform/ui/WidgetComponents.h"
#include "support/EngineFixture.h"
#include "support/RuntimeReset.h"

class EmojiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetRuntime();
        Platform::PlayerPrefs::Open(prefs.Path());
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        Platform::TweenManager::Clear();
        Platform::AudioBackend::ClearHistory();
        Platform::Screen::SetSize(1080, 1920);
        Platform::RegisterRenderComponents();
        Platform::RegisterWidgetComponents();
        RegisterEmojiComponents();
        DataManager::Instance().Init(false);
        AudioManager::Instance().Init(false);
        ListenerManager::Instance().Init(false);
        game = &GameManager::Instance();
        game->SetEnabled(false);
        canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Platform::AudioBackend::ClearHistory();
    }
    void TearDown() override {
        Platform::UIRenderSystem::Uninstall();
        display.reset();
        Platform::TweenManager::Clear();
        ResetRuntime();
        Platform::PlayerPrefs::Close();
        Platform::Template::ClearCache();
        Platform::Resources::SetAssetsRoot("");
        Platform::AudioBackend::ClearHistory();
    }

    // The shipped configuration, made GameManager's.
    std::shared_ptr<const ConfigGame> UseShippedConfig() {
        config = ConfigGame::Load(ConfigGame::RESOURCE_PATH);
        game->Config = config.get();
        return config;
    }
    // A configuration from JSON text, made GameManager's.
    std::shared_ptr<const ConfigGame> UseConfig(const std::string& json) {
        config = ConfigGame::Parse(json, "test");
        game->Config = config.get();
        return config;
    }

    Platform::GameObject* Make(const std::string& templatePath, Platform::GameObject* parent = nullptr) {
        auto made = Platform::Template::Load(templatePath);
        EXPECT_TRUE(made) << templatePath;
        return made ? made->Instantiate(parent ? parent : canvas) : nullptr;
    }

    // Clips played since the last call, in order.
    static std::vector<std::string> TakePlayed() {
        std::vector<std::string> clips;
        for (const auto& record : Platform::AudioBackend::History()) clips.push_back(record.clip);
        Platform::AudioBackend::ClearHistory();
        return clips;
    }

    // Frames of the deterministic clock for `seconds` of game time.
    static void Wait(double seconds) { Platform::Engine::Instance().Advance(seconds); }

    // Draws the UI and saves it as <test binary dir>/screens/<name>.png, for a look.
    void Screenshot(const std::string& name) {
        if (!display) {
            display = Platform::Display::OpenHeadless(Platform::Screen::Width(), Platform::Screen::Height());
            ASSERT_TRUE(display);
            Platform::UIRenderSystem::Install(*display);
        }
        Platform::UIRenderSystem::DrawFrame();
        const std::string folder = std::string(FIAR_TEST_BINARY_DIR) + "/screens";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(Platform::UIRenderSystem::Screenshot(folder + "/" + name + ".png"));
    }

    static ListenerManager& Bus() { return ListenerManager::Instance(); }

    TempFolder prefs;
    std::unique_ptr<Platform::Display> display;
    GameManager* game = nullptr;
    std::shared_ptr<const ConfigGame> config;
    Platform::GameObject* canvas = nullptr;
};
