/*
 * Checks where the floating cheat button comes to rest and how it reacts to a drag, a tap and a
 * change of screen size. The first test calls the target calculation directly with plain numbers.
 * The fixture tests work on a live button: they let its first settle run out, send pointer events
 * or swap the display, and then step frames, because the button reaches its edge over time and not
 * at once.
 */
#include "sdk/cheat/CheatToolButton.h"

#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "sdk/cheat/CheatFixture.h"

using namespace InHouseSDK;
using Platform::Vector2;

namespace {

constexpr Vector2 kScreen{540, 960};
constexpr Vector2 kHalf{40, 40};

TEST(CheatToolButtonSettle, GoesToTheNearestEdgeAndStaysOnScreen) {
    struct Case {
        const char* what;
        Vector2 drop, target;
    };
    // With a half size of 40 the centre must stay within 40 to 500 across and 40 to 920 up. For
    // {5, 940} the left edge is 5 away and the top 20, so x becomes 40, while y is only pulled in
    // to 920.
    for (const Case& c :
         {Case{"nearer the left", {60, 500}, {40, 500}},
          Case{"nearer the left, low enough to fall off", {10, 20}, {40, 40}},
          Case{"nearer the left than the top, partly above", {5, 940}, {40, 920}},
          Case{"nearer the right", {520, 300}, {500, 300}}, Case{"nearer the top", {270, 930}, {270, 920}},
          Case{"nearer the bottom, past the right", {530, 3}, {500, 40}},
          Case{"off the screen to the left", {-50, 480}, {40, 480}}}) {
        const Vector2 target = CheatToolButton::SettleTarget(c.drop, kScreen, kHalf);
        EXPECT_FLOAT_EQ(target.x, c.target.x) << c.what;
        EXPECT_FLOAT_EQ(target.y, c.target.y) << c.what;
    }
}

class CheatToolButtonTest : public CheatFixture {};

TEST_F(CheatToolButtonTest, DragFollowsThePointerThenSettlesInAQuarterSecondOfRealTime) {
    CheatToolButton& button = Floating();
    Step();
    Advance(0.5); // the first settle is done
    auto& events = Platform::EventSystem::Current();
    const Vector2 from = button.Rect().WorldRect().Center();
    events.InjectPointerDown(from);
    events.InjectPointerMove({200, 500});
    events.InjectPointerMove({30, 600});
    EXPECT_TRUE(button.isPopupBeingDragged);
    EXPECT_FLOAT_EQ(button.Rect().Position().x, 30);
    events.InjectPointerUp({30, 600});
    EXPECT_FALSE(button.isPopupBeingDragged);
    // The popup does not open at the end of a drag.
    EXPECT_FALSE(button.pCheatPopup.Get()->ActiveSelf());

    Platform::Time::SetTimeScale(0.25f); // real time counts, not game time
    // Four frames are about 0.13 s of real time, so the settle is still running. Counted in game
    // time at a scale of 0.25, even eight frames would give only about 0.07 s.
    Step(4);
    EXPECT_TRUE(button.IsSettling());
    Step(4); // 8 frames of 1/30 s > 0.25 s
    EXPECT_FALSE(button.IsSettling());
    EXPECT_FLOAT_EQ(button.Rect().Position().x, button.halfSize.x);
    EXPECT_FLOAT_EQ(button.Rect().Position().y, 600);
    Platform::Time::SetTimeScale(1);
}

TEST_F(CheatToolButtonTest, ResizedScreenSettlesTheButtonAgain) {
    CheatToolButton& button = Floating();
    Step();
    Advance(0.5);
    const float right = button.Rect().Position().x;
    EXPECT_FLOAT_EQ(right, 540 - button.halfSize.x);
    display.reset();
    display = Platform::Display::OpenHeadless(400, 960);
    Platform::UIRenderSystem::Install(*display);
    // No pointer event is sent after the swap, so the new resting place has to come from the
    // change of width alone.
    Advance(0.5);
    EXPECT_FLOAT_EQ(button.Rect().Position().x, 400 - button.halfSize.x);
}

TEST_F(CheatToolButtonTest, TapOpensThePopup) {
    PopupCheatTool& popup = OpenPopup();
    EXPECT_TRUE(IsOpen(popup));
}

} // namespace
