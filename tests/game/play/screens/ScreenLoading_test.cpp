#include "game/play/screens/ScreenLoading.h"

#include "game/play/MenuScreensFixture.h"
#include "game/play/screens/MenuScreen.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"

namespace {

using ScreenLoadingTest = MenuScreensFixture;

bool MenuIsShown(UIManager& ui) {
    auto* menu = dynamic_cast<MenuScreen*>(ui.CurScreen());
    return menu && !menu->IsHide();
}

// Frames from the opening of the loading screen until the menu shows, in seconds.
double SecondsUntilMenu(UIManager& ui) {
    const double start = Platform::Time::TimeSinceStart();
    for (int frame = 0; frame < 30 * 10 && !MenuIsShown(ui); ++frame) Platform::Engine::Instance().StepFrame();
    return Platform::Time::TimeSinceStart() - start;
}

TEST_F(ScreenLoadingTest, BarFillsFromZeroToOneInFourAndAHalfToSixPointTwoSecondsThenTheMenuOpens) {
    const double frame = 1.0 / 30;
    for (std::uint64_t seed : {1u, 2u, 3u, 17u, 99u, 2024u, 31337u, 424242u}) {
        SCOPED_TRACE(seed);
        Restart();
        Platform::Random::InitState(seed);
        ui->ShowScreen<ScreenLoading>();
        auto* loading = ui->GetExistScreen<ScreenLoading>();
        EXPECT_EQ(loading->slProgress->Value(), 0.0f);
        EXPECT_GE(loading->LoadDuration(), ScreenLoading::MIN_LOAD_TIME);
        EXPECT_LE(loading->LoadDuration(), ScreenLoading::MAX_LOAD_TIME);

        Advance(2.0);
        const float halfway = loading->slProgress->Value();
        EXPECT_GT(halfway, 0.0f);
        EXPECT_LT(halfway, 1.0f);

        const double waited = 2.0 + SecondsUntilMenu(*ui);
        EXPECT_GE(waited, ScreenLoading::MIN_LOAD_TIME);
        EXPECT_LE(waited, ScreenLoading::MAX_LOAD_TIME + frame + 1e-6);
        EXPECT_NEAR(waited, loading->LoadDuration(), frame + 1e-6);
        EXPECT_TRUE(MenuIsShown(*ui));
        EXPECT_TRUE(loading->IsHide());
        EXPECT_EQ(loading->slProgress->Value(), 1.0f);
    }
}

TEST_F(ScreenLoadingTest, ShowingAgainRestartsTheFillAndDropsTheEarlierOne) {
    ui->ShowScreen<ScreenLoading>();
    auto* loading = ui->GetExistScreen<ScreenLoading>();
    Advance(3.0);
    loading->Hide();
    ui->ShowScreen<ScreenLoading>();
    EXPECT_EQ(loading->slProgress->Value(), 0.0f);

    // The first fill would have ended by now; only the second one counts.
    Advance(ScreenLoading::MIN_LOAD_TIME - 0.1);
    EXPECT_FALSE(MenuIsShown(*ui));
    EXPECT_LT(loading->slProgress->Value(), 1.0f);
    Advance(ScreenLoading::MAX_LOAD_TIME - ScreenLoading::MIN_LOAD_TIME + 0.2);
    EXPECT_TRUE(MenuIsShown(*ui));
}

} // namespace
