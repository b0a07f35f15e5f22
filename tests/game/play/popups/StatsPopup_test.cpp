#include "game/play/popups/StatsPopup.h"

#include "game/play/MenuScreensFixture.h"
#include "game/play/screens/MenuScreen.h"
#include "platform/ui/Text.h"

namespace {

using Platform::PlayerPrefs;

class StatsPopupTest : public MenuScreensFixture {};

TEST_F(StatsPopupTest, TheMenusStatsShowsTheKeptRecordAsStored) {
    PlayerPrefs::SetInt("RECORD_AI_4_WIN", 2);
    PlayerPrefs::SetInt("RECORD_AI_4_LOSS", 5);
    PlayerPrefs::SetInt("RECORD_AI_1_DRAW", 1);
    PlayerPrefs::SetInt("RECORD_TWO_P2", 3);
    ui->ShowScreen<MenuScreen>();
    ui->GetExistScreen<MenuScreen>()->OnStatsButton();
    const StatsPopup* popup = ui->GetExistPopup<StatsPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->lblLevels[0]->text, "EASY   0 won  1 drawn  0 lost");
    EXPECT_EQ(popup->lblLevels[2]->text, "HARD   0 won  0 drawn  0 lost");
    EXPECT_EQ(popup->lblLevels[3]->text, "EXPERT   2 won  0 drawn  5 lost");
    EXPECT_EQ(popup->lblTwo->text, "PLAYER 1 won 0  PLAYER 2 won 3  drawn 0");
}

} // namespace
