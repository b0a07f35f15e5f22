/*
 * Checks where row and column layout groups put three 50 x 40 children inside a 300 x 400 panel.
 * The fixture builds the boxes but adds no group; each test adds its own, sets its fields and
 * calls LayoutSystem::ForceRebuild before it reads world rectangles. World y grows upwards, so the
 * panel spans y 100 to 500 and a column starts at 500.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace Platform;

namespace {

class RowColumnTest : public UIFixture {
protected:
    // A 300 x 400 panel at (100, 100) with three 50 x 40 children.
    void SetUp() override {
        UIFixture::SetUp();
        panel = Box("Panel", 100, 100, 300, 400);
        for (int i = 0; i < 3; ++i) items.push_back(Box("Item" + std::to_string(i), panel, 0, 0, 50, 40));
    }
    Platform::Rect RectOf(int i) const { return items[static_cast<std::size_t>(i)]->Rect().WorldRect(); }

    GameObject* panel = nullptr;
    std::vector<GameObject*> items;
};

TEST_F(RowColumnTest, ColumnStacksFromTheTopAndCanFillTheWidth) {
    auto* column = panel->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    // The two fives leave 300 - 10 = 290 of inner width, and 20 is the inset from the top edge.
    column->padding = {5, 5, 20, 0};
    column->childForceExpandHeight = false;
    column->childControlWidth = true; // with force-expand width: children fill the inner width
    LayoutSystem::ForceRebuild(*panel);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(RectOf(i).x, 105);
        EXPECT_FLOAT_EQ(RectOf(i).width, 290);
        EXPECT_FLOAT_EQ(RectOf(i).height, 40);
        // Each step down is 40 of height plus 10 of spacing, so the top edges are 480, 430 and
        // 380.
        EXPECT_FLOAT_EQ(RectOf(i).yMax(), 500 - 20 - 50.0f * static_cast<float>(i));
    }
}

TEST_F(RowColumnTest, RowSharesTheWidthOrCentresItsBlock) {
    auto* row = panel->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 15;
    row->childControlWidth = true; // force-expand by default: (300 - 2 * 15) / 3 = 90 each
    LayoutSystem::ForceRebuild(*panel);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(RectOf(i).x, 100 + 105.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(RectOf(i).width, 90);
    }

    // Neither control nor expansion: the children keep their own size (back to 50 wide), centred.
    row->childControlWidth = false;
    row->childForceExpandWidth = false;
    row->childAlignment = TextAnchor::MiddleCenter;
    // The first rebuild left the items 90 wide. Without this reset the block would take 3 * 90 +
    // 30 = 300 and start at x 100.
    for (GameObject* item : items) item->Rect().sizeDelta = {50, 40};
    LayoutSystem::ForceRebuild(*panel);
    // Block 3 * 50 + 2 * 15 = 180 of 300: starts 60 in; vertically centred in 400.
    EXPECT_FLOAT_EQ(RectOf(0).x, 160);
    EXPECT_FLOAT_EQ(RectOf(2).xMax(), 340);
    EXPECT_FLOAT_EQ(RectOf(1).y, 100 + 180);
}

} // namespace
