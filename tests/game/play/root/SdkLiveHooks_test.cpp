#include "game/play/root/SdkLiveHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Listener.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/RegisterGameComponents.h"
#include "platform/desktop/LinkOpener.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "sdk/core/RegisterSdkComponents.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "sdk/services/AdsAdMob.h"
#include "standins/ads/ConsentInformation.h"
#include "standins/ads/FullScreenAd.h"
#include "standins/ads/FullScreenAdView.h"
#include "standins/ads/MobileAds.h"
#include "support/UiFixture.h"

namespace {

class SdkLiveHooksTest : public UiFixture {
protected:
    std::vector<std::string> links;
    int observer = 0;
    SdkLiveHooks hooks;

    void SetUp() override {
        UiFixture::SetUp();
        Platform::Paths::SetPersistentDataPath(prefsFolder);
        InHouseSDK::RegisterSdkComponents();
        Platform::LinkOpener::SetLaunchPrograms(false);
        observer = Platform::LinkOpener::AddObserver(
            [this](const std::string& url, Platform::LinkOpener::Outcome) { links.push_back(url); });
        Platform::FileSystem::WriteAllTextAtomic(
            InHouseSDK::SDataManager::GetRemoteConfigPath(),
            R"({"Developer": {"AppID": "com.example.four", "DeveloperID": "Dev"}})");
    }
    void TearDown() override {
        Platform::LinkOpener::RemoveObserver(observer);
        UiFixture::TearDown();
        Platform::Paths::SetPersistentDataPath("");
    }
};

} // namespace

TEST_F(SdkLiveHooksTest, CallsReachTheSdkOnlyWhileItRuns) {
    hooks.GoToMyStore(); // before start-up: nothing, and no SDK made by the call
    hooks.RateUs(true);
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(Find("InHouseSDK.SManager"), nullptr);

    InHouseSDK::SManager* sdk = &InHouseSDK::SManager::Instance();
    sdk->Init(false);
    Step();
    hooks.GoToMyStore();
    hooks.GotoRateAppByUrl();
    EXPECT_EQ(links, (std::vector<std::string>{"https://play.google.com/store/apps/dev?id=Dev",
                                               "https://play.google.com/store/apps/details?id=com.example.four"}));
    EXPECT_TRUE(InHouseSDK::SDataManager::IsDoneRatedApp());
    EXPECT_FALSE(hooks.HasLeaderboard()); // no leaderboard service in this run
    hooks.Record("two");                  // no analytics manager: nothing, no crash

    Platform::GameObject::DestroyImmediate(&sdk->gameObject());
    hooks.GoToMyStore();
    hooks.RateUs(true);
    EXPECT_EQ(links.size(), 2u);
}

// The screens' ad requests reach the ads manager, and the reward of a rewarded video reaches
// the game root's listener, which takes it without changing anything.
TEST_F(SdkLiveHooksTest, AdRequestsReachTheAdsManagerAndTheRewardReachesTheGameRoot) {
    Platform::MobileAds::Reset();
    Platform::ConsentInformation::Shutdown();
    InHouseSDK::AdsAdMob::ResetInitializedState();
    Platform::AdsSettings quick;
    quick.startLatency = quick.consentLatency = quick.interstitial.latency = quick.rewarded.latency = 0.1;
    quick.rewardedLength = 1;
    Platform::MobileAds::SetSettings(quick);
    Platform::FileSystem::WriteAllTextAtomic(
        InHouseSDK::SDataManager::GetRemoteConfigPath(),
        R"({"AdsModel": {"IsOn": 1, "Admob": {"IsOn": 1, "InterstitialID": "inter", "RewardedID": "reward"},
            "InterstitialOrder": ["admob"], "RewardVideoOrder": ["admob"]}})");
    RegisterGameComponents();
    GameManager* game = &GameManager::Instance();
    game->SetEnabled(false); // its first frame would open the loading screen
    game->Init(false);       // brings the SDK up and listens for rewards
    auto* bus = &InHouseSDK::SListenerManager::Instance();
    EXPECT_EQ(bus->Count(InHouseSDK::SListenType::ADS_VIDEO_REWARDED), 1u);
    int rewards = 0;
    bus->Register(InHouseSDK::SListenType::ADS_VIDEO_REWARDED,
                  Listener::FromFunction(this, 1, [&rewards](const Payload& value) {
                      const bool* granted = value.As<bool>();
                      rewards += granted && *granted;
                  }));
    Step(20); // consent, start, loads

    hooks.ShowInterstitial(false);
    EXPECT_TRUE(Platform::FullScreenAd::IsAnyShowing());
    Platform::FullScreenAd::ShowingView()->Close();
    Step(2);
    const GameMode mode = game->MyMode;
    hooks.ShowRewardVideo("coins");
    Step(40);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(game->MyMode, mode);
    Platform::FullScreenAd::ShowingView()->Close();
    Step(2);
    Platform::MobileAds::Reset();
    Platform::ConsentInformation::Shutdown();
}
