// The AdMob adapter on the stand-in ads and consent SDKs: consent first, one start,
// the loads after it, each format's events and reloads, app-open ads and the banner
// around them, and the thread of every bus broadcast.
#include <gtest/gtest.h>

#include <chrono>

#include "sdk/services/AdsAppFixture.h"
#include "standins/ads/ConsentDialogView.h"
#include "standins/ads/FullScreenAdView.h"

using InHouseSDK::AdsAdMob;
using InHouseSDK::SListenType;

// The tests count frames against the fixture's short answer times of 0.1 s, so a longer latency
// set through Change needs more steps before the result can be checked.
class AdsAdMobTest : public AdsAppFixture {
protected:
    // Boots with `config` and runs until the loads that follow the start have answered.
    void BootAndLoad(const std::string& config) {
        // Consent, start and load answer one after another at 0.1 s each, and an app-open ad waits
        // another 0.2 s before it shows. That makes about 0.5 s, which these frames cover.
        Boot(config);
        Step(25);
    }
    // openTime is the number of app-open ads that one run may show. AdsConfig's defaults have an
    // empty OpenID and an allowance of 0, so both have to be replaced to get such an ad.
    static std::string WithOpen(int openTime, const std::string& openId = "open") {
        return AdsConfig(
            R"("BannerID": "banner", "InterstitialID": "inter", "RewardedID": "reward", "OpenID": ")" + openId + "\"",
            "\"OpenTime\": " + std::to_string(openTime));
    }
};

TEST_F(AdsAdMobTest, StartsOnceAfterConsentAndLoadsEveryConfiguredFormat) {
    BootAndLoad(AdsConfig());
    EXPECT_EQ(Platform::MobileAds::StartAttempts(), 1);
    // The state is static and optional: empty before a start and after a failed one, true once the
    // start succeeded. The fixture clears it between tests.
    EXPECT_EQ(AdsAdMob::InitializedState(), std::optional<bool>(true));
    EXPECT_TRUE(Platform::MobileAds::RaiseAdEventsOnMainThread());
    EXPECT_TRUE(Platform::MobileAds::IOSAppPauseOnBackground());
    EXPECT_TRUE(AdMob().IsLoadedBanner());
    EXPECT_TRUE(AdMob().IsLoadedInterstitial());
    EXPECT_TRUE(AdMob().IsLoadedRewardVideo());
    EXPECT_FALSE(AdMob().HasOpenAd()) << "an empty OpenID loads no app-open ad";
    EXPECT_TRUE(BannerShowing()) << "a loaded banner shows by itself";
    EXPECT_EQ(LogCount("banner OnBannerAdLoaded event received."), 1);
    EXPECT_EQ(LogCount("Interstitial ad loaded."), 1);
    EXPECT_EQ(LogCount("Rewarded ad loaded."), 1);
    EXPECT_EQ(Count(SListenType::ADS_BANNER_LOADED), 1);
}

TEST_F(AdsAdMobTest, UnitIdsAreTrimmedInTheConfigurationAndBlankOnesLoadNothing) {
    BootAndLoad(AdsConfig(R"("BannerID": "   ", "InterstitialID": " inter\t", "RewardedID": "  reward  ",
                             "AppID": " app ", "OpenID": "")"));
    const InHouseSDK::AdsAdmobModel& ids = InHouseSDK::SManager::Instance().Data()->AdsModel.Admob;
    EXPECT_EQ(ids.BannerID, "");
    EXPECT_EQ(ids.InterstitialID, "inter");
    EXPECT_EQ(ids.AppID, "app");
    // Mended fault: the rewarded id was used untrimmed, and the network refused " reward ".
    EXPECT_EQ(ids.RewardedID, "reward");
    EXPECT_TRUE(AdMob().IsLoadedRewardVideo());
    EXPECT_FALSE(AdMob().IsLoadedBanner());
    EXPECT_EQ(Find("TestBannerAd"), nullptr);
    // A blank id has to be skipped before any request is made, so not even a refused load may
    // appear in the log.
    EXPECT_EQ(LogCount("failed to load"), 0);
}

TEST_F(AdsAdMobTest, TestModeUsesSampleIdsAndTestDevices) {
    WriteDownloaded(AdsConfig());
    InHouseSDK::SManager::Instance().Init(false);
    InHouseSDK::SAdsManager* ads = &InHouseSDK::SAdsManager::Instance();
    // The adapter goes onto the ads manager's object before the first frame, so that the manager's
    // set-up takes this one with isTest already set.
    ads->gameObject().AddComponent<AdsAdMob>()->isTest = true;
    Step(25);
    EXPECT_EQ(AdMob().Data()->BannerID, AdsAdMob::SAMPLE_BANNER_ID);
    // OpenID is empty in this configuration, so test mode fills in formats that are otherwise off.
    EXPECT_EQ(AdMob().Data()->OpenID, AdsAdMob::SAMPLE_OPEN_ID);
    EXPECT_EQ(Platform::MobileAds::GetRequestConfiguration().testDeviceIds,
              (std::vector<std::string>{"SIMULATOR", AdsAdMob::TEST_DEVICE_ID}));
    EXPECT_TRUE(Platform::MobileAds::IsTestDevice());
}

TEST_F(AdsAdMobTest, ConsentGivenInAnEarlierRunStartsTheSdkAtOnceAndOnlyOnce) {
    Platform::ConsentInformation::StoreAnswer("accepted");
    Change([](Platform::AdsSettings& s) { s.consentRequired = true; });
    Boot(AdsConfig());
    Step(); // the ads manager's first frame: RequestAds
    // Only the presence of a value is checked, because after a single frame the start itself may
    // not have answered yet.
    EXPECT_TRUE(AdsAdMob::InitializedState().has_value()) << "started before the consent update answered";
    Step(25);
    // The consent update answers during these frames and gives a second occasion to start, which
    // must not be taken.
    EXPECT_EQ(Platform::MobileAds::StartAttempts(), 1);
    EXPECT_EQ(Platform::ConsentDialogView::Showing(), nullptr);
    EXPECT_TRUE(AdMob().IsLoadedInterstitial());
}

TEST_F(AdsAdMobTest, ConsentFormDecidesWhetherTheSdkStarts) {
    for (const char* button :
         {Platform::ConsentDialogView::DECLINE_BUTTON, Platform::ConsentDialogView::ACCEPT_BUTTON}) {
        SCOPED_TRACE(button);
        // Each round has to look like a first run. The adapter's start state is static and would
        // carry over, and a remembered answer from the first button would keep the form from
        // showing for the second.
        Fresh();
        ResetStandIns();
        Platform::ConsentInformation::Reset();
        Change([](Platform::AdsSettings& s) { s.consentRequired = true; });
        Boot(AdsConfig());
        ASSERT_TRUE(StepUntil([] { return Platform::ConsentDialogView::Showing() != nullptr; }));
        // While the form is open no start has been attempted; the state gets a value only after
        // the player's answer.
        EXPECT_FALSE(AdsAdMob::InitializedState().has_value());
        Tap(button);
        Step(25);
        const bool accepted = std::string(button) == Platform::ConsentDialogView::ACCEPT_BUTTON;
        EXPECT_EQ(Platform::MobileAds::StartAttempts(), accepted ? 1 : 0);
        EXPECT_EQ(AdMob().IsLoadedInterstitial(), accepted);
    }
}

TEST_F(AdsAdMobTest, FailedStartIsTriedAgainByTheNextRequest) {
    // Just the first attempt fails. The state is then empty again, as if nothing had been tried,
    // and the adapter does not retry by itself: the second attempt comes from the explicit
    // RequestAds below.
    Change([](Platform::AdsSettings& s) { s.startFailures = 1; });
    BootAndLoad(AdsConfig());
    EXPECT_FALSE(AdsAdMob::InitializedState().has_value());
    EXPECT_FALSE(AdMob().IsLoadedInterstitial());
    AdMob().RequestAds();
    Step(25);
    EXPECT_EQ(Platform::MobileAds::StartAttempts(), 2);
    EXPECT_EQ(AdsAdMob::InitializedState(), std::optional<bool>(true));
    EXPECT_TRUE(AdMob().IsLoadedInterstitial());
}

TEST_F(AdsAdMobTest, InterstitialReportsOpenAndCloseAndIsReloaded) {
    BootAndLoad(AdsConfig());
    Ads().ShowInterstitial(false);
    Step(2);
    EXPECT_TRUE(FullScreenUp());
    EXPECT_EQ(Count(SListenType::ADS_INTERSITITIAL_SHOW), 1);
    EXPECT_EQ(LogCount("Interstitial ad recorded an impression."), 1);
    Tap(Platform::FullScreenAdView::BODY);
    CloseFullScreen();
    Step(8);
    EXPECT_EQ(Count(SListenType::ADS_INTERSITITIAL_CLOSE), 1);
    EXPECT_EQ(LogCount("Interstitial ad recorded a click."), 1);
    // The loads add up over the test: one at boot, one after this close and a third after the
    // failed show, so an interstitial is ready again after either ending.
    EXPECT_EQ(LogCount("Interstitial ad loaded."), 2) << "reloaded after the close";
    EXPECT_TRUE(AdMob().IsLoadedInterstitial());

    Change([](Platform::AdsSettings& s) { s.interstitial.failShow = true; });
    // This call goes to the adapter directly and not through the ads manager as the first one did.
    AdMob().ShowInterstitial();
    Step(8);
    EXPECT_EQ(LogCount("Interstitial ad failed to show with error: "), 1);
    EXPECT_EQ(LogCount("Interstitial ad loaded."), 3) << "reloaded after the failure";
}

TEST_F(AdsAdMobTest, RewardedVideoClosedBeforeItsRewardIsNotReloaded) {
    BootAndLoad(AdsConfig());
    Ads().ShowRewardVideo("skip");
    Step(2);
    Tap(Platform::FullScreenAdView::SKIP_BUTTON);
    Step(8);
    // A skipped video still broadcasts ADS_VIDEO_FINISHED before ADS_VIDEO_CLOSED. Only
    // ADS_VIDEO_REWARDED, absent here, tells a listener that a reward is due.
    EXPECT_EQ(Events(), (std::vector<SListenType>{SListenType::ADS_BANNER_LOADED, SListenType::ADS_VIDEO_SHOWING,
                                                  SListenType::ADS_VIDEO_FINISHED, SListenType::ADS_VIDEO_CLOSED}));
    // The single load is the one from boot. Reloading depends on the reward, so after a skip no
    // video is ready.
    EXPECT_EQ(LogCount("Rewarded ad loaded."), 1);
    EXPECT_FALSE(AdMob().IsLoadedRewardVideo());
}

TEST_F(AdsAdMobTest, RewardedVideoWatchedToTheEndRewardsAndIsReloaded) {
    BootAndLoad(AdsConfig());
    Ads().ShowRewardVideo("coins");
    // The fixture makes a rewarded video 1 s long, so 1.5 s passes its end. The reward comes while
    // the ad is still on screen, before the close.
    Advance(1.5);
    EXPECT_EQ(Count(SListenType::ADS_VIDEO_REWARDED), 1);
    EXPECT_EQ(LogCount("Rewarded ad granted a reward: 10"), 1);
    CloseFullScreen();
    Step(8);
    EXPECT_EQ(Count(SListenType::ADS_VIDEO_CLOSED), 1);
    EXPECT_EQ(LogCount("Rewarded ad loaded."), 2);
    EXPECT_TRUE(AdMob().IsLoadedRewardVideo());
}

TEST_F(AdsAdMobTest, AppOpenAllowanceOfTwoShowsTwoAdsAndThenNoMore) {
    BootAndLoad(WithOpen(2));
    EXPECT_TRUE(FullScreenUp()) << "shown 0.2 s after it arrived";
    EXPECT_EQ(Ads().OpenAdsTime(), 1);
    EXPECT_FALSE(BannerShowing()) << "the banner stays hidden under an app-open ad";
    CloseFullScreen();
    // Closing the first ad leads to the next load by itself, as long as the allowance of 2 is not
    // used up.
    ASSERT_TRUE(StepUntil([] { return FullScreenUp(); }, 30)) << "a second one loaded and shown";
    EXPECT_EQ(Ads().OpenAdsTime(), 2);
    EXPECT_TRUE(Ads().DisableOpen());
    CloseFullScreen();
    Step(10);
    EXPECT_TRUE(BannerShowing()) << "the banner is back once the app-open ad closed";
    // Coming back to the app is the other occasion for an app-open ad. With both ads spent it must
    // show nothing.
    Platform::AppFocus::WentToBackground();
    Platform::AppFocus::CameBack();
    Step(20);
    EXPECT_FALSE(FullScreenUp());
    EXPECT_EQ(Count(SListenType::ADS_OPEN_SHOW), 2);
    EXPECT_EQ(Count(SListenType::ADS_OPEN_CLOSE), 2);
}

// Mended fault: an app-open ad arriving while another full-screen ad was up was shown over it.
TEST_F(AdsAdMobTest, AppOpenAdArrivingOverAnotherAdWaitsForTheReturnToTheApp) {
    // An allowance of 3 still leaves two ads after the first, so only the interstitial can be what
    // holds the next one back.
    BootAndLoad(WithOpen(3));
    CloseFullScreen();
    Ads().ShowInterstitial(false); // up before the next app-open ad arrives
    Step(15);
    // The ad that arrived is kept for later and has not been counted against the allowance.
    ASSERT_TRUE(AdMob().HasOpenAd());
    EXPECT_EQ(Ads().OpenAdsTime(), 1);
    Platform::AppFocus::WentToBackground();
    Platform::AppFocus::CameBack();
    EXPECT_EQ(Ads().OpenAdsTime(), 1) << "not over the interstitial either";
    CloseFullScreen();
    Step(5);
    // Closing the interstitial does not release the waiting ad; it takes another return to the
    // app.
    EXPECT_FALSE(FullScreenUp());
    Platform::AppFocus::WentToBackground();
    Platform::AppFocus::CameBack();
    Step(2);
    EXPECT_TRUE(FullScreenUp());
    EXPECT_EQ(Ads().OpenAdsTime(), 2);
}

TEST_F(AdsAdMobTest, AppOpenAdOlderThanFourHoursIsReplacedByAFreshOne) {
    auto now = std::chrono::steady_clock::now();
    Boot(WithOpen(3), [&now](InHouseSDK::SAdsManager& ads) {
        // The adapter reads the time through SteadyNow, and the lambda holds `now` by reference,
        // so changing the variable below ages the loaded ad without any waiting.
        ads.gameObject().AddComponent<AdsAdMob>()->SteadyNow = [&now] { return now; };
    });
    Step(25);
    CloseFullScreen();
    ASSERT_TRUE(StepUntil([] { return FullScreenUp(); }, 30));
    CloseFullScreen();
    // Hold the next arrival back: it comes while another ad covers the screen.
    Ads().ShowInterstitial(false);
    Step(15);
    ASSERT_TRUE(AdMob().HasOpenAd());
    EXPECT_EQ(Ads().OpenAdsTime(), 2) << "no app-open ad over an interstitial";
    CloseFullScreen();
    Step(2);
    // One minute beyond the limit makes the ad clearly stale. No frames run for it, since the age
    // depends on this clock alone.
    now += AdsAdMob::OPENAD_TIMEOUT + std::chrono::minutes(1);
    // This holds the number of app-open ads shown so far, so that the check below can tell that
    // exactly one more followed.
    const int loadsBefore = Count(SListenType::ADS_OPEN_SHOW);
    Platform::AppFocus::WentToBackground();
    Platform::AppFocus::CameBack();
    EXPECT_FALSE(FullScreenUp()) << "the stale ad is not shown";
    ASSERT_TRUE(StepUntil([] { return FullScreenUp(); }, 30)) << "a fresh one is shown 0.2 s after it arrives";
    Step(2);
    EXPECT_EQ(Count(SListenType::ADS_OPEN_SHOW), loadsBefore + 1);
    // The allowance of 3 is used up by the ads that were really shown; the stale one did not
    // count.
    EXPECT_EQ(Ads().OpenAdsTime(), 3);
}

TEST_F(AdsAdMobTest, BannerLoadingUnderAnAppOpenAdStaysHiddenUntilItCloses) {
    // The banner takes 1 s against 0.1 s for the app-open ad, so the ad is already up when the
    // banner arrives.
    Change([](Platform::AdsSettings& s) { s.banner.latency = 1.0; });
    BootAndLoad(WithOpen(1));
    ASSERT_TRUE(FullScreenUp());
    Step(30); // the banner arrives now
    // Loaded and showing are separate here: the banner has arrived but has to wait for the ad to
    // close, after which it appears without another call.
    EXPECT_TRUE(AdMob().IsLoadedBanner());
    EXPECT_FALSE(BannerShowing());
    AdMob().ShowBanner();
    EXPECT_FALSE(BannerShowing()) << "refused while the app-open ad is up";
    CloseFullScreen();
    Step(3);
    EXPECT_TRUE(BannerShowing());
}

TEST_F(AdsAdMobTest, EveryBusBroadcastComesOnTheMainThread) {
    // The test passes through an app-open ad, an interstitial and a rewarded video, so that the
    // broadcasts of each full-screen format end up in the list.
    BootAndLoad(WithOpen(1));
    CloseFullScreen();
    Step(5);
    Ads().ShowInterstitial(false);
    Step(2);
    CloseFullScreen();
    Ads().ShowRewardVideo("coins");
    Advance(1.5);
    CloseFullScreen();
    Step(10);
    // The loop below would pass on an empty list, so a minimum number of events is required first.
    // The test's own thread runs the frames and so is the main thread.
    ASSERT_GE(bus.size(), 10u);
    for (const BusEvent& e : bus) EXPECT_EQ(e.thread, std::this_thread::get_id()) << static_cast<int>(e.type);
}
