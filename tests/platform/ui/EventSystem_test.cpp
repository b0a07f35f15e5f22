/*
 * Feeds pointer, text and key input to the event system and counts what reaches recorder
 * components on overlapping boxes. Calls such as Tap act at once, while events pushed to
 * InputQueue wait for a frame with the system installed. A press goes to the topmost element that
 * takes touches, then up to the nearest object with a handler; that object gets the release, and a
 * click if the release lands on it too. Counters add up within a test unless it resets them, so
 * later expectations include earlier taps.
 */
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFixture.h"

using namespace Platform;

namespace {

class DragRecorder : public Component, public IDragHandler {
public:
    int begins = 0, drags = 0, ends = 0;
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    void OnDrag(const PointerEventData&) override { ++drags; }
    void OnEndDrag(const PointerEventData&) override { ++ends; }
};

class TextRecorder : public Component, public ISelectHandler, public ITextInputHandler {
public:
    std::string typed;
    int selects = 0, deselects = 0;
    void OnSelect() override { ++selects; }
    void OnDeselect() override { ++deselects; }
    void OnTextInput(const std::string& text) override { typed += text; }
    void OnKeyDown(KeyEvent::Key key) override {
        // pop_back on an empty string is undefined, hence the check. It removes one byte, which is
        // one character for the ASCII text used here.
        if (key == KeyEvent::Backspace && !typed.empty()) typed.pop_back();
    }
};

class EventSystemTest : public UIFixture {
protected:
    // Two overlapping boxes: `back` first, `front` (the later sibling) over it.
    void SetUp() override {
        UIFixture::SetUp();
        back = Box("Back", 100, 100, 200, 200);
        front = Box("Front", 150, 150, 200, 200);
        backRecorder = back->AddComponent<PointerRecorder>();
        frontRecorder = front->AddComponent<PointerRecorder>();
    }
    // Back spans 100 to 300 and front 150 to 350 on both axes, so (200, 200) is in both, (120,
    // 120) in back alone and (10, 10) in neither.
    static constexpr Vector2 kOverlap{200, 200};
    static constexpr Vector2 kBackOnly{120, 120};
    static constexpr Vector2 kOutside{10, 10};

    GameObject* back = nullptr;
    GameObject* front = nullptr;
    PointerRecorder* backRecorder = nullptr;
    PointerRecorder* frontRecorder = nullptr;
};

TEST_F(EventSystemTest, LaterSiblingIsOnTopUntilReordered) {
    Events().Tap(kOverlap);
    EXPECT_EQ(frontRecorder->clicks, 1);
    EXPECT_EQ(backRecorder->clicks, 0);

    front->SetAsFirstSibling();
    Events().Tap(kOverlap);
    EXPECT_EQ(backRecorder->clicks, 1);
    EXPECT_EQ(frontRecorder->clicks, 1);
}

TEST_F(EventSystemTest, ChildIsOnTopOfLaterSiblingOfItsParent) {
    // A child of `back` reaching under `front` still loses to `front`, which is drawn later.
    GameObject* child = Box("Child", back, 0, 0, 100, 150); // world (100..200, 100..250)
    auto* childRecorder = child->AddComponent<PointerRecorder>();
    Events().Tap(kOverlap);
    EXPECT_EQ(frontRecorder->clicks, 1);
    // x = 120 is left of front, which starts at 150. The child has a handler of its own, so the
    // tap stops there and back, its parent, gets none.
    Events().Tap({120, 200}); // inside back and its child, outside front
    EXPECT_EQ(childRecorder->clicks, 1);
    EXPECT_EQ(backRecorder->clicks, 0);
}

TEST_F(EventSystemTest, GroupVisibilityDecidesHits) {
    struct Case {
        const char* name;
        float alpha;
        bool blocksRaycasts;
        bool frontGetsTap;
    };
    // Both blocking values are tried with alpha 1 and 0, which shows that blocksRaycasts alone
    // decides: a fully transparent group still takes the tap.
    for (const Case& c : {Case{"shown", 1, true, true}, Case{"transparent but blocking", 0, true, true},
                          Case{"not blocking", 1, false, false}, Case{"hidden element", 0, false, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* wrapper = GameObject::Create("Group", canvas);
        wrapper->Rect().Stretch();
        auto* group = wrapper->AddComponent<CanvasGroup>();
        group->alpha = c.alpha;
        group->blocksRaycasts = c.blocksRaycasts;
        front->SetParent(wrapper);
        frontRecorder->clicks = backRecorder->clicks = 0;

        Events().Tap(kOverlap);
        EXPECT_EQ(frontRecorder->clicks, c.frontGetsTap ? 1 : 0);
        EXPECT_EQ(backRecorder->clicks, c.frontGetsTap ? 0 : 1);

        // Taken out first, because destroying the wrapper also destroys its children, and the next
        // case needs front again.
        front->SetParent(canvas);
        GameObject::DestroyImmediate(wrapper);
    }
}

TEST_F(EventSystemTest, ElementsThatTakeNoTouchesLetThemThrough) {
    struct Case {
        const char* name;
        void (*apply)(GameObject&);
    };
    for (const Case& c : {
             Case{"raycastTarget off", [](GameObject& o) { o.GetComponent<Image>()->raycastTarget = false; }},
             Case{"graphic disabled", [](GameObject& o) { o.GetComponent<Image>()->SetEnabled(false); }},
             Case{"object inactive", [](GameObject& o) { o.SetActive(false); }},
         }) {
        SCOPED_TRACE(c.name);
        // Covers 100 to 400 and is drawn last, so it would take the tap at (200, 200) if the case
        // did not switch it off.
        GameObject* cover = Box("Cover", 100, 100, 300, 300);
        cover->AddComponent<PointerRecorder>();
        c.apply(*cover);
        frontRecorder->clicks = 0;
        Events().Tap(kOverlap);
        EXPECT_EQ(frontRecorder->clicks, 1);
        GameObject::DestroyImmediate(cover);
    }
    // A text label on top lets touches through by default.
    GameObject* label = GameObject::Create("Label", front);
    label->Rect().Stretch();
    label->AddComponent<Text>()->text = "Play";
    Events().Tap(kOverlap);
    // One from the last case of the loop, which had set the count back to 0, and one through the
    // label.
    EXPECT_EQ(frontRecorder->clicks, 2);
}

TEST_F(EventSystemTest, PressGoesToNearestAncestorWithAHandler) {
    GameObject* icon = Box("Icon", front, 10, 10, 50, 50); // no handler of its own
    // The icon's centre is at 150 + 10 + 25 = 185 on both axes. The press hits the icon and climbs
    // to front, which becomes the pressed object.
    Events().InjectPointerDown(CenterOf(*icon));
    EXPECT_EQ(Events().PressedObject(), front);
    Events().InjectPointerUp(CenterOf(*icon));
    EXPECT_EQ(frontRecorder->downs, 1);
    EXPECT_EQ(frontRecorder->clicks, 1);
}

TEST_F(EventSystemTest, TapNeedsReleaseOverThePressedElement) {
    // Press on front, release on back: front hears the release, nobody clicks.
    Events().InjectPointerDown(kOverlap);
    Events().InjectPointerUp(kBackOnly);
    EXPECT_EQ(frontRecorder->downs, 1);
    EXPECT_EQ(frontRecorder->ups, 1);
    EXPECT_EQ(frontRecorder->clicks, 0);
    EXPECT_EQ(backRecorder->clicks, 0);

    // Press on back, release over nothing.
    Events().InjectPointerDown(kBackOnly);
    Events().InjectPointerUp(kOutside);
    EXPECT_EQ(backRecorder->clicks, 0);

    // Leaving and coming back before the release still taps.
    Events().InjectPointerDown(kBackOnly);
    Events().InjectPointerMove(kOutside);
    Events().InjectPointerMove(kBackOnly);
    Events().InjectPointerUp(kBackOnly);
    EXPECT_EQ(backRecorder->clicks, 1);
}

TEST_F(EventSystemTest, AShieldedAreaDropsPressesUntilItsTimeIsUp) {
    Events().ShieldArea({100, 100, 100, 100}, 0.3); // over the part of back that front leaves free
    Events().Tap(kBackOnly);
    // The shield covers 100 to 200 on both axes for 0.3 s. A press it drops leaves no pointer
    // down, so the release has nothing to finish.
    EXPECT_EQ(backRecorder->downs, 0);
    EXPECT_EQ(backRecorder->ups, 0);
    EXPECT_EQ(backRecorder->clicks, 0);
    EXPECT_FALSE(Events().IsPointerDown());
    Events().Tap({320, 320}); // outside the shield
    EXPECT_EQ(frontRecorder->clicks, 1);

    Engine::Instance().Advance(0.2);
    Events().Tap(kBackOnly);
    EXPECT_EQ(backRecorder->clicks, 0) << "still shielded";
    // 0.2 + 0.15 = 0.35 s, past the 0.3 s of the shield.
    Engine::Instance().Advance(0.15);
    Events().Tap(kBackOnly);
    EXPECT_EQ(backRecorder->clicks, 1) << "the shield is gone";

    Events().ShieldArea({100, 100, 100, 100}, 0.3);
    Events().Reset();
    Events().Tap(kBackOnly);
    EXPECT_EQ(backRecorder->clicks, 2) << "a reset forgets shields";
}

TEST_F(EventSystemTest, ElementDeactivatedDuringPressGetsNoClick) {
    Events().InjectPointerDown(kOverlap);
    front->SetActive(false);
    // With front gone the release is over back, but back was not pressed and so gets no click
    // either.
    Events().InjectPointerUp(kOverlap);
    EXPECT_EQ(frontRecorder->clicks, 0);
    EXPECT_EQ(backRecorder->clicks, 0);
}

TEST_F(EventSystemTest, DragOnAnotherElementCancelsThePressAfterTheThreshold) {
    // A draggable panel under a pressable child: small jitters still tap the child.
    GameObject* panel = Box("Panel", 0, 400, 540, 300);
    auto* drag = panel->AddComponent<DragRecorder>();
    GameObject* item = Box("Item", panel, 100, 100, 200, 100);
    auto* itemRecorder = item->AddComponent<PointerRecorder>();
    const Vector2 start = CenterOf(*item);

    Events().InjectPointerDown(start);
    Events().InjectPointerMove(start + Vector2{Events().dragThreshold / 2, 0});
    Events().InjectPointerUp(start + Vector2{Events().dragThreshold / 2, 0});
    EXPECT_EQ(itemRecorder->clicks, 1);
    EXPECT_EQ(drag->begins, 0);

    Events().InjectPointerDown(start);
    Events().InjectPointerMove(start + Vector2{Events().dragThreshold + 1, 0});
    // One release from the tap above and one sent as the drag takes over; the real release later
    // adds none.
    EXPECT_EQ(itemRecorder->ups, 2) << "the press ends as the drag starts";
    Events().InjectPointerMove(start + Vector2{Events().dragThreshold + 5, 0});
    Events().InjectPointerUp(start);
    EXPECT_EQ(itemRecorder->clicks, 1);
    EXPECT_EQ(itemRecorder->ups, 2);
    EXPECT_EQ(drag->begins, 1);
    // The move that crosses the threshold begins the drag and also counts as its first step; the
    // second move is the other one.
    EXPECT_EQ(drag->drags, 2);
    EXPECT_EQ(drag->ends, 1);
}

TEST_F(EventSystemTest, SecondPointerIsIgnoredWithMultiTouchOff) {
    // The setting is shared by the whole program, so the old value is put back at the end of the
    // test.
    const bool saved = Input::multiTouchEnabled;
    Input::multiTouchEnabled = false;
    Events().InjectPointerDown(kOverlap, 0);
    Events().InjectPointerDown(kBackOnly, 1);
    Events().InjectPointerUp(kBackOnly, 1);
    Events().InjectPointerUp(kOverlap, 0);
    EXPECT_EQ(backRecorder->downs, 0);
    EXPECT_EQ(frontRecorder->clicks, 1);

    // The same four events with multi-touch on: pointer 1 keeps its own press beside pointer 0, so
    // both boxes click.
    Input::multiTouchEnabled = true;
    Events().InjectPointerDown(kOverlap, 0);
    Events().InjectPointerDown(kBackOnly, 1);
    Events().InjectPointerUp(kBackOnly, 1);
    Events().InjectPointerUp(kOverlap, 0);
    EXPECT_EQ(backRecorder->clicks, 1);
    EXPECT_EQ(frontRecorder->clicks, 2);
    Input::multiTouchEnabled = saved;
}

TEST_F(EventSystemTest, QueuedInputIsDispatchedInTheInputPhase) {
    auto* field = Box("Field", 100, 600, 300, 60)->AddComponent<TextRecorder>();
    // Hooks the system into the frame, so that Step takes the events out of the queue; Uninstall
    // at the end undoes it.
    Events().Install();
    InputQueue::Push(PointerEvent{PointerEvent::Down, kOverlap});
    InputQueue::Push(PointerEvent{PointerEvent::Up, kOverlap});
    EXPECT_EQ(frontRecorder->clicks, 0) << "nothing happens before the frame";
    Step();
    EXPECT_EQ(frontRecorder->clicks, 1);

    // Pressing selects; text and keys go to the selection, taken in the same frame.
    InputQueue::Push(PointerEvent{PointerEvent::Down, CenterOf(field->gameObject())});
    InputQueue::Push(PointerEvent{PointerEvent::Up, CenterOf(field->gameObject())});
    // Queued behind the press, so the field is already selected when the text arrives: "abc" less
    // one backspace leaves "ab".
    InputQueue::Push(TextEvent{"abc"});
    InputQueue::Push(KeyEvent{KeyEvent::Backspace});
    Step();
    EXPECT_EQ(Events().SelectedGameObject(), &field->gameObject());
    EXPECT_EQ(field->typed, "ab");

    // Pressing elsewhere deselects; further typing reaches nobody.
    Events().Tap(kOutside);
    Events().InjectText("z");
    EXPECT_EQ(field->deselects, 1);
    EXPECT_EQ(field->typed, "ab");
    Events().Uninstall();
}

} // namespace
