// The stand-in SDKs' settings: JSON over the defaults, with warnings for what is wrong.
#include <gtest/gtest.h>

#include "standins/ads/AdsSettings.h"

using Platform::AdsSettings;

TEST(AdsSettings, DefaultsFillEveryFormatAndAskNoConsent) {
    AdsSettings settings;
    for (auto format : {Platform::AdFormat::Banner, Platform::AdFormat::Interstitial, Platform::AdFormat::Rewarded,
                        Platform::AdFormat::AppOpen}) {
        EXPECT_TRUE(settings.For(format).fill);
        EXPECT_FALSE(settings.For(format).failShow);
    }
    EXPECT_EQ(settings.startFailures, 0);
    EXPECT_FALSE(settings.consentRequired);
}

TEST(AdsSettings, AppliesKnownKeysAndWarnsAboutTheRest) {
    AdsSettings settings;
    std::string warnings;
    ASSERT_TRUE(settings.Apply(R"({"start": {"failures": -1, "latency": 2},
                                   "interstitial": {"fill": false, "failShow": 1},
                                   "rewarded": {"length": 3, "latency": "slow"},
                                   "consent": {"required": true},
                                   "banner": {"failShow": true}, "video": {}})",
                               warnings));
    EXPECT_EQ(settings.startFailures, -1);
    EXPECT_EQ(settings.startLatency, 2);
    EXPECT_FALSE(settings.interstitial.fill);
    EXPECT_TRUE(settings.interstitial.failShow);
    EXPECT_EQ(settings.rewardedLength, 3);
    EXPECT_EQ(settings.rewarded.latency, 0.5) << "a wrong type keeps the default";
    EXPECT_TRUE(settings.consentRequired);
    EXPECT_FALSE(settings.banner.failShow);
    for (const char* mention : {"rewarded.latency", "banner.failShow", "video"})
        EXPECT_NE(warnings.find(mention), std::string::npos) << mention << " in: " << warnings;
    std::string more;
    EXPECT_FALSE(settings.Apply("[1, 2]", more));
    EXPECT_FALSE(settings.Apply("{not json", more));
}
