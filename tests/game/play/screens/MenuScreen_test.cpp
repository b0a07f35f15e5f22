#include "game/play/screens/MenuScreen.h"

#include "game/play/MenuScreensFixture.h"
#include "game/play/popups/HowPopup.h"
#include "game/play/popups/OneOptionPopup.h"
#include "game/play/popups/SettingPopup.h"
#include "game/play/screens/GameScreen.h"

namespace {

class MenuScreenTest : public MenuScreensFixture {
protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        ui->ShowScreen<MenuScreen>();
        menu = ui->GetExistScreen<MenuScreen>();
        Platform::Engine::Instance().StepFrame();
    }
    MenuScreen* menu = nullptr;
};

TEST_F(MenuScreenTest, OnlineButtonPlaysNoSoundAndChangesNothing) {
    Tap(*menu, "btnOnline");
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(ui->CurScreen(), menu);
    EXPECT_FALSE(menu->IsHide());
    EXPECT_EQ(ui->CurPopup(), nullptr);
    EXPECT_TRUE(sdkCalls.empty());
}

TEST_F(MenuScreenTest, OneButtonSetsModeOneAndOpensTheOptionsPopupAfterTheClick) {
    game->MyMode = GameMode::Two;
    Tap(*menu, "btnOne");
    EXPECT_EQ(game->MyMode, GameMode::One);
    auto* options = dynamic_cast<OneOptionPopup*>(ui->CurPopup());
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->IsHide());
    ASSERT_FALSE(Played().empty());
    EXPECT_EQ(Played().front(), kClick);
    EXPECT_FALSE(menu->IsHide()) << "a popup leaves the menu below it";
}

TEST_F(MenuScreenTest, TwoButtonRecordsItAndOpensTheMatchScreenInModeTwo) {
    DataManager::Instance().DoneTutorial();
    Tap(*menu, "btnTwo");
    EXPECT_EQ(game->MyMode, GameMode::Two);
    auto* match = dynamic_cast<GameScreen*>(ui->CurScreen());
    ASSERT_NE(match, nullptr);
    EXPECT_FALSE(match->IsHide());
    EXPECT_TRUE(menu->IsHide());
    ASSERT_FALSE(sdkCalls.empty());
    EXPECT_EQ(sdkCalls.front() == "ShowInterstitial:0" ? sdkCalls.at(1) : sdkCalls.front(), "Record:two");
    EXPECT_EQ(Played().front(), kClick);
}

TEST_F(MenuScreenTest, SmallButtonsOpenTheirPopupsOrTheStoreWithAClickEach) {
    Tap(*menu, "btnHow");
    EXPECT_NE(dynamic_cast<HowPopup*>(ui->CurPopup()), nullptr);
    Tap(*ui->CurPopup(), "btnPlay");
    Advance(0.5); // past the closed popup's shield against a double tap
    Tap(*menu, "btnSetting");
    auto* settings = dynamic_cast<SettingPopup*>(ui->CurPopup());
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsHide());

    sdkCalls.clear();
    menu->OnAboutButton(); // the popup's backdrop keeps taps off the menu
    EXPECT_TRUE(settings->IsHide()) << "the store page opens over no popup";
    Advance(0.5);
    Tap(*menu, "btnRate");
    std::erase_if(sdkCalls, [](const std::string& call) { return call.starts_with("ShowInterstitial"); });
    EXPECT_EQ(sdkCalls, (std::vector<std::string>{"Record:more", "GoToMyStore", "Record:rate", "GotoRateAppByUrl"}));
    EXPECT_EQ(Played(), std::vector<std::string>(5, kClick));
}

TEST_F(MenuScreenTest, OneTwoAndHowAskForAnInterstitialOnceInFivePresses) {
    DataManager::Instance().DoneTutorial();
    // Pressing again while the popup or screen is open only repeats the draw and the click.
    const int presses = 1000;
    MenuScreen* screen = menu;
    const std::vector<std::function<void()>> buttons = {
        [screen] { screen->OnOneButton(); }, [screen] { screen->OnTwoButton(); }, [screen] { screen->OnHowButton(); }};
    for (const auto& press : buttons) {
        sdkCalls.clear();
        Platform::AudioBackend::ClearHistory();
        for (int i = 0; i < presses; ++i) press();
        const auto asked = std::count(sdkCalls.begin(), sdkCalls.end(), "ShowInterstitial:0");
        EXPECT_GT(asked, presses * 15 / 100);
        EXPECT_LT(asked, presses * 25 / 100);
        EXPECT_EQ(CountPlayed(kClick), presses);
    }
}

} // namespace
