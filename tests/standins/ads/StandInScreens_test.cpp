// What the stand-ins draw over a game screen: the banner, a full-screen test ad and the
// consent form. The screenshots land in the test folder for a person to look at.
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "standins/ads/AdsFixture.h"
#include "standins/ads/BannerAdView.h"
#include "standins/ads/BannerView.h"
#include "standins/ads/ConsentDialogView.h"
#include "standins/ads/InterstitialAd.h"
#include "standins/ads/StandInUi.h"

using namespace Platform;

class StandInScreensTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        GameObject* game = StandInUi::Canvas("GameCanvas", 0, false);
        StandInUi::Paint(*StandInUi::Fill("GameBackground", game), Color{0.3f, 0.7f, 0.4f, 1}, true);
        MobileAds::SetRaiseAdEventsOnMainThread(true);
        StartSdk();
    }
    Pixel TopLeft(int x, int y) const { return display->GetRenderer().ReadPixelTopLeft(x, y); }
    static bool Yellowish(Pixel p) { return p.r > 200 && p.g > 150 && p.b < 100; }
};

TEST_F(StandInScreensTest, BannerInterstitialAndConsentFormDrawOverTheGame) {
    auto banner = BannerView::Create("banner-unit", AdSize::CurrentOrientationAnchoredAdaptive(AdSize::FullWidth),
                                     AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    ASSERT_TRUE(StepUntil([&] { return banner->IsShowing(); }));
    EXPECT_NE(Screenshot("stand-in-banner.png"), "");
    EXPECT_TRUE(Yellowish(TopLeft(6, 960 - 8))) << "the test badge at the banner's left end";
    EXPECT_EQ(TopLeft(270, 400), (Pixel{77, 179, 102, 255})) << "the game above the banner untouched";

    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("interstitial-unit", AdRequest{}, [&](auto loaded, auto) { ad = loaded; });
    ASSERT_TRUE(StepUntil([&] { return ad != nullptr; }));
    ad->Show();
    EXPECT_NE(Screenshot("stand-in-interstitial.png"), "");
    EXPECT_TRUE(Yellowish(TopLeft(24, 24))) << "the test badge at the top left";
    EXPECT_NE(TopLeft(270, 950), (Pixel{77, 179, 102, 255})) << "the ad covers the banner and the game";
    Tap("btnAdClose");
    Step();

    ConsentDialogView::Open([](bool) {});
    EXPECT_NE(Screenshot("stand-in-consent.png"), "");
    const Pixel dimmed = TopLeft(10, 10);
    EXPECT_LT(dimmed.g, 100) << "the game dimmed behind the form";
}
