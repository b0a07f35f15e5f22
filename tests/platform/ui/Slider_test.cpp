/*
 * Drives a slider through its setters and through injected pointer events, and checks the value,
 * the change notices and the anchors of the fill and the handle. SetUp builds the objects and
 * collects the announced values in changes, so a test can compare the whole sequence of notices in
 * order.
 */
#include "platform/ui/Slider.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/ui/UIFixture.h"

using namespace Platform;

namespace {

class SliderTest : public UIFixture {
protected:
    // A 400 x 40 track at (70, 100) with a fill and a handle area in it.
    void SetUp() override {
        UIFixture::SetUp();
        object = Box("Slider", 70, 100, 400, 40);
        slider = object->AddComponent<Slider>();
        fill = GameObject::Create("Fill", object);
        fill->Rect().Stretch();
        GameObject* area = GameObject::Create("Handle Slide Area", object);
        area->Rect().Stretch();
        handle = Box("Handle", area, 0, 0, 20, 0);
        // The slider places both by writing their anchors, so each needs a parent that covers the
        // track: the slider itself for the fill, the stretched area for the handle.
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    // Fraction 0 is the left edge and 1 the right one, at mid height: 0.32 gives x = 70 + 400 *
    // 0.32 = 198. A fraction above 1 lands past the track.
    Vector2 TrackPoint(float fraction) const {
        const Platform::Rect r = object->Rect().WorldRect();
        return {r.x + r.width * fraction, r.y + r.height / 2};
    }

    GameObject* object = nullptr;
    GameObject* fill = nullptr;
    GameObject* handle = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValueIsClampedToTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float input, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Halves go to the even neighbour, 2.5 to 2 but 3.5 to 4. NaN ends at the minimum, and with
    // the ends reversed (5 to -5) an input of 9 gives 5.
    for (const Case& c : {Case{0, 1, false, 0.25f, 0.25f}, Case{0, 1, false, -3, 0}, Case{0, 1, false, 7, 1},
                          Case{0, 10, true, 2.5f, 2}, Case{0, 10, true, 3.5f, 4}, Case{0, 10, true, 12.7f, 10},
                          Case{-5, 5, false, nan, -5}, Case{5, -5, false, 9, 5}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " whole=" << c.whole << " input=" << c.input);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.input);
        EXPECT_EQ(slider->Value(), c.expected);
        // Turned off again so that the next row sets its range without rounding left over from
        // this one.
        slider->SetWholeNumbers(false);
    }
}

TEST_F(SliderTest, NarrowingTheRangeReclampsAndNotifies) {
    slider->SetMaxValue(100);
    slider->SetValue(80);
    slider->SetValue(80); // unchanged: no second notice
    slider->SetMaxValue(50);
    EXPECT_EQ(slider->Value(), 50);
    // Raising the maximum to 100 gave no notice since the value did not move; lowering it to 50
    // cut 80 down and gave one.
    EXPECT_EQ(changes, (std::vector<float>{80, 50}));
    slider->SetValueWithoutNotify(10);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetMaxValue(4);
    slider->SetValue(3);
    EXPECT_EQ(fill->Rect().anchorMin, (Vector2{0, 0}));
    // 3 in the range 0 to 4 is 0.75 of the track. The fill spans from 0 to there, while the handle
    // has both x anchors on that point.
    EXPECT_EQ(fill->Rect().anchorMax, (Vector2{0.75f, 1}));
    EXPECT_EQ(handle->Rect().anchorMin, (Vector2{0.75f, 0}));
    EXPECT_EQ(handle->Rect().anchorMax, (Vector2{0.75f, 1}));
    EXPECT_FLOAT_EQ(fill->Rect().WorldRect().width, 300);

    slider->SetDirection(SliderDirection::RightToLeft);
    // The fill now grows from the right, so its left anchor is 1 - 0.75 = 0.25.
    EXPECT_EQ(fill->Rect().anchorMin, (Vector2{0.25f, 0}));
    EXPECT_EQ(fill->Rect().anchorMax, (Vector2{1, 1}));
}

TEST_F(SliderTest, PressAndDragSetTheValueUnderThePointer) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    Events().InjectPointerDown(TrackPoint(0.32f));
    // 0.32 of 10 is 3.2, rounded to 3; the moves below give 8.1, rounded to 8, and 15, clamped to
    // 10.
    EXPECT_EQ(slider->Value(), 3);
    Events().InjectPointerMove(TrackPoint(0.81f));
    EXPECT_EQ(slider->Value(), 8);
    Events().InjectPointerMove(TrackPoint(1.5f)); // past the end of the track
    EXPECT_EQ(slider->Value(), 10);
    Events().InjectPointerUp(TrackPoint(1.5f));
    EXPECT_EQ(changes, (std::vector<float>{3, 8, 10}));

    // The tap at the middle would set 5 if the slider still took input.
    slider->SetInteractable(false);
    Events().Tap(TrackPoint(0.5f));
    EXPECT_EQ(slider->Value(), 10);
}

} // namespace
