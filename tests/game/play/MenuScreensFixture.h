#pragma once
// The shared headless UI app (UiFixture) plus what the menu-side screens need: the
// game's components, the data, audio and event managers, the game root
// (set up, but kept from opening the loading screen by itself on its first frame), SDK
// hooks that record every call, and a fixed random seed. Nothing is drawn but the
// pictures a test asks for (Picture).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/AudioManager.h"
#include "framework/ListenerManager.h"
#include "game/play/data/DataManager.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/RegisterGameComponents.h"
#include "game/play/root/SdkHooks.h"
#include "platform/core/Random.h"
#include "platform/ui/TemplateScope.h"
#include "support/UiFixture.h"

// Every call the screens make into the SDK, in order: "Record:ai", "ShowInterstitial:0", ...
class RecordingSdkHooks : public SdkHooks {
public:
    RecordingSdkHooks(std::vector<std::string>& calls, bool hasLeaderboard)
        : calls(calls), hasLeaderboard(hasLeaderboard) {}
    void Record(const std::string& eventName) override { calls.push_back("Record:" + eventName); }
    void ShowInterstitial(bool isFrequency) override {
        calls.push_back(std::string("ShowInterstitial:") + (isFrequency ? "1" : "0"));
    }
    bool HasLeaderboard() const override { return hasLeaderboard; }
    void ShowLeaderboardUI() override { calls.push_back("ShowLeaderboardUI"); }
    void ReportScore(int score) override { calls.push_back("ReportScore:" + std::to_string(score)); }
    void RateUs(bool force) override { calls.push_back(std::string("RateUs:") + (force ? "1" : "0")); }
    void GotoRateAppByUrl() override { calls.push_back("GotoRateAppByUrl"); }
    void GoToMyStore() override { calls.push_back("GoToMyStore"); }

private:
    std::vector<std::string>& calls;
    bool hasLeaderboard;
};

class MenuScreensFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterGameComponents();
        InstallSdk(false);
        Platform::Random::InitState(1234);
        DataManager::Instance().Init(false);
        AudioManager::Instance().Init(false);
        ListenerManager::Instance().Init(false);
        // The root's own start-up is not under test: its first frame would open the loading screen.
        game = &GameManager::Instance();
        game->SetEnabled(false);
        game->Init(false);
        Platform::AudioBackend::ClearHistory();
        // Drawing costs more than the rest of a frame; tests draw only for their pictures.
        Platform::UIRenderSystem::Uninstall();
    }
    void TearDown() override {
        UiFixture::TearDown();
        SdkHooks::Install(nullptr);
    }

    // A fresh app, from an empty store.
    void Restart() {
        TearDown();
        SetUp();
    }

    void InstallSdk(bool hasLeaderboard) {
        SdkHooks::Install(std::make_unique<RecordingSdkHooks>(sdkCalls, hasLeaderboard));
    }

    // Taps the centre of the named object of the element's tree, through the event system.
    static void Tap(const Platform::Component& element, const std::string& childName) {
        Platform::GameObject* child = Platform::TemplateScope::Find(element.gameObject(), childName);
        ASSERT_NE(child, nullptr) << childName;
        UiFixture::Tap(*child);
    }

    // Draws the UI as it stands and saves it as <test binary dir>/screens/<name>.png.
    void Picture(const std::string& name) {
        std::error_code ec;
        std::filesystem::create_directories(std::string(FIAR_TEST_BINARY_DIR) + "/screens", ec);
        Platform::UIRenderSystem::Install(*display);
        EXPECT_FALSE(Screenshot("screens/" + name + ".png").empty()) << name;
        Platform::UIRenderSystem::Uninstall();
    }

    // The clips played so far, by resource path.
    static std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const auto& record : Platform::AudioBackend::History()) clips.push_back(record.clip);
        return clips;
    }
    static long CountPlayed(const std::string& clip) {
        const std::vector<std::string> clips = Played();
        return std::count(clips.begin(), clips.end(), clip);
    }
    static constexpr const char* kClick = "Audios/sound_clickbutton";

    GameManager* game = nullptr;
    std::vector<std::string> sdkCalls;
};
