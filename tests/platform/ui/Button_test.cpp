/*
 * Taps a 200 by 80 button through the event system and counts the clicks its listeners hear, then
 * compares the tint of its image with colours worked out by hand. The base fixture supplies the
 * canvas and the event system. SetUp adds a listener that raises clicks, so tests can tell a
 * blocked tap from one that got through.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIFixture.h"

using namespace Platform;

namespace {

class ButtonTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        object = Box("Button", 100, 100, 200, 80);
        button = object->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    void Tap() { Events().Tap(CenterOf(*object)); }

    GameObject* object = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TapCallsListenersInOrderUntilRemoved) {
    std::vector<int> order;
    button->onClick.AddListener([&] { order.push_back(1); });
    button->onClick.AddListener([&] { order.push_back(2); });
    Tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // Also drops the counting listener from SetUp, which is why clicks stays at 1 after the second
    // tap.
    button->onClick.RemoveAllListeners();
    Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickUnlessActiveAndInteractable) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the button and canvas
        // passed in.
        void (*apply)(Button& button, GameObject& canvas);
    };
    for (const Case& c : {
             Case{"not interactable", [](Button&b, GameObject&) { b.SetInteractable(false); }},
             Case{"group not interactable",
                  [](Button&, GameObject&canvas) { canvas.AddComponent<CanvasGroup>()->interactable = false; }},
             Case{"component disabled", [](Button&b, GameObject&) { b.SetEnabled(false); }},
             Case{"object inactive", [](Button&b, GameObject&) { b.gameObject().SetActive(false); }},
         }) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        c.apply(*button, *canvas);
        Tap();
        button->Press();
        EXPECT_EQ(clicks, 0);
        // Undo for the next case.
        button->SetInteractable(true);
        button->SetEnabled(true);
        object->SetActive(true);
        if (auto* group = canvas->GetComponent<CanvasGroup>()) canvas->RemoveComponent(group);
        // Shows that the undo worked, so a later case cannot pass merely because an earlier one
        // still blocks clicks.
        Tap();
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(ButtonTest, TurnedNonInteractableDuringThePressGetsNoClick) {
    Events().InjectPointerDown(CenterOf(*object));
    button->SetInteractable(false);
    Events().InjectPointerUp(CenterOf(*object));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ColorTintMultipliesTheGraphicsOwnColour) {
    auto* image = object->GetComponent<Image>();
    image->color = {1, 0.5f, 0, 1};
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.disabledColor = {1, 1, 1, 0.5f};

    Events().InjectPointerDown(CenterOf(*object));
    // Channel by channel: 1 * 0.5, 0.5 * 0.5 and 0 * 0.5. The release must bring back the untinted
    // colour exactly.
    EXPECT_EQ(image->color, (Color{0.5f, 0.25f, 0, 1}));
    Events().InjectPointerUp(CenterOf(*object));
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0, 1}));

    // A colour set from outside becomes the base of the next tint.
    image->color = {0, 0, 1, 1};
    button->SetInteractable(false);
    EXPECT_EQ(image->color, (Color{0, 0, 1, 0.5f}));

    // A group switching interactable off is noticed on the next frame.
    button->SetInteractable(true);
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    // Writing the group's field does not call the button, so the tint changes once a frame has
    // run.
    Step();
    EXPECT_EQ(image->color, (Color{0, 0, 1, 0.5f}));
}

} // namespace
