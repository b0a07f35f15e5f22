// What the stand-ins draw over a game screen: the banner, a full-screen test ad and the
// consent form, each a template of its own. The screenshots land in the test folder for a
// person to look at.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/Toast.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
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

// Every screen keeps all it draws inside the window, on a phone and on a wide desktop window.
// Fixed fault: the templates kept the reference width across the window (or blended width and
// height), so at 1920 x 1080 the leaderboard, the review dialog, the toast and the full-screen ads
// ran off its top and bottom, and the rewarded ad's countdown and skip sat on its card.
TEST_F(StandInScreensTest, EachScreenStaysInsideTheWindowAtEveryShape) {
    struct Screen {
        const char* name;
        std::function<Component*()> open;
    };
    auto fullScreen = [](AdFormat format) {
        return [format]() -> Component* {
            FullScreenAdView::Content content;
            content.format = format;
            content.unitId = "unit";
            return FullScreenAdView::Open(content);
        };
    };
    const Screen screens[] = {
        {"consent form", [] { return ConsentDialogView::Open({}); }},
        {"leaderboards",
         [] {
             return LeaderboardScreen::Open(LeaderboardScreen::Kind::Leaderboards, true, "Player",
                                            {{"leaderboard_wins_against_the_computer", 3}});
         }},
        {"review", [] { return ReviewDialog::Open({}); }},
        {"toast", [] { return Toast::Show("The page could not be opened", "Nothing could open example.com."); }},
        {"interstitial", fullScreen(AdFormat::Interstitial)},
        {"rewarded", fullScreen(AdFormat::Rewarded)},
        {"app-open ad", fullScreen(AdFormat::AppOpen)},
    };
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{1920, 1080}}) {
        display = Display::OpenHeadless(width, height);
        UIRenderSystem::Install(*display);
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(width) + "x" + std::to_string(height));
            Component* view = screen.open();
            ASSERT_NE(view, nullptr);
            Step();
            std::vector<std::pair<std::string, Rect>> drawn;
            std::function<void(GameObject&)> walk = [&](GameObject& object) {
                if (!object.ActiveSelf()) return;
                if (object.GetComponent<Graphic>()) drawn.emplace_back(object.Name(), object.Rect().WorldRect());
                for (std::size_t i = 0; i < object.ChildCount(); ++i) walk(*object.Child(i));
            };
            walk(view->gameObject());
            ASSERT_FALSE(drawn.empty());
            for (const auto& [name, rect] : drawn) {
                EXPECT_GE(rect.x, -0.5f) << name;
                EXPECT_GE(rect.y, -0.5f) << name;
                EXPECT_LE(rect.xMax(), width + 0.5f) << name;
                EXPECT_LE(rect.yMax(), height + 0.5f) << name;
            }
            if (std::string(screen.name) == "rewarded") {
                auto at = [&](const char* name) {
                    for (const auto& [n, rect] : drawn)
                        if (n == name) return rect;
                    ADD_FAILURE() << name << " not drawn";
                    return Rect{};
                };
                const Rect card = at(FullScreenAdView::BODY);
                for (const char* below : {"AdCountdown", FullScreenAdView::SKIP_BUTTON})
                    EXPECT_LE(at(below).yMax(), card.y) << below << " is on the card";
            }
            GameObject::DestroyImmediate(&view->gameObject());
        }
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
