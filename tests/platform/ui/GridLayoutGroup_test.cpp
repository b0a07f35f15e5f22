#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/LayoutSystem.h"
#include "platform/ui/UIFixture.h"

using namespace Platform;

namespace {

class GridLayoutGroupTest : public UIFixture {
protected:
    // A board-like grid: 7 columns of 60 x 60 cells, 4 apart, padding 10, in a 500 x 420 panel.
    void SetUp() override {
        UIFixture::SetUp();
        panel = Box("Board", 20, 100, 500, 420);
        grid = panel->AddComponent<GridLayoutGroup>();
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 7;
        grid->cellSize = {60, 60};
        grid->spacing = {4, 4};
        grid->padding = {10, 10, 10, 10};
    }
    void AddCells(int count) {
        for (int i = 0; i < count; ++i) cells.push_back(Box("Cell" + std::to_string(i), panel, 0, 0, 10, 10));
    }
    // The centre of cell (column, row) counted from the panel's upper-left, after `leftOffset` / `topOffset`.
    Vector2 ExpectedCenter(int column, int row, float leftOffset = 10, float topOffset = 10) const {
        const Platform::Rect r = panel->Rect().WorldRect();
        return {r.x + leftOffset + 64.0f * static_cast<float>(column) + 30,
                r.yMax() - topOffset - 64.0f * static_cast<float>(row) - 30};
    }

    GameObject* panel = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<GameObject*> cells;
};

TEST_F(GridLayoutGroupTest, SevenColumnsFromTheUpperLeftInSiblingOrder) {
    AddCells(42);
    LayoutSystem::ForceRebuild(*panel);
    for (int k = 0; k < 42; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(CenterOf(*cells[static_cast<std::size_t>(k)]), ExpectedCenter(k % 7, k / 7));
        EXPECT_EQ(cells[static_cast<std::size_t>(k)]->Rect().Size(), (Vector2{60, 60}));
    }
}

// Fault: a constraint count near the int range overflowed the row and column sums.
TEST_F(GridLayoutGroupTest, ConstraintCountsOfAnySizeDoNotOverflow) {
    AddCells(5);
    const struct {
        GridLayoutGroup::Constraint constraint;
        int count;
        int column4, row4; // where the fifth cell goes
    } cases[] = {
        {GridLayoutGroup::Constraint::FixedColumnCount, std::numeric_limits<int>::max(), 4, 0},
        {GridLayoutGroup::Constraint::FixedRowCount, std::numeric_limits<int>::max(), 0, 4},
        {GridLayoutGroup::Constraint::FixedColumnCount, std::numeric_limits<int>::min(), 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        LayoutSystem::ForceRebuild(*panel);
        EXPECT_EQ(CenterOf(*cells[4]), ExpectedCenter(c.column4, c.row4));
    }
    // A flexible grid whose cells have no width puts every child on one line.
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    grid->cellSize = {0, 60};
    grid->spacing = {0, 4};
    LayoutSystem::ForceRebuild(*panel);
    EXPECT_EQ(CenterOf(*cells[4]).y, CenterOf(*cells[0]).y);
}

TEST_F(GridLayoutGroupTest, InactiveChildrenAreSkipped) {
    AddCells(9);
    cells[1]->SetActive(false);
    LayoutSystem::ForceRebuild(*panel);
    EXPECT_EQ(CenterOf(*cells[2]), ExpectedCenter(1, 0));
    EXPECT_EQ(CenterOf(*cells[8]), ExpectedCenter(0, 1));
}

TEST_F(GridLayoutGroupTest, AlignmentPlacesTheUsedBlock) {
    // Three cells take 3 * 60 + 2 * 4 = 188 of the 480 inner width; one row of 60 of the 400 inner height.
    AddCells(3);
    grid->childAlignment = TextAnchor::MiddleCenter;
    LayoutSystem::ForceRebuild(*panel);
    EXPECT_EQ(CenterOf(*cells[0]), ExpectedCenter(0, 0, 10 + (480 - 188) / 2.0f, 10 + (400 - 60) / 2.0f));
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    LayoutSystem::ForceRebuild(*panel);
    EXPECT_EQ(CenterOf(*cells[0]), ExpectedCenter(2, 0, 10 + (480 - 188) / 2.0f, 10 + (400 - 60) / 2.0f));
}

TEST_F(GridLayoutGroupTest, APartLastRowFromALowerCornerInTheMiddle) {
    // Ten cells in seven columns: a block of 7 * 60 + 6 * 4 = 444 by 2 * 60 + 4 = 124, centred in the
    // 480 x 400 inside. From a lower corner the first row is the bottom one and the three left
    // over go above it, starting at that corner's side.
    AddCells(10);
    grid->childAlignment = TextAnchor::MiddleCenter;
    const float left = 10 + (480 - 444) / 2.0f, top = 10 + (400 - 124) / 2.0f;
    struct Case {
        GridLayoutGroup::Corner corner;
        int cell, column, row; // row 0 is the upper one
    };
    const Case cases[] = {
        {GridLayoutGroup::Corner::LowerLeft, 0, 0, 1},  {GridLayoutGroup::Corner::LowerLeft, 6, 6, 1},
        {GridLayoutGroup::Corner::LowerLeft, 7, 0, 0},  {GridLayoutGroup::Corner::LowerLeft, 9, 2, 0},
        {GridLayoutGroup::Corner::LowerRight, 0, 6, 1}, {GridLayoutGroup::Corner::LowerRight, 7, 6, 0},
        {GridLayoutGroup::Corner::LowerRight, 9, 4, 0},
    };
    for (const Case& c : cases) {
        grid->startCorner = c.corner;
        LayoutSystem::ForceRebuild(*panel);
        EXPECT_EQ(CenterOf(*cells[static_cast<std::size_t>(c.cell)]), ExpectedCenter(c.column, c.row, left, top))
            << "corner " << static_cast<int>(c.corner) << ", cell " << c.cell;
    }
}

TEST_F(GridLayoutGroupTest, AppliedEveryFrameOnceInstalledAndOnRequestWhileHidden) {
    AddCells(8);
    LayoutSystem::Install();
    Step();
    EXPECT_EQ(CenterOf(*cells[7]), ExpectedCenter(0, 1));
    cells[0]->SetAsLastSibling();
    Step();
    EXPECT_EQ(CenterOf(*cells[0]), ExpectedCenter(0, 1));
    LayoutSystem::Uninstall();

    // A board built under an inactive screen can still be measured on request.
    canvas->SetActive(false);
    cells[0]->SetAsFirstSibling();
    LayoutSystem::ForceRebuild(*panel);
    EXPECT_EQ(CenterOf(*cells[7]), ExpectedCenter(0, 1));
}

} // namespace
