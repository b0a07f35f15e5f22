#include "game/play/root/KeysShortcut.h"

#include "game/play/MenuScreensFixture.h"
#include "game/play/popups/KeysPopup.h"
#include "game/play/screens/MenuScreen.h"
#include "platform/ui/EventSystem.h"

namespace {

class KeysShortcutTest : public MenuScreensFixture {};

TEST_F(KeysShortcutTest, F1OpensTheKeysListAndClosesIt) {
    ASSERT_NE(game->gameObject().GetComponent<KeysShortcut>(), nullptr) << "the game's root takes F1";
    ui->ShowScreen<MenuScreen>();
    ASSERT_EQ(ui->FindExistPopup<KeysPopup>(), nullptr);
    auto& events = Platform::EventSystem::Current();

    events.InjectKey(Platform::KeyEvent::F1);
    KeysPopup* popup = ui->FindExistPopup<KeysPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsHide());
    events.InjectKey(Platform::KeyEvent::F1);
    EXPECT_TRUE(popup->IsHide()) << "F1 again closes it";
    events.InjectKey(Platform::KeyEvent::F1);
    EXPECT_FALSE(popup->IsHide());
    events.InjectKey(Platform::KeyEvent::Enter);
    EXPECT_TRUE(popup->IsHide()) << "Enter presses its CLOSE";
}

} // namespace
