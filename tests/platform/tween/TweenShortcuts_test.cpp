/*
 * Runs the tween shortcuts on a small UI tree and checks that each one takes its own property from
 * its current value to the given end. The canvas is offset and scaled, so a shortcut that mixed up
 * world, local and anchored positions would miss its numbers. A table pairs each shortcut with a
 * function that reads its property back; the later tests cover combined axes, snapping, the
 * slider's setter and null targets.
 */
#include "platform/tween/TweenShortcuts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace {

class TweenShortcutsTest : public TweenFixture {
protected:
    // The table test calls this again for each row, so it has to build every object anew and
    // reassign every pointer.
    void SetUp() override {
        TweenFixture::SetUp();
        canvas = GameObject::Create("canvas");
        canvas->Rect().sizeDelta = {400, 800};
        canvas->Rect().anchoredPosition = {200, 400}; // pivot at the middle: lower-left at the origin
        canvas->Rect().localScale = {2, 2, 1};        // one UI unit is two pixels
        item = GameObject::Create("item", canvas);
        // Anchored at the canvas' lower-left corner, so the three kinds of position all differ.
        item->Rect().anchorMin = item->Rect().anchorMax = {0, 0};
        item->Rect().anchoredPosition = {10, 20};
        image = item->AddComponent<Image>();
        text = item->AddComponent<Text>();
        group = item->AddComponent<CanvasGroup>();
        slider = GameObject::Create("slider", canvas)->AddComponent<Slider>();
    }

    GameObject* canvas = nullptr;
    GameObject* item = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    CanvasGroup* group = nullptr;
    Slider* slider = nullptr;
};

using Values = std::vector<float>;
// Flattens vectors to plain floats, so one table can hold properties of one, two or three
// components.
Values Of(Vector2 v) { return {v.x, v.y}; }
Values Of(Vector3 v) { return {v.x, v.y, v.z}; }

} // namespace

TEST_F(TweenShortcutsTest, EachShortcutMovesItsPropertyFromWhereItIsToTheEnd) {
    // start and read are functions because SetUp replaces the fixture's pointers after the table
    // is built; they look the pointers up when called.
    struct Case {
        const char* name;
        std::function<Tween()> start;
        std::function<Values()> read;
        Values end;
    };
    // item: anchored (10, 20); local (10 - 200, 20 - 400); world (200, 400) + 2 x local = (-180, -360).
    const Case cases[] = {
        {"DOMove",
         [&] {
             // World rows start at (-180, -360). The single-axis rows that follow list that start
             // value for the other axis, for example (300, -360) for DOMoveX, so disturbing it
             // fails the row.
             return DOMove(item, {300, 500, 0}, 0.5f);
         },
         [&] { return Of(item->Rect().Position()); },
         {300, 500, 0}},
        {"DOMoveX",
         [&] { return DOMoveX(item, 300, 0.5f); },
         [&] { return Of(item->Rect().Position()); },
         {300, -360, 0}},
        {"DOMoveY",
         [&] { return DOMoveY(item, 500, 0.5f); },
         [&] { return Of(item->Rect().Position()); },
         {-180, 500, 0}},
        {"DOLocalMove",
         [&] {
             return DOLocalMove(item, {30, 40, 0}, 0.5f);
         },
         [&] { return Of(item->Rect().LocalPosition()); },
         {30, 40, 0}},
        {"DOLocalMoveX",
         [&] { return DOLocalMoveX(item, 30, 0.5f); },
         [&] { return Of(item->Rect().LocalPosition()); },
         {30, -380, 0}},
        {"DOLocalMoveY",
         [&] { return DOLocalMoveY(item, 40, 0.5f); },
         [&] { return Of(item->Rect().LocalPosition()); },
         {-190, 40, 0}},
        {"DOAnchorPos",
         [&] {
             // Starts from (10, 20), the offset from the anchor, with no canvas offset or scale
             // involved.
             return DOAnchorPos(item, {30, 40}, 0.5f);
         },
         [&] { return Of(item->Rect().anchoredPosition); },
         {30, 40}},
        {"DOAnchorPosX",
         [&] { return DOAnchorPosX(item, 30, 0.5f); },
         [&] { return Of(item->Rect().anchoredPosition); },
         {30, 20}},
        {"DOAnchorPosY",
         [&] { return DOAnchorPosY(item, 40, 0.5f); },
         [&] { return Of(item->Rect().anchoredPosition); },
         {10, 40}},
        {"DOScale uniform",
         [&] { return DOScale(item, 1.5f, 0.5f); },
         [&] { return Of(item->Rect().localScale); },
         {1.5f, 1.5f, 1.5f}},
        {"DOScale",
         [&] {
             // Gives each axis its own end, while the uniform form above writes one number to all
             // three, z included.
             return DOScale(item, {2, 3, 1}, 0.5f);
         },
         [&] { return Of(item->Rect().localScale); },
         {2, 3, 1}},
        {"DOFade image", [&] { return DOFade(image, 0.25f, 0.5f); }, [&] { return Values{image->color.a}; }, {0.25f}},
        {"DOFade text", [&] { return DOFade(text, 0.25f, 0.5f); }, [&] { return Values{text->color.a}; }, {0.25f}},
        {"DOFade group", [&] { return DOFade(group, 0.25f, 0.5f); }, [&] { return Values{group->alpha}; }, {0.25f}},
        {"DOFillAmount",
         [&] { return DOFillAmount(image, 0.25f, 0.5f); },
         [&] { return Values{image->FillAmount()}; },
         {0.25f}},
        {"DOValue", [&] { return DOValue(slider, 0.75f, 0.5f); }, [&] { return Values{slider->Value()}; }, {0.75f}},
    };
    for (const Case& c : cases) {
        // Rows change the same item, so each needs a fresh layout or it would start where the
        // previous one ended.
        SetUp();
        const Values before = c.read();
        ASSERT_EQ(before.size(), c.end.size()) << c.name;
        Tween tween = c.start();
        // Compared exactly: creating a tween must not write to the property at all.
        EXPECT_EQ(c.read(), before) << c.name << ": nothing moves before the first update";
        Step(1);
        const Values moving = c.read();
        for (std::size_t i = 0; i < before.size(); ++i) {
            // For an axis the shortcut leaves alone, lo and hi are equal, so the range check
            // demands that it has not changed. The others must stay between start and end and, as
            // checked below, have left the start.
            const float lo = std::min(before[i], c.end[i]), hi = std::max(before[i], c.end[i]);
            EXPECT_TRUE(moving[i] >= lo && moving[i] <= hi) << c.name << " [" << i << "] = " << moving[i];
            if (before[i] != c.end[i]) {
                EXPECT_NE(moving[i], before[i]) << c.name << " [" << i << "]";
            }
        }
        // With the step above this makes 15, enough to finish a half-second tween.
        Step(14);
        EXPECT_FALSE(tween.IsActive()) << c.name;
        const Values after = c.read();
        // A small tolerance is allowed, as world and local positions are computed through the
        // parent's transform.
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_NEAR(after[i], c.end[i], 1e-3f) << c.name << " [" << i << "]";
        TearDown();
    }
}

// The y move ends first while x runs on. If the x tween wrote a whole position with the y it began
// with, it would pull y back.
TEST_F(TweenShortcutsTest, SingleAxisMovesOnOneObjectCombine) {
    DOMoveX(item, 300, 0.5f);
    DOMoveY(item, 500, 0.25f);
    Step(15);
    EXPECT_EQ(Vector2(item->Rect().Position()), (Vector2{300, 500}));
}

// The board drops a disc with snapped positions: every frame shows whole pixels.
TEST_F(TweenShortcutsTest, SnappedMoveShowsWholeUnitsEveryFrame) {
    GameObject* disc = GameObject::Create("disc");
    disc->Rect().anchoredPosition = {100.5f, 700.25f};
    // Neither end is whole: y goes from 700.25 to 113.3, so the start must be rounded as well and
    // the last value is 113. x keeps its half unit, as snapping applies only to the axis being
    // moved.
    DOMoveY(disc, 113.3f, 0.5f).SetSnapping(true);
    for (int frame = 0; frame < 15; ++frame) {
        Step(1);
        const float y = disc->Rect().Position().y;
        EXPECT_EQ(y, std::nearbyint(y)) << "frame " << frame;
        EXPECT_EQ(disc->Rect().Position().x, 100.5f) << "the other axis is left alone";
    }
    EXPECT_EQ(disc->Rect().Position().y, 113);
}

TEST_F(TweenShortcutsTest, SliderTweenGoesThroughTheSlidersSetter) {
    int changes = 0;
    // Starts outside the slider's range, so the 1 expected later can only have come from the
    // listener.
    float last = -1;
    slider->onValueChanged.AddListener([&](float v) {
        ++changes;
        last = v;
    });
    DOValue(slider, 5, 0.5f); // past the 0..1 range
    Step(15);
    // The setter clamps 5 to the top of the range, and the listener is given the clamped value
    // too.
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(last, 1);
    // More than one change shows that the listeners hear the movement along the way and not just
    // its end.
    EXPECT_GT(changes, 1);
}

TEST_F(TweenShortcutsTest, NullTargetGivesAHandleToNothing) {
    bool called = false;
    // Chained calls must also work on an empty handle, so callers need no null check before adding
    // callbacks.
    Tween tween = DOMove(nullptr, {1, 1, 1}, 0.5f).OnComplete([&] { called = true; });
    EXPECT_FALSE(tween.IsActive());
    // The cast picks the image overload; a bare nullptr would fit the text and group ones as well.
    EXPECT_FALSE(DOFade(static_cast<Image*>(nullptr), 0, 1).IsActive());
    // Longer than the half second asked for, so a tween that was running after all would have
    // called back by now.
    Step(20);
    EXPECT_FALSE(called);
}
