#include "game/play/popups/StatsPopup.h"

#include "game/play/MenuScreensFixture.h"
#include "game/play/screens/MenuScreen.h"
#include "platform/ui/Text.h"

#include <string>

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
    const auto row = [](const auto& texts) {
        std::string all;
        for (const Platform::Text* text : texts) all += (all.empty() ? "" : " ") + text->text;
        return all;
    };
    // Won, drawn, lost per level; then player 1's wins, player 2's, the draws.
    EXPECT_EQ(row(popup->lblLevels[0]), "0 1 0");
    EXPECT_EQ(row(popup->lblLevels[2]), "0 0 0");
    EXPECT_EQ(row(popup->lblLevels[3]), "2 0 5");
    EXPECT_EQ(row(popup->lblTwo), "0 3 0");
}

} // namespace
