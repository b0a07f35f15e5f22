// What the stand-ins draw over a game screen: the banner, a full-screen test ad and the
// consent form, each a template of its own. The screenshots land in the test folder for a
// person to look at.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>

#include "platform/desktop/Toast.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Template.h"
#include "standins/ads/AdsFixture.h"
#include "standins/ads/BannerAdView.h"
#include "standins/ads/BannerView.h"
#include "standins/ads/ConsentDialogView.h"
#include "standins/ads/ConsentForm.h"
#include "standins/ads/FullScreenAdView.h"
#include "standins/ads/InterstitialAd.h"
#include "standins/services/LeaderboardScreen.h"
#include "standins/services/ReviewDialog.h"

using namespace Platform;

class StandInScreensTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        GameScreen("GameBackground", Color{0.3f, 0.7f, 0.4f, 1});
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

// The templates carry their canvases' sorting orders; the developer console, made in code at
// CanvasOrder::CONSOLE, relies on them to sit over every screen here but a full-screen ad.
TEST_F(StandInScreensTest, EachScreenDrawsAtItsCanvasOrder) {
    struct Case {
        const char* screen;
        std::function<Component*()> open;
        int order;
    };
    const Case cases[] = {
        {"banner", [] { return BannerAdView::Open("unit", AdSize::Banner(), AdPosition::Top, false, {}); },
         CanvasOrder::BANNER},
        {"consent form", [] { return ConsentDialogView::Open({}); }, CanvasOrder::CONSENT_FORM},
        {"leaderboards", [] { return LeaderboardScreen::Open(LeaderboardScreen::Kind::Leaderboards, false, "", {}); },
         CanvasOrder::SERVICE_SCREEN},
        {"review", [] { return ReviewDialog::Open({}); }, CanvasOrder::SERVICE_SCREEN},
        {"toast", [] { return Toast::Show("title", "detail"); }, CanvasOrder::TOAST},
        {"interstitial", [] { return FullScreenAdView::Open({}); }, CanvasOrder::FULL_SCREEN_AD},
        {"app-open ad",
         [] {
             FullScreenAdView::Content content;
             content.format = AdFormat::AppOpen;
             return FullScreenAdView::Open(content);
         },
         CanvasOrder::FULL_SCREEN_AD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Component* screen = c.open();
        ASSERT_NE(screen, nullptr);
        const Canvas* canvas = screen->gameObject().GetComponent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->sortingOrder, c.order);
        GameObject::DestroyImmediate(&screen->gameObject());
    }
}

// The screens are assets now: with their templates gone, each ad reports a failure (logged)
// rather than leaving the game waiting for a close or an answer that cannot come.
TEST_F(StandInScreensTest, WithoutTheirTemplatesTheAdsAndTheFormFail) {
    TempFolder empty;
    Resources::SetAssetsRoot(empty.Path());
    Template::ClearCache();

    auto banner = BannerView::Create("banner-unit", AdSize::Banner(), AdPosition::Bottom);
    std::optional<AdError> bannerError;
    banner->OnBannerAdLoadFailed += [&](AdError e) { bannerError = e; };
    banner->LoadAd(AdRequest{});
    ASSERT_TRUE(StepUntil([&] { return bannerError.has_value(); }));
    EXPECT_FALSE(banner->IsShowing());

    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("interstitial-unit", AdRequest{}, [&](auto loaded, auto) { ad = loaded; });
    ASSERT_TRUE(StepUntil([&] { return ad != nullptr; }));
    bool showFailed = false;
    ad->OnAdFullScreenContentFailed += [&](AdError) { showFailed = true; };
    ad->Show();
    ASSERT_TRUE(StepUntil([&] { return showFailed; }));
    EXPECT_FALSE(FullScreenAd::IsAnyShowing());

    Change([](AdsSettings& s) { s.consentRequired = true; });
    std::atomic<bool> answered{false}, failed{false};
    ConsentInformation::Update({}, [&](const std::optional<FormError>&) {
        ConsentForm::LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& error) {
            failed = error.has_value();
            answered = true;
        });
    });
    ASSERT_TRUE(StepUntil([&] { return answered.load(); }));
    EXPECT_TRUE(failed);
    Template::ClearCache();
}
