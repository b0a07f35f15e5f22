/*
 * Checks rectangle layout: anchors, pivot and size give a position in the parent, and scales carry
 * it to the world and back.
 */
#include "platform/core/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace Platform;

class RectTransformTest : public EngineFixture {};

TEST_F(RectTransformTest, ChildRectFollowsAnchorsPivotAndSizeDelta) {
    GameObject* root = GameObject::Create("canvas");
    root->Rect().pivot = {0, 0};
    root->Rect().sizeDelta = {1080, 1920};
    root->Rect().anchoredPosition = {0, 0};

    GameObject* fill = GameObject::Create("fill", root);
    fill->Rect().Stretch();
    EXPECT_EQ(fill->Rect().Size(), (Vector2{1080, 1920}));
    // Position is where the pivot lies, here the centre.
    EXPECT_EQ(Vector2(fill->Rect().Position()), (Vector2{540, 960}));

    GameObject* box = GameObject::Create("box", fill);
    box->Rect().anchorMin = box->Rect().anchorMax = {1, 0}; // bottom-right corner
    box->Rect().pivot = {1, 0};
    box->Rect().sizeDelta = {200, 100};
    box->Rect().anchoredPosition = {-10, 20};
    // The anchor is at (1080, 0), so the pivot lands on (1070, 20). The pivot is the box's
    // bottom-right corner, which puts the left edge at 1070 - 200 = 870.
    Rect world = box->Rect().WorldRect();
    EXPECT_FLOAT_EQ(world.x, 870);
    EXPECT_FLOAT_EQ(world.y, 20);
    EXPECT_FLOAT_EQ(world.width, 200);
    EXPECT_EQ(box->Rect().OffsetMin(), (Vector2{-210, 20}));
    EXPECT_EQ(box->Rect().OffsetMax(), (Vector2{-10, 120}));
}

TEST_F(RectTransformTest, ScaledParentMapsLocalUnitsToPixelsBothWays) {
    GameObject* root = GameObject::Create("canvas");
    root->Rect().pivot = {0, 0};
    root->Rect().sizeDelta = {1080, 1920};
    root->Rect().localScale = {0.5f, 0.5f, 1};
    GameObject* child = GameObject::Create("c", root);
    child->Rect().anchorMin = child->Rect().anchorMax = {0.5f, 0.5f};
    child->Rect().anchoredPosition = {100, -200};
    // Centre (540, 960) plus (100, -200) is (640, 760), halved by the parent's scale.
    EXPECT_EQ(Vector2(child->Rect().Position()), (Vector2{320, 380}));
    child->Rect().SetPosition(Vector3{270, 480});
    EXPECT_EQ(child->Rect().anchoredPosition, (Vector2{0, 0}));
    // The width was not set, so this is the default of 100 at half scale.
    EXPECT_EQ(child->Rect().WorldRect().width, 50);
}
