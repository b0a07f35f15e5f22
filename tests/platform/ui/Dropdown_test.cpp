/*
 * Opens a three-option dropdown by tapping it, then picks, dismisses or sets values from code,
 * checking the value, the caption and the notifications. A recorder on the cover catches a tap
 * that slips past the open list or its blocker. Items exist while the list is open, so a test has
 * to tap the dropdown before it asks for one.
 */
#include "platform/ui/Dropdown.h"

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/UIFixture.h"

using namespace Platform;

namespace {

class DropdownTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        object = Box("Level", 120, 600, 300, 50);
        GameObject* label = GameObject::Create("Label", object);
        label->Rect().Stretch();
        caption = label->AddComponent<Text>();
        dropdown = object->AddComponent<Dropdown>();
        dropdown->captionText = caption;
        dropdown->options = {"Easy", "Medium", "Hard"};
        // Refreshes the caption as well, which the first test relies on, but sends no
        // notification.
        dropdown->SetValueWithoutNotify(1);
        dropdown->onValueChanged.AddListener([this](int v) { picks.push_back(v); });
        // Something drawn after the dropdown, under where its list opens.
        cover = Box("Cover", 0, 0, 540, 590);
        cover->AddComponent<PointerRecorder>();
    }
    // Null while the list is closed; i must be at least 0 and below the number of options.
    GameObject* Item(int i) const {
        GameObject* list = dropdown->ListObject();
        return list ? list->Child(static_cast<std::size_t>(i)) : nullptr;
    }

    GameObject* object = nullptr;
    GameObject* cover = nullptr;
    Text* caption = nullptr;
    Dropdown* dropdown = nullptr;
    std::vector<int> picks;
};

TEST_F(DropdownTest, TapOpensAListOverEverythingAndPickingCloses) {
    EXPECT_EQ(caption->text, "Medium");
    Events().Tap(CenterOf(*object));
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->ListObject()->ChildCount(), 3u);
    // The list hangs under the dropdown, over the later-drawn cover.
    EXPECT_FLOAT_EQ(dropdown->ListObject()->Rect().WorldRect().yMax(), 600);
    EXPECT_FLOAT_EQ(Item(0)->Rect().WorldRect().width, 300);

    Events().Tap(CenterOf(*Item(2)));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->text, "Hard");
    EXPECT_EQ(picks, (std::vector<int>{2}));
    EXPECT_EQ(cover->GetComponent<PointerRecorder>()->downs, 0);
}

TEST_F(DropdownTest, TapBesideTheListClosesWithoutAChange) {
    Events().Tap(CenterOf(*object));
    ASSERT_TRUE(dropdown->IsExpanded());
    // x = 530 is right of the list, which spans 120 to 420, yet inside the cover's 0 to 540 by 0
    // to 590.
    Events().Tap({530, 20});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(cover->GetComponent<PointerRecorder>()->downs, 0) << "the blocker took the tap";
    Step(); // the closed list is freed after the frame
    EXPECT_EQ(canvas->FindChild("Dropdown List"), nullptr);
    Events().Tap({530, 20});
    EXPECT_EQ(cover->GetComponent<PointerRecorder>()->clicks, 1);
}

TEST_F(DropdownTest, ValueStaysAnIndexOfTheOptions) {
    // Out-of-range values go to the nearest index: 7 becomes 2 and -1 becomes 0.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValue(-1);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->text, "Easy");
    dropdown->ClearOptions();
    // With no options left, 0 is a resting value and not a valid index, so the caption is empty.
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->text, "");
    Events().Tap(CenterOf(*object));
    EXPECT_FALSE(dropdown->IsExpanded()) << "nothing to choose from";
}

} // namespace
