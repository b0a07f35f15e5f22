/*
 * Drives Toggle with injected taps and checks three things together: the on state, whether the
 * checkmark image is enabled, and the values passed to onValueChanged. MakeToggle builds the box
 * and its checkmark and ties the listener to a log, so the order of notifications can be compared
 * as a list of booleans.
 */
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIFixture.h"

using namespace Platform;

namespace {

class ToggleTest : public UIFixture {
protected:
    Toggle* MakeToggle(const std::string& name, float y, std::vector<bool>& log) {
        GameObject* object = Box(name, 100, y, 60, 60);
        GameObject* check = Box("Checkmark", object, 10, 10, 40, 40);
        auto* toggle = object->AddComponent<Toggle>();
        toggle->graphic = check->GetComponent<Image>();
        // The checkmark spans 10 to 50 of the 60-unit box and so covers its centre, (30, 30),
        // where Tap lands. Taking it out of raycasts leaves the box's own image to be hit.
        check->GetComponent<Image>()->raycastTarget = false;
        toggle->onValueChanged.AddListener([&log](bool on) { log.push_back(on); });
        return toggle;
    }
    void Tap(Toggle& t) { Events().Tap(CenterOf(t.gameObject())); }
    static bool CheckShown(const Toggle& t) { return t.graphic->Enabled(); }

    std::vector<bool> aLog, bLog;
};

TEST_F(ToggleTest, TapFlipsAndShowsTheCheckmark) {
    Toggle* toggle = MakeToggle("Sound", 100, aLog);
    Step();
    EXPECT_FALSE(CheckShown(*toggle));
    Tap(*toggle);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(CheckShown(*toggle));
    Tap(*toggle);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(CheckShown(*toggle));
    EXPECT_EQ(aLog, (std::vector<bool>{true, false}));

    // The checkmark must follow a silent change too, while the log stays at two entries.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(CheckShown(*toggle));
    EXPECT_EQ(aLog.size(), 2u);
    toggle->SetInteractable(false);
    Tap(*toggle);
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 100, aLog);
    Toggle* b = MakeToggle("B", 300, bLog);
    a->SetGroup(group);
    b->SetGroup(group);

    // Turning b on switches a off with a notification, hence the false that ends aLog.
    Tap(*a);
    Tap(*b);
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(CheckShown(*a));
    EXPECT_EQ(aLog, (std::vector<bool>{true, false}));
    EXPECT_EQ(bLog, (std::vector<bool>{true}));

    Tap(*b); // the one that is on cannot be tapped off
    EXPECT_TRUE(b->IsOn());
    EXPECT_EQ(bLog.size(), 1u);

    group->allowSwitchOff = true;
    Tap(*b);
    EXPECT_FALSE(b->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

} // namespace
