// The ads manager: switches from the configuration, adapter choice by order list, the
// frequency gate, the pause after full-screen ads and the app-open allowance. The
// adapter here is a recording double on the manager's object, found there as the
// AdMob adapter.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "sdk/services/AdsAppFixture.h"

using InHouseSDK::SListenType;

namespace {

// Records what the manager asks for; "loaded" switches say what it has.
class RecordingAdMob : public InHouseSDK::AdsAdMob {
public:
    // Everything counts as loaded by default, so a test switches off just the format it wants to
    // see missing.
    bool banner = true, interstitial = true, rewarded = true;
    int inits = 0, requests = 0, bannerLoads = 0, interstitialLoads = 0, rewardedLoads = 0;
    int bannerShows = 0, bannerHides = 0, interstitialShows = 0, rewardedShows = 0;

    // The overrides count or answer from the switches and do not call the base class, so no real
    // advertisement is requested or shown.
    void Init() override { ++inits; }
    void RequestAds() override { ++requests; }
    void RequestAdsBanner() override { ++bannerLoads; }
    void RequestAdsIntersitial() override { ++interstitialLoads; }
    void RequestAdsRewardVideo() override { ++rewardedLoads; }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }
    void ShowInterstitial() override { ++interstitialShows; }
    void ShowRewardVideo() override { ++rewardedShows; }
    bool IsLoadedBanner() override { return banner; }
    bool IsLoadedInterstitial() override { return interstitial; }
    bool IsLoadedRewardVideo() override { return rewarded; }
};

} // namespace

class SAdsManagerTest : public AdsAppFixture {
protected:
    // Boots with the given configuration and puts the double on the manager's object through the
    // callback. The callback must have run before Boot returns, because `fake` is dereferenced
    // straight afterwards.
    RecordingAdMob& BootWith(const std::string& config) {
        Boot(config, [this](InHouseSDK::SAdsManager& ads) { fake = ads.gameObject().AddComponent<RecordingAdMob>(); });
        return *fake;
    }
    // Not owned here: it belongs to the manager's object. After a fresh start the old value must
    // not be used until the next boot has set it again.
    RecordingAdMob* fake = nullptr;
};

TEST_F(SAdsManagerTest, StartsTheAdapterAndAsksForTheBanner) {
    RecordingAdMob& ads = BootWith(AdsConfig());
    // Checked before any frame has run: the adapter is set up during the boot, while the request
    // and the banner are checked after the first step.
    EXPECT_EQ(ads.inits, 1);
    Step();
    EXPECT_EQ(ads.requests, 1);
    EXPECT_EQ(ads.bannerShows, 1);
    EXPECT_EQ(Records(), std::vector<std::string>{"ads_ba_admob"});
    EXPECT_EQ(Ads().AdmobAds(), &ads);
}

TEST_F(SAdsManagerTest, FrequencyGateShowsWhenTheDrawIsAtMostTheFrequency) {
    struct Case {
        int frequency;
        bool isFrequency;
    };
    // Draws run from 0 to 99, so 99 lets all 500 calls through, 0 only a draw of 0, and -5 none.
    // The second -5 case passes them all because the gate is not asked.
    for (const Case& c : {Case{0, true}, Case{99, true}, Case{-5, true}, Case{-5, false}, Case{50, true}}) {
        SCOPED_TRACE("frequency " + std::to_string(c.frequency) + (c.isFrequency ? "" : " without the gate"));
        Fresh();
        ResetStandIns();
        RecordingAdMob& ads = BootWith(
            AdsConfig(R"("InterstitialID": "inter")", "\"InterstitialFrequency\": " + std::to_string(c.frequency)));
        // Within one frame the pause has not begun: every call meets the gate alone.
        Platform::Random::InitState(11);
        // The seed is set twice. This loop foretells the draws and the next one lets the manager
        // make them, so the counts agree only if the manager draws once per gated call and nothing
        // else draws in between.
        int expected = 0;
        // The comparison includes equality: with frequency 50 a draw of 50 counts and 51 does not.
        // Without the gate the draw is skipped, which does no harm since every call counts.
        for (int i = 0; i < 500; ++i) expected += !c.isFrequency || Platform::Random::Range(0, 100) <= c.frequency;
        Platform::Random::InitState(11);
        for (int i = 0; i < 500; ++i) Ads().ShowInterstitial(c.isFrequency);
        EXPECT_EQ(ads.interstitialShows, expected);
        // Makes sure the seeded sequence contains a 0. Otherwise both counts would be 0 and the
        // case could not tell "at most" from "less than".
        if (c.frequency == 0 && c.isFrequency) {
            EXPECT_GT(expected, 0) << "a draw of 0 passes";
        }
        if (c.frequency == 99 || !c.isFrequency) {
            EXPECT_EQ(expected, 500);
        }
        if (c.frequency < 0 && c.isFrequency) {
            EXPECT_EQ(expected, 0);
        }
    }
}

TEST_F(SAdsManagerTest, PauseRefusesInterstitialsButNotRewardedVideos) {
    // With 99 the gate lets every draw pass, so a refusal further down can come from the pause
    // alone.
    RecordingAdMob& ads = BootWith(AdsConfig(kAdmobIds, "\"InterstitialFrequency\": 99"));
    Step();
    Ads().ShowInterstitial(true);
    EXPECT_FALSE(Ads().WaitInterstitialAds()) << "the pause starts at the next drain";
    Step();
    EXPECT_TRUE(Ads().WaitInterstitialAds());
    // The gated, the ungated and the by-name call are all refused during the pause; the count
    // stays at the 1 from before it.
    Ads().ShowInterstitial(true);
    Ads().ShowInterstitial(false);
    Ads().ShowInterstitialByAds("admob");
    EXPECT_EQ(ads.interstitialShows, 1);
    Ads().ShowRewardVideo("coins");
    EXPECT_EQ(ads.rewardedShows, 1);
    EXPECT_EQ(Ads().RewardCode, "coins");
    Advance(30.1);
    EXPECT_FALSE(Ads().WaitInterstitialAds());
    Ads().ShowInterstitial(false);
    EXPECT_EQ(ads.interstitialShows, 2);
    // Refused calls leave no record: three interstitial requests were turned down, yet only the
    // two shown ones are listed.
    EXPECT_EQ(Records(), (std::vector<std::string>{"ads_ba_admob", "ads_in_admob", "ads_rw_admob", "ads_in_admob"}));
}

// Mended fault: with ads at 0 s, 20 s and 31 s, the task of the 20 s ad ended at 50 s the
// pause begun at 31 s, and an interstitial at 55 s was shown.
TEST_F(SAdsManagerTest, OlderPauseTaskDoesNotEndALaterPause) {
    RecordingAdMob& ads = BootWith(AdsConfig());
    Step();
    Ads().ShowInterstitial(false); // 0 s
    Advance(20);
    Ads().ShowRewardVideo(""); // 20 s, during the pause: does not lengthen it
    // The clock now stands at 20 + 10.5 = 30.5 s, half a second past the end of the first pause. A
    // pause lengthened by the rewarded video would last until 50 s.
    Advance(10.5);
    EXPECT_FALSE(Ads().WaitInterstitialAds()) << "the first pause ends at 30 s";
    // Begins the second pause at 30.5 s, which therefore runs until 60.5 s; the times in the notes
    // beside the calls are rounded.
    Ads().ShowInterstitial(false); // 31 s
    EXPECT_EQ(ads.interstitialShows, 2);
    // 30.5 + 24 = 54.5 s, later than 50 s, where a pause counted from the rewarded video would
    // end, but still inside the second pause.
    Advance(24); // 55 s
    EXPECT_TRUE(Ads().WaitInterstitialAds());
    Ads().ShowInterstitial(false);
    EXPECT_EQ(ads.interstitialShows, 2);
    // 54.5 + 7 = 61.5 s, one second after the second pause has ended.
    Advance(7); // 62 s: the pause of 31 s is over
    Ads().ShowInterstitial(false);
    EXPECT_EQ(ads.interstitialShows, 3);
}

TEST_F(SAdsManagerTest, UnloadedAdaptersAreAskedToLoadAndNothingIsShown) {
    RecordingAdMob& ads = BootWith(AdsConfig());
    Step();
    ads.interstitial = ads.rewarded = ads.banner = false;
    // The banner was already shown in the first frame, so the later check compares with this count
    // instead of with 0.
    const int shownBanners = ads.bannerShows;
    Ads().ShowInterstitial(false);
    EXPECT_EQ(ads.interstitialLoads, 1);
    Ads().ShowRewardVideo("x");
    EXPECT_EQ(ads.rewardedLoads, 1);
    // The name is matched without regard to outer spaces or case, so this reaches the same adapter
    // and adds a second load request.
    Ads().ShowInterstitialByAds("  AdMob ");
    EXPECT_EQ(ads.interstitialLoads, 2);
    Ads().ShowBanner(false);
    EXPECT_FALSE(Ads().IsReadyBanner());
    EXPECT_FALSE(Ads().IsReadyIntersitital());
    EXPECT_FALSE(Ads().IsReadyRewarded());
    EXPECT_EQ(ads.interstitialShows + ads.rewardedShows, 0);
    EXPECT_EQ(ads.bannerShows, shownBanners);
    ads.interstitial = true;
    EXPECT_TRUE(Ads().IsReadyIntersitital());
    EXPECT_TRUE(Ads().IsReadyOpen());
}

TEST_F(SAdsManagerTest, OrderListsDecideTheSwitchesAndTheAdapter) {
    struct Case {
        const char* orders;
        bool banner, interstitial, rewarded;
    };
    // The first case leaves the banner list empty and puts an unknown name ahead of "admob"; the
    // second has an interstitial list with no known name and an empty rewarded list. A format
    // works only if its list leads to an adapter.
    for (const Case& c :
         {Case{R"("BannerOrder": [], "InterstitialOrder": ["other", "admob"], "RewardVideoOrder": ["admob"])", false,
               true, true},
          Case{R"("InterstitialOrder": ["other"], "RewardVideoOrder": [])", true, false, false}}) {
        SCOPED_TRACE(c.orders);
        Fresh();
        ResetStandIns();
        fake = nullptr;
        // "BannerOrder" is written first and the case's text after it. The first case thus holds
        // the key twice and relies on the later, empty list winning; the second keeps ["admob"].
        Boot(std::string(R"({"AdsModel": {"IsOn": 1, "Admob": {"IsOn": 1}, "BannerOrder": ["admob"], )") + c.orders +
                 "}}",
             [this](InHouseSDK::SAdsManager& ads) { fake = ads.gameObject().AddComponent<RecordingAdMob>(); });
        Step();
        EXPECT_EQ(Ads().DisableBanner(), !c.banner);
        EXPECT_EQ(Ads().IsReadyBanner(), c.banner);
        EXPECT_EQ(fake->bannerShows, c.banner ? 1 : 0);
        Ads().ShowInterstitial(false);
        EXPECT_EQ(fake->interstitialShows, c.interstitial ? 1 : 0) << "an unknown name is skipped";
        EXPECT_EQ(Ads().IsReadyRewarded(), c.rewarded);
    }
    EXPECT_EQ(Ads().GetAdsByName(" ADMOB "), fake);
    EXPECT_EQ(Ads().GetAdsByName("unity"), nullptr);
    // The first name that has an adapter wins, so "other" is passed over; an empty list gives
    // null.
    EXPECT_EQ(Ads().GetAdsByArray({"other", "admob"}), fake);
    EXPECT_EQ(Ads().GetAdsByArray({}), nullptr);
}

TEST_F(SAdsManagerTest, OpenTimeIsTheRunsAllowanceOfAppOpenAds) {
    // With 1 the allowance is used up by the first update, with 2 by the second. With 0 the format
    // is off from the beginning, so there is nothing to use up.
    for (int openTime : {0, 1, 2}) {
        SCOPED_TRACE("OpenTime " + std::to_string(openTime));
        Fresh();
        ResetStandIns();
        BootWith(AdsConfig(kAdmobIds, "\"OpenTime\": " + std::to_string(openTime)));
        EXPECT_EQ(Ads().DisableOpen(), openTime == 0);
        if (openTime == 0) continue;
        Ads().UpdateProgressAdsOpen();
        EXPECT_EQ(Ads().DisableOpen(), openTime == 1);
        Ads().UpdateProgressAdsOpen();
        EXPECT_TRUE(Ads().DisableOpen());
        // The counter goes on past the allowance: with OpenTime 1 it still reaches 2.
        EXPECT_EQ(Ads().OpenAdsTime(), 2);
    }
}

TEST_F(SAdsManagerTest, AdsOffLeavesEveryFormatOffButTheAdapterIsSetUp) {
    // Every format has an order list and OpenTime is 3, so the outer IsOn of 0 is the one switch
    // that can turn them off.
    RecordingAdMob& ads = BootWith(R"({"AdsModel": {"IsOn": 0, "Admob": {"IsOn": 1}, "BannerOrder": ["admob"],
                                       "InterstitialOrder": ["admob"], "RewardVideoOrder": ["admob"], "OpenTime": 3}})");
    Step(3);
    EXPECT_TRUE(Ads().DisableAds());
    EXPECT_EQ(ads.inits, 1);
    EXPECT_EQ(ads.requests, 0);
    Ads().ShowBanner(false);
    Ads().ShowInterstitial(false);
    Ads().ShowRewardVideo("");
    EXPECT_FALSE(Ads().IsReadyBanner() || Ads().IsReadyIntersitital() || Ads().IsReadyRewarded());
    EXPECT_EQ(ads.bannerShows + ads.interstitialShows + ads.rewardedShows, 0);
    Ads().ShowBanner(true);
    EXPECT_EQ(ads.bannerShows, 1) << "a forced banner skips the manager's switches";
}

TEST_F(SAdsManagerTest, WithoutAConfigurationNothingHappens) {
    // Starts the manager without configuration data, as the null check below confirms. The boot
    // helper is not used, so no double is added either.
    InHouseSDK::SManager::Instance().Init(false);
    ASSERT_EQ(InHouseSDK::SManager::Instance().Data(), nullptr);
    Step(2);
    InHouseSDK::SAdsManager& ads = Ads();
    EXPECT_EQ(ads.AdmobAds(), nullptr);
    EXPECT_TRUE(ads.DisableAds() && ads.DisableBanner() && ads.DisableIntersitial() && ads.DisableRewareded() &&
                ads.DisableOpen());
    // Even the forced banner, which skips the switches, must cope with there being no adapter.
    ads.ShowBanner(true);
    ads.ShowInterstitial(false);
    ads.ShowRewardVideo("");
    EXPECT_FALSE(ads.IsReadyOpen());
    EXPECT_TRUE(InHouseSDK::SManager::Instance().disableOpenQuery());
}
