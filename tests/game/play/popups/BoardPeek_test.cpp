#include "game/play/popups/BoardPeek.h"

#include "framework/Payload.h"
#include "game/search/CellState.h"

#include "game/play/MenuScreensFixture.h"
#include "game/play/popups/WinPopup.h"
#include "game/play/screens/GameScreen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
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

TEST_F(BoardPeekTest, HeldBoardKeyStepsThePopupAsideUntilItIsLetGo) {
    DataManager::Instance().DoneTutorial();
    game->MyMode = GameMode::Two;
    ui->ShowScreen<GameScreen>();
    ui->ShowPopup<WinPopup>(Payload::Map{{"win", true}, {"state", CellState::User1}});
    WinPopup& popup = *ui->GetExistPopup<WinPopup>();
    auto* group = popup.gameObject().GetComponent<Platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    const float shown = group->alpha;
    auto& events = Platform::EventSystem::Current();
    const Platform::KeyEvent press{Platform::KeyEvent::Character, BoardPeek::PEEK_KEY};
    Platform::KeyEvent release = press;
    release.released = true;

    events.InjectKey(Platform::KeyEvent{Platform::KeyEvent::Character, 'x', false, true});
    EXPECT_EQ(group->alpha, shown) << "another key's release changes nothing";
    events.InjectKey(press);
    EXPECT_EQ(group->alpha, 0.0f) << "held, the board shows";
    events.InjectKey(release);
    EXPECT_EQ(group->alpha, shown) << "let go, the popup is back";

    popup.Hide();
    events.InjectKey(press);
    EXPECT_EQ(group->alpha, 0.0f);
    events.InjectKey(release);
    EXPECT_EQ(group->alpha, 0.0f) << "a hidden popup stays hidden";
}

} // namespace
