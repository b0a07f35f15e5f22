#include "game/screens/BoardPeek.h"

#include "framework/Payload.h"
#include "game/rules/CellState.h"

#include "game/screens/GameScreen.h"
#include "game/screens/MenuScreensFixture.h"
#include "game/screens/WinPopup.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TemplateScope.h"

namespace {

class BoardPeekTest : public MenuScreensFixture {};

TEST_F(BoardPeekTest, HoldingBoardStepsThePopupAsideUntilRelease) {
    DataManager::Instance().DoneTutorial();
    game->MyMode = GameMode::Two;
    ui->ShowScreen<GameScreen>();
    ui->ShowPopup<WinPopup>(Payload::Map{{"win", true}, {"state", CellState::User1}});
    WinPopup& popup = *ui->GetExistPopup<WinPopup>();
    Platform::GameObject* button = Platform::TemplateScope::Find(popup.gameObject(), "btnBoard");
    ASSERT_NE(button, nullptr);
    BoardPeek* peek = button->GetComponent<BoardPeek>();
    ASSERT_NE(peek, nullptr);
    auto* group = popup.gameObject().GetComponent<Platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    const float shown = group->alpha;

    peek->OnPointerDown({});
    EXPECT_TRUE(peek->IsPeeking());
    EXPECT_EQ(group->alpha, 0.0f) << "the popup and its backdrop are out of the way";
    peek->OnPointerUp({});
    EXPECT_EQ(group->alpha, shown) << "back on release";

    peek->OnPointerDown({});
    popup.Hide();
    peek->OnPointerUp({});
    EXPECT_FALSE(peek->IsPeeking());
    EXPECT_EQ(group->alpha, 0.0f) << "a popup hidden mid-hold is not shown again by the release";
}

} // namespace
