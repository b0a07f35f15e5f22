#include "game/play/widgets/EmojiBubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/play/EmojiFixture.h"
#include "game/play/widgets/ChatButton.h"
#include "game/play/widgets/EmojiItem.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// The person's side of the match screen: a chat button and, above it, the bubble's home.
class EmojiBubbleTest : public EmojiFixture {
protected:
    void SetUp() override {
        EmojiFixture::SetUp();
        UseShippedConfig();
        chat = Make("Prefabs/UI/ChatButton")->GetComponent<ChatButton>();
        chat->Rect().anchoredPosition = {-380, -760};
        home = Platform::GameObject::Create("YouEmojiHome", canvas);
        home->Rect().anchoredPosition = {-300, -560};
        bubble = Make("Prefabs/UI/EmojiBubbleYou", home)->GetComponent<EmojiBubble>();
    }

    bool Shown() const { return bubble->gameObject().ActiveSelf(); }
    float Scale() const { return bubble->Rect().localScale.x; }

    ChatButton* chat = nullptr;
    Platform::GameObject* home = nullptr;
    EmojiBubble* bubble = nullptr;
};

} // namespace

TEST_F(EmojiBubbleTest, AnUnknownIdShowsNothingAndStartsNoCooldown) {
    EXPECT_FALSE(bubble->ShowEmoji("unicorn", chat));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(chat->myButton->Interactable());
    EXPECT_FALSE(chat->imgCount->gameObject().ActiveSelf());
    EXPECT_TRUE(TakePlayed().empty());
}

TEST_F(EmojiBubbleTest, AnEmojiPopsForTwoAndAHalfSecondsRisingToTheMiddle) {
    const Platform::Vector3 start = bubble->Rect().Position();
    ASSERT_TRUE(bubble->ShowEmoji("wow", chat));
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Scale(), 0.4f);
    EXPECT_EQ(bubble->Rect().LocalPosition(), (Platform::Vector3{0, 0, 0}));
    const auto* item = bubble->gameObject().GetComponent<EmojiItem>();
    ASSERT_TRUE(item->data);
    EXPECT_EQ(item->data->Id, "wow");
    EXPECT_FALSE(item->myButton->Interactable()) << "a bubble sends nothing when tapped";
    EXPECT_TRUE(item->imgSound->gameObject().ActiveSelf());
    EXPECT_EQ(TakePlayed(), std::vector<std::string>{"Audios/Emoji/emoji_wow"});
    Screenshot("emoji_bubble_start");

    Wait(1.5);
    const Platform::Vector3 risen = bubble->Rect().Position();
    EXPECT_NEAR(risen.x, 1080 / 2, 0.5);
    EXPECT_NEAR(risen.y, start.y + EmojiBubble::RISE, 0.5);
    Screenshot("emoji_bubble_risen");
    Wait(0.5);
    EXPECT_NEAR(Scale(), 1.3f, 1e-4);
    Wait(0.45);
    EXPECT_TRUE(Shown());
    Wait(0.1);
    EXPECT_FALSE(Shown()) << "hidden 2.5 s after the pop";
}

TEST_F(EmojiBubbleTest, TheChatButtonCoolsDownForFourSecondsWithADrainingFill) {
    ASSERT_TRUE(bubble->ShowEmoji("smile", chat));
    EXPECT_FALSE(chat->myButton->Interactable());
    EXPECT_TRUE(chat->imgCount->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(chat->imgCount->FillAmount(), 1.0f);

    Wait(2.0);
    EXPECT_GT(chat->imgCount->FillAmount(), 0.0f);
    EXPECT_LT(chat->imgCount->FillAmount(), 1.0f);
    EXPECT_FALSE(chat->myButton->Interactable());
    Wait(1.95);
    EXPECT_FALSE(chat->myButton->Interactable()) << "a second pick is impossible within 4 s";
    Wait(0.1);
    EXPECT_TRUE(chat->myButton->Interactable());
    EXPECT_TRUE(chat->imgCount->gameObject().ActiveSelf()) << "left shown, empty";
    EXPECT_EQ(chat->imgCount->FillAmount(), 0.0f);
}

TEST_F(EmojiBubbleTest, AnEmojiWithoutSoundPlaysNothingEvenWithAClip) {
    UseConfig(R"({"Emoji": {"Emojis": [
        {"Id": "hush", "Tex": "Sprites/Emoji/emoji_smile", "Sound": "Audios/Emoji/emoji_wow", "IsSound": false}]}})");
    ASSERT_TRUE(bubble->ShowEmoji("hush", chat));
    EXPECT_TRUE(TakePlayed().empty());
    EXPECT_FALSE(bubble->gameObject().GetComponent<EmojiItem>()->imgSound->gameObject().ActiveSelf());
}

TEST_F(EmojiBubbleTest, ASecondPickAfterTheCooldownRestartsTheBubbleAtHomeAndSmall) {
    ASSERT_TRUE(bubble->ShowEmoji("laugh", chat));
    Wait(2.6);
    ASSERT_FALSE(Shown());
    Wait(1.5);
    ASSERT_TRUE(chat->myButton->Interactable());

    ASSERT_TRUE(bubble->ShowEmoji("laugh", chat));
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Scale(), 0.4f);
    EXPECT_EQ(bubble->Rect().LocalPosition(), (Platform::Vector3{0, 0, 0}));
    EXPECT_FALSE(chat->myButton->Interactable());
}

TEST_F(EmojiBubbleTest, APickDuringAPopRestartsItWithoutStoppingOtherTweens) {
    Platform::GameObject* other = Platform::GameObject::Create("Other", canvas);
    Platform::DOScale(other, 2.0f, 10.0f);
    ASSERT_TRUE(bubble->ShowEmoji("cool", nullptr));
    Wait(1.0);
    ASSERT_TRUE(bubble->ShowEmoji("cool", nullptr));
    EXPECT_FLOAT_EQ(Scale(), 0.4f);
    EXPECT_EQ(bubble->Rect().LocalPosition(), (Platform::Vector3{0, 0, 0}));
    Wait(2.45);
    EXPECT_TRUE(Shown()) << "the first pop's end no longer hides it";
    EXPECT_TRUE(Platform::TweenManager::IsTweening(Platform::TweenId(other)));
    Wait(0.1);
    EXPECT_FALSE(Shown());
}
