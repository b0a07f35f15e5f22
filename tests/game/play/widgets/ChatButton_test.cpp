#include "game/play/widgets/ChatButton.h"

#include <gtest/gtest.h>

#include "game/play/EmojiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

class ChatButtonTest : public EmojiFixture {
protected:
    void SetUp() override {
        EmojiFixture::SetUp();
        chat = Make("Prefabs/UI/ChatButton")->GetComponent<ChatButton>();
    }
    ChatButton* chat = nullptr;
};

} // namespace

TEST_F(ChatButtonTest, StartsUsableWithTheFillAndTheMuteMarkHidden) {
    ASSERT_NE(chat->myButton, nullptr);
    EXPECT_TRUE(chat->myButton->Interactable());
    EXPECT_FALSE(chat->imgCount->gameObject().ActiveSelf());
    EXPECT_FALSE(chat->goMute->ActiveSelf());
    chat->SetMutedState(true);
    EXPECT_TRUE(chat->goMute->ActiveSelf());
    chat->SetMutedState(false);
    EXPECT_FALSE(chat->goMute->ActiveSelf());
}

// The match screen stops every tween at each set-up and reset; a cooldown cut off
// that way must not leave the button disabled for the rest of the match.
TEST_F(ChatButtonTest, ACooldownStoppedByAResetGivesTheButtonBack) {
    chat->StartCount(4.0f);
    Wait(1.0);
    ASSERT_FALSE(chat->myButton->Interactable());

    Platform::TweenManager::KillAll();

    EXPECT_TRUE(chat->myButton->Interactable());
    EXPECT_EQ(chat->imgCount->FillAmount(), 0.0f) << "an empty fill, as after a full cooldown";
    EXPECT_FALSE(chat->IsCounting());
    Wait(4.0);
    EXPECT_TRUE(chat->myButton->Interactable());
}

TEST_F(ChatButtonTest, RestartingACooldownKeepsTheButtonDisabledForTheNewOne) {
    chat->StartCount(4.0f);
    Wait(3.0);
    chat->StartCount(4.0f);
    EXPECT_FALSE(chat->myButton->Interactable()) << "stopping the old cooldown does not re-enable it";
    EXPECT_FLOAT_EQ(chat->imgCount->FillAmount(), 1.0f);
    Wait(3.9);
    EXPECT_FALSE(chat->myButton->Interactable());
    Wait(0.2);
    EXPECT_TRUE(chat->myButton->Interactable());
}
