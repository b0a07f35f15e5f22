#include "platform/ui/UILineRenderer.h"

#include <gtest/gtest.h>

#include "platform/ui/HeadlessCanvasFixture.h"

using namespace Platform;

namespace {

using UILineRendererTest = HeadlessCanvasFixture;

TEST_F(UILineRendererTest, DrawsBetweenTwoSiblingCellsOfAScaledBoard) {
    Open(400, 400);
    root->AddComponent<CanvasScaler>()->scaleFactor = 2; // 200 x 200 units
    Canvas::FitAll();
    // A board centred on the canvas, its cells and the line all under it.
    GameObject* board = GameObject::Create("Board", root);
    board->Rect().sizeDelta = {140, 120};
    GameObject* from = GameObject::Create("Cell00", board);
    from->Rect().SetLocalPosition({-50, -40});
    GameObject* to = GameObject::Create("Cell33", board);
    to->Rect().SetLocalPosition({10, 20});
    GameObject* lineObject = GameObject::Create("Line", board);
    auto* line = lineObject->AddComponent<UILineRenderer>();
    line->color = {1, 0, 0, 1};
    line->lineThickness = 4; // 8 pixels
    line->points = {from->Rect().LocalPosition(), to->Rect().LocalPosition()};
    EXPECT_FALSE(line->raycastTarget);

    // Cell centres on screen: (200 + 2 * -50, 200 + 2 * -40) = (100, 120) and (220, 240).
    EXPECT_EQ(Draw(100, 120), kRed);
    EXPECT_EQ(At(220, 240), kRed);
    EXPECT_EQ(At(160, 180), kRed);
    EXPECT_EQ(At(161, 179), kRed); // either side of the middle, within half the width
    EXPECT_EQ(At(158, 181), kRed);
    EXPECT_EQ(At(97, 120), kRed); // round cap past the end point
    EXPECT_EQ(At(170, 160), kBlack);
    EXPECT_EQ(At(90, 110), kBlack);
    EXPECT_EQ(At(232, 252), kBlack);
}

} // namespace
