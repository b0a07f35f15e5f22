#include "game/play/popups/HowPopup.h"

#include "game/play/MenuScreensFixture.h"

namespace {

using HowPopupTest = MenuScreensFixture;

TEST_F(HowPopupTest, PlayButtonMarksTheTutorialDoneAndCloses) {
    ui->ShowPopup<HowPopup>();
    auto* how = ui->GetExistPopup<HowPopup>();
    EXPECT_FALSE(DataManager::Instance().IsDoneTutorial()) << "showing alone marks nothing";
    Tap(*how, "btnPlay");
    EXPECT_TRUE(DataManager::Instance().IsDoneTutorial());
    EXPECT_TRUE(how->IsHide());
    EXPECT_EQ(Played(), std::vector<std::string>{kClick});
}

} // namespace
