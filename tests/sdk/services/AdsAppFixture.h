#pragma once
// An SDK app with advertising for the ads manager and adapter tests: the SDK fixture's
// fresh app plus a headless 540 x 960 screen with input, the stand-in ads and consent
// SDKs reset with quick answers (0.1 s), their screens' templates linked into the fixture's
// assets, the start state of the adapter forgotten, and a recorder of what reaches the SDK bus
// (with the thread it came on) and the SDK log.
//
// Boot(config) writes the configuration's "AdsModel" block, brings the SDK manager up
// and runs its start step, which brings up the ads manager; the ads manager's own first
// frame (RequestAds, banner) follows at the next step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/Listener.h"
#include "platform/core/AppFocus.h"
#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Display.h"
#include "platform/render/InputQueue.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/UIRenderSystem.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "sdk/services/AdsAdMob.h"
#include "sdk/services/SAdsManager.h"
#include "standins/ads/ConsentInformation.h"
#include "standins/ads/FullScreenAd.h"
#include "standins/ads/FullScreenAdView.h"
#include "standins/ads/MobileAds.h"

class AdsAppFixture : public SdkFixture {
protected:
    using SListenType = InHouseSDK::SListenType;

    struct BusEvent {
        SListenType type;
        std::string text; // the record name of ANALYTIS_RECORD
        std::thread::id thread;
    };

    void SetUp() override {
        SdkFixture::SetUp();
        std::filesystem::create_directory_symlink(FIAR_SOURCE_ASSETS "/Platform", assets / "Platform");
        Platform::InputQueue::Clear();
        Platform::EventSystem::Current().Reset();
        display = Platform::Display::OpenHeadless(540, 960);
        ASSERT_TRUE(display);
        Platform::UIRenderSystem::Install(*display);
        Platform::EventSystem::Current().Install();
        Platform::LayoutSystem::Install();
        ResetStandIns();
        Platform::AdsSettings quick;
        quick.startLatency = quick.consentLatency = 0.1;
        for (auto format : {Platform::AdFormat::Banner, Platform::AdFormat::Interstitial, Platform::AdFormat::Rewarded,
                            Platform::AdFormat::AppOpen})
            quick.For(format).latency = 0.1;
        quick.rewardedLength = 1;
        Platform::MobileAds::SetSettings(quick);
        logId = Platform::Debug::AddListener([this](Platform::LogType, const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.push_back(line);
        });
    }
    void TearDown() override {
        Platform::Debug::RemoveListener(logId);
        Platform::Debug::SetEnabled(true);
        ResetStandIns();
        Fresh();
        Platform::EventSystem::Current().Reset();
        Platform::UIRenderSystem::Uninstall();
        display.reset();
        SdkFixture::TearDown();
    }
    static void ResetStandIns() {
        Platform::MobileAds::Reset();
        Platform::ConsentInformation::Shutdown();
        Platform::MainThreadDispatcher::Clear();
        Platform::AppFocus::Reset();
        InHouseSDK::AdsAdMob::ResetInitializedState();
    }
    static void Change(const std::function<void(Platform::AdsSettings&)>& edit) {
        Platform::AdsSettings settings = Platform::MobileAds::Settings();
        edit(settings);
        Platform::MobileAds::SetSettings(settings);
    }

    // Unit ids of every format but app-open.
    static constexpr const char* kAdmobIds =
        R"("BannerID": "banner", "InterstitialID": "inter", "RewardedID": "reward", "OpenID": "")";
    // An "AdsModel" block with AdMob on, every order list ["admob"], the given unit ids
    // and further keys; see Boot.
    static std::string AdsConfig(const std::string& admob = kAdmobIds, const std::string& rest = R"("OpenTime": 0)") {
        return R"({"AdsModel": {"IsOn": 1, "Admob": {"IsOn": 1, )" + admob +
               R"(}, "BannerOrder": ["admob"], "InterstitialOrder": ["admob"], "RewardVideoOrder": ["admob"], )" +
               rest + "}}";
    }
    // Writes the configuration, brings the SDK up and runs its start step; `beforeInit`
    // sees the ads manager before its set-up (to put a stand-in adapter on its object).
    void Boot(const std::string& config, const std::function<void(InHouseSDK::SAdsManager&)>& beforeInit = {}) {
        WriteDownloaded(config);
        InHouseSDK::SManager::Instance().Init(false);
        ListenToBus();
        if (beforeInit) {
            InHouseSDK::SAdsManager* ads = &InHouseSDK::SAdsManager::Instance();
            beforeInit(*ads);
        }
        Step(); // the SDK manager's start step brings the ads manager up
    }
    static InHouseSDK::SAdsManager& Ads() { return InHouseSDK::SAdsManager::Instance(); }
    static InHouseSDK::AdsAdMob& AdMob() { return *Ads().AdmobAds(); }

    // --- time ---
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Platform::Engine::Instance().StepFrame();
    }
    static void Advance(double seconds) { Platform::Engine::Instance().Advance(seconds); }
    static bool StepUntil(const std::function<bool()>& done, int frames = 90) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // --- the screen ---
    static Platform::GameObject* Find(const std::string& name) { return Platform::SceneManager::Find(name); }
    static void Tap(const std::string& name) {
        Platform::GameObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        Platform::EventSystem::Current().Tap(object->Rect().WorldRect().Center());
    }
    static bool FullScreenUp() { return Platform::FullScreenAd::IsAnyShowing(); }
    static bool BannerShowing() {
        Platform::GameObject* banner = Find("TestBannerAd");
        return banner && banner->ActiveInHierarchy();
    }
    static void CloseFullScreen() {
        ASSERT_TRUE(FullScreenUp());
        Tap(Platform::FullScreenAdView::CLOSE_BUTTON);
    }

    // --- the bus and the log ---
    std::vector<SListenType> Events() const {
        std::vector<SListenType> types;
        for (const BusEvent& e : bus)
            if (e.type != SListenType::ANALYTIS_RECORD) types.push_back(e.type);
        return types;
    }
    int Count(SListenType type) const {
        return static_cast<int>(
            std::count_if(bus.begin(), bus.end(), [type](const BusEvent& e) { return e.type == type; }));
    }
    std::vector<std::string> Records() const {
        std::vector<std::string> names;
        for (const BusEvent& e : bus)
            if (e.type == SListenType::ANALYTIS_RECORD) names.push_back(e.text);
        return names;
    }
    int LogCount(const std::string& part) {
        std::lock_guard<std::mutex> lock(logMutex);
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&part](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }

    std::unique_ptr<Platform::Display> display;
    std::vector<BusEvent> bus;

private:
    void ListenToBus() {
        auto* sdkBus = &InHouseSDK::SListenerManager::Instance();
        for (int id = 2; id <= 22; ++id) {
            const auto type = static_cast<SListenType>(id);
            sdkBus->Register(type, Listener::FromFunction(this, id, [this, type](const Payload& value) {
                                 std::string text;
                                 if (const std::string* name = value.As<std::string>()) text = *name;
                                 bus.push_back({type, text, std::this_thread::get_id()});
                             }));
        }
    }

    int logId = 0;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};
