#include "game/play/widgets/TimeButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/play/EmojiFixture.h"
#include "platform/core/LocalClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/RuntimeReset.h"

using namespace std::chrono_literals;
using Platform::LocalClock;

namespace {

// A time-gated button from the shipped template (cache name "video_reward", a
// 10-minute wait, a tap starts the wait) on a frozen local clock.
class TimeButtonTest : public EmojiFixture {
protected:
    void SetUp() override {
        EmojiFixture::SetUp();
        LocalClock::SetFixed(std::chrono::sys_days{std::chrono::June / 15 / 2024} + 12h);
    }
    void TearDown() override {
        LocalClock::ClearFixed();
        EmojiFixture::TearDown();
    }

    TimeButton& MakeButton() { return *Make("Prefabs/UI/TimeButton")->GetComponent<TimeButton>(); }

    // The stamp of a use `ago` before now (negative: in the future), as the button would store it.
    static void UsedAgo(std::chrono::seconds ago) {
        LocalClock::Advance(-ago);
        DataManager::Instance().SetTimeButton("video_reward");
        LocalClock::Advance(ago);
    }

    static bool Available(const TimeButton& button) {
        return button.myButton->Interactable() && button.imgVideo->gameObject().ActiveSelf() &&
               !button.lblTime->gameObject().ActiveSelf() && !button.IsCounter;
    }
    static bool Waiting(const TimeButton& button) {
        return !button.myButton->Interactable() && !button.imgVideo->gameObject().ActiveSelf() &&
               button.lblTime->gameObject().ActiveSelf() && button.IsCounter;
    }
};

} // namespace

TEST_F(TimeButtonTest, ANeverUsedButtonIsAvailableOnItsFirstEnabling) {
    TimeButton& button = MakeButton();
    EXPECT_TRUE(Available(button));
    EXPECT_EQ(DataManager::Instance().GetTimeButton("video_reward"), -1);
}

TEST_F(TimeButtonTest, TheStateOnEnablingFollowsTheStoredMoment) {
    const struct {
        std::chrono::seconds ago;
        int backTime;
        const char* label; // nullptr: available
    } cases[] = {
        {0s, 10, "00:10:00"},    {1s, 10, "00:09:59"},          {9min + 30s, 10, "00:00:30"},
        {10min, 10, nullptr},    {15min, 10, nullptr},          // the app restarted long after the wait
        {-5min, 10, "00:15:00"},                                // stamped in the future: the clock was set back
        {0s, 0, nullptr},                                       // no wait at all
        {0s, 150, "02:30:00"},   {0s, 25 * 60 + 1, "01:01:00"}, // whole days are not shown
    };
    for (const auto& c : cases) {
        Platform::PlayerPrefs::DeleteAll();
        UsedAgo(c.ago);
        TimeButton& button = MakeButton();
        button.gameObject().SetActive(false);
        button.BackTime = c.backTime;
        button.gameObject().SetActive(true);
        if (c.label) {
            EXPECT_TRUE(Waiting(button)) << c.label;
            EXPECT_EQ(button.lblTime->text, c.label);
        } else {
            EXPECT_TRUE(Available(button)) << c.ago.count() << " s ago, wait " << c.backTime;
        }
        Platform::GameObject::DestroyImmediate(&button.gameObject());
    }
}

TEST_F(TimeButtonTest, ATapStartsTheWaitWhichCountsDownAndEndsWithOneSecondLeft) {
    TimeButton& button = MakeButton();
    button.myButton->Press();
    EXPECT_TRUE(Waiting(button));
    EXPECT_EQ(button.lblTime->text, "00:10:00");
    EXPECT_NE(DataManager::Instance().GetTimeButton("video_reward"), -1);

    Wait(1.0);
    EXPECT_EQ(button.lblTime->text, "00:09:59");
    Wait(1.0);
    EXPECT_EQ(button.lblTime->text, "00:09:58");
    button.myButton->Press();
    EXPECT_EQ(button.lblTime->text, "00:09:58") << "not interactable while waiting";

    // Near the end: three seconds left.
    Platform::GameObject::DestroyImmediate(&button.gameObject());
    UsedAgo(9min + 57s);
    TimeButton& late = MakeButton();
    EXPECT_EQ(late.lblTime->text, "00:00:03");
    Wait(1.0);
    EXPECT_TRUE(Waiting(late));
    EXPECT_EQ(late.lblTime->text, "00:00:02");
    Wait(1.0);
    EXPECT_TRUE(Available(late)) << "available once 1 s or less is left";
}

TEST_F(TimeButtonTest, TheCountdownPausesWhileDisabledAndResynchronisesOnEnabling) {
    TimeButton& button = MakeButton();
    button.ActiveWait();
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.IsCounter);
    LocalClock::Advance(3min);
    Wait(5.0);
    EXPECT_EQ(button.lblTime->text, "00:10:00") << "no steps while inactive";

    button.gameObject().SetActive(true);
    EXPECT_TRUE(Waiting(button));
    EXPECT_EQ(button.lblTime->text, "00:07:00");
}

TEST_F(TimeButtonTest, TheWaitSurvivesARestartOfTheApp) {
    MakeButton().ActiveWait();
    ResetRuntime();
    Platform::PlayerPrefs::Reopen();
    canvas = Platform::GameObject::Create("Canvas");
    canvas->AddComponent<Platform::Canvas>();

    LocalClock::Advance(4min);
    TimeButton& again = MakeButton();
    EXPECT_TRUE(Waiting(again));
    EXPECT_EQ(again.lblTime->text, "00:06:00");
}
