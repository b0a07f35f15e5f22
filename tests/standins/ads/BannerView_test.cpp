// The stand-in banner: it appears by itself once loaded, where its position code says,
// stays hidden when the app hid it, and a tap only counts a click.
#include <gtest/gtest.h>

#include "platform/render/Display.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderSystem.h"
#include "standins/ads/AdsFixture.h"
#include "standins/ads/BannerAdView.h"
#include "standins/ads/BannerView.h"

using namespace Platform;

class BannerViewTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        MobileAds::SetRaiseAdEventsOnMainThread(true);
        StartSdk();
    }
    static Rect StripRect() { return Find(BannerAdView::STRIP)->Rect().WorldRect(); }
    // A full-width adaptive banner at the top, once it has loaded.
    static auto LoadedFullWidthBanner() {
        auto banner =
            BannerView::Create("unit", AdSize::CurrentOrientationAnchoredAdaptive(AdSize::FullWidth), AdPosition::Top);
        bool loaded = false;
        banner->OnBannerAdLoaded += [&] { loaded = true; };
        banner->LoadAd(AdRequest{});
        EXPECT_TRUE(StepUntil([&] { return loaded; })) << "the banner loads";
        return banner;
    }
};

TEST_F(BannerViewTest, AppearsByItselfOnceLoadedAtItsPosition) {
    const AdSize size = AdSize::CurrentOrientationAnchoredAdaptive(AdSize::FullWidth);
    EXPECT_EQ(size.width, 360);
    EXPECT_EQ(size.height, 56);
    struct Case {
        int code;
        float x, y; // the strip's lower-left corner on the 540 x 960 screen
    };
    for (const Case& c : {Case{0, 0, 876}, Case{1, 0, 0}, Case{6, 0, 438}, Case{9, 0, 876}}) {
        SCOPED_TRACE("position code " + std::to_string(c.code));
        auto banner = BannerView::Create("unit", size, c.code);
        bool loaded = false;
        banner->OnBannerAdLoaded += [&] { loaded = true; };
        banner->LoadAd(AdRequest{});
        EXPECT_EQ(Find(BannerAdView::STRIP), nullptr) << "nothing before the load answers";
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        EXPECT_TRUE(banner->IsShowing());
        const Rect rect = StripRect();
        EXPECT_EQ(rect.x, c.x);
        EXPECT_EQ(rect.y, c.y);
        EXPECT_EQ(rect.width, 540);
        EXPECT_EQ(rect.height, 84);
        banner->Destroy();
        Step();
        EXPECT_EQ(Find(BannerAdView::STRIP), nullptr);
    }
}

TEST_F(BannerViewTest, HiddenBeforeItLoadsStaysHiddenUntilShown) {
    auto banner = BannerView::Create("unit", AdSize::Banner(), AdPosition::Bottom);
    bool loaded = false;
    banner->OnBannerAdLoaded += [&] { loaded = true; };
    banner->Hide();
    banner->LoadAd(AdRequest{});
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    EXPECT_FALSE(banner->IsShowing());
    banner->Show();
    EXPECT_TRUE(banner->IsShowing());
}

TEST_F(BannerViewTest, TapCountsAClickAndFailedLoadShowsNothing) {
    auto banner = BannerView::Create("unit", AdSize::Banner(), AdPosition::Top);
    int clicks = 0;
    bool loaded = false;
    banner->OnAdClicked += [&] { ++clicks; };
    banner->OnBannerAdLoaded += [&] { loaded = true; };
    banner->LoadAd(AdRequest{});
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    Tap(BannerAdView::STRIP);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(banner->IsShowing());

    Change([](AdsSettings& s) { s.banner.fill = false; });
    auto empty = BannerView::Create("other", AdSize::Banner(), AdPosition::Bottom);
    std::optional<AdError> failure;
    empty->OnBannerAdLoadFailed += [&](AdError e) { failure = e; };
    empty->LoadAd(AdRequest{});
    ASSERT_TRUE(StepUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->code, AdError::NoFill);
    EXPECT_FALSE(empty->IsShowing());
}

// Fixed fault: the strip kept the size it was laid out at, so a window made narrower than 540 px
// cut it at both sides (its badge down to "Ad" at 420, gone at 360) and a wider one left it short.
TEST_F(BannerViewTest, AResizedWindowGetsTheStripAndItsLabelsLaidOutAgain) {
    auto banner = LoadedFullWidthBanner();
    for (const int width : {420, 360, 200, 1280, 540}) {
        SCOPED_TRACE(width);
        display = Display::OpenHeadless(width, 960); // the window resized
        UIRenderSystem::Install(*display);
        Step();
        Step();
        const Rect strip = StripRect();
        EXPECT_EQ(strip.x, 0);
        EXPECT_EQ(strip.width, width);
        for (const char* name : {"TestBannerBadgeText", "TestBannerText"}) {
            GameObject* label = Find(name);
            ASSERT_NE(label, nullptr);
            const Rect area = label->Rect().WorldRect();
            const Vector2 text = label->GetComponent<Text>()->PreferredSize();
            EXPECT_GE(area.x, strip.x) << name;
            EXPECT_LE(area.xMax(), strip.xMax()) << name;
            EXPECT_LE(text.x, area.width + 0.5f) << name << " fits on its lines";
        }
    }
}

// A window at least as tall as the game's portrait shape is an upright phone, 360 points across:
// the strip keeps a phone's proportions. A wider one is a desktop's screen, a pixel a point, so
// the full-width banner is at most 90 px high there. Fixed fault: every window took a density of
// width / 360, so a 1920 x 1080 window got a phone's strip blown up to 1920 x 160 (a 1280 x 960 one
// 146 px) instead of what a desktop shows.
TEST_F(BannerViewTest, AFullWidthBannerIsAPhonesStripUprightAndADesktopsOnAWideWindow) {
    struct Case {
        int width, height;
        float stripHeight;
    };
    const Case cases[] = {
        {360, 640, 56},   {420, 900, 65},  {540, 960, 84},  {1080, 2340, 168}, // phones, as before
        {1920, 1080, 90}, {1280, 720, 90}, {1280, 960, 90}, {720, 900, 90},    // desktop windows
        {400, 480, 63}, // wider than a phone, narrower than a full-width desktop banner's 576 px
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        display = Display::OpenHeadless(c.width, c.height);
        UIRenderSystem::Install(*display);
        auto banner = LoadedFullWidthBanner();
        Step();
        const Rect strip = StripRect();
        EXPECT_EQ(strip.width, c.width);
        EXPECT_EQ(strip.height, c.stripHeight);
        EXPECT_EQ(strip.yMax(), c.height) << "at the top edge";
        banner->Destroy();
        Step();
    }
}
