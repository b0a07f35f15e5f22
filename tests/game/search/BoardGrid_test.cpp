#include "game/search/BoardGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/search/ReferenceSearch.h"

namespace {

constexpr CellState U1 = CellState::User1;
constexpr CellState U2 = CellState::User2;

// Drops the discs in order; every drop must be accepted.
BoardGrid Build(const std::vector<std::pair<int, CellState>>& drops) {
    BoardGrid grid;
    for (const auto& [col, state] : drops) EXPECT_TRUE(grid.Drop(col, state).has_value()) << "column " << col;
    return grid;
}

std::vector<GridPos> Cells(std::initializer_list<std::pair<int, int>> rowCol) {
    std::vector<GridPos> cells;
    for (const auto& [row, col] : rowCol) cells.push_back({row, col});
    return cells;
}

struct Finish {
    bool over = false;
    std::vector<GridPos> line;
    std::vector<std::string> log;
};

Finish DropAndCheck(BoardGrid& grid, int col, CellState state) {
    Finish f;
    const std::optional<GridPos> cell = grid.Drop(col, state);
    EXPECT_TRUE(cell.has_value());
    f.over = grid.IsFinishGame(*cell, f.line, [&](std::string_view line) { f.log.emplace_back(line); });
    return f;
}

} // namespace

TEST(BoardGrid, RefusedMovesChangeNothing) {
    BoardGrid grid = Build({{0, U1}, {0, U2}, {0, U1}, {0, U2}, {0, U1}, {0, U2}, {3, U1}});
    const BoardGrid before = grid;
    EXPECT_FALSE(grid.Drop(-1, U1));
    EXPECT_FALSE(grid.Drop(7, U1));
    EXPECT_FALSE(grid.Drop(0, U1)) << "full column";
    EXPECT_FALSE(grid.Drop(2, CellState::None));
    EXPECT_FALSE(grid.Lift(-1));
    EXPECT_FALSE(grid.Lift(7));
    EXPECT_FALSE(grid.Lift(5)) << "empty column";
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 7; ++col) EXPECT_EQ(grid.At(row, col), before.At(row, col));
    }
    EXPECT_EQ(grid.NumMove(), 7);
    EXPECT_EQ(grid.ColumnCount(0), 6);
    EXPECT_TRUE(grid.IsColumnFull(0));
}

TEST(BoardGrid, DropThenLiftRestoresTheCounts) {
    BoardGrid grid = Build({{3, U1}, {3, U2}});
    EXPECT_EQ(grid.Drop(3, U1), (GridPos{2, 3}));
    EXPECT_EQ(grid.Lift(3), (GridPos{2, 3}));
    EXPECT_EQ(grid.NumMove(), 2);
    EXPECT_EQ(grid.ColumnCount(3), 2);
    EXPECT_EQ(grid.At(2, 3), CellState::None);
    EXPECT_EQ(grid.Lift(3), (GridPos{1, 3}));
    EXPECT_EQ(grid.Lift(3), (GridPos{0, 3}));
    EXPECT_EQ(grid.ColumnCount(3), 0);
}

TEST(BoardGridWin, VerticalIsReportedBeforeHorizontal) {
    // The disc at (3, 3) tops a column of four and ends a row of four.
    BoardGrid grid = Build({{3, U1},
                            {3, U1},
                            {3, U1},
                            {0, U2},
                            {0, U2},
                            {0, U2},
                            {0, U1},
                            {1, U2},
                            {1, U2},
                            {1, U2},
                            {1, U1},
                            {2, U2},
                            {2, U2},
                            {2, U2},
                            {2, U1}});
    const Finish f = DropAndCheck(grid, 3, U1);
    EXPECT_TRUE(f.over);
    EXPECT_EQ(f.line, Cells({{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(f.log, std::vector<std::string>{" ================== WIN GetVerticalCell 4"});
}

TEST(BoardGridWin, JoinedRunsAreReturnedWholeLeftToRight) {
    BoardGrid five = Build({{0, U1}, {1, U1}, {3, U1}, {4, U1}});
    const Finish f5 = DropAndCheck(five, 2, U1);
    EXPECT_TRUE(f5.over);
    EXPECT_EQ(f5.line, Cells({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(f5.log, std::vector<std::string>{" ================== WIN GetHorizontalCell 5"});

    BoardGrid seven = Build({{0, U2}, {1, U2}, {3, U2}, {4, U2}, {5, U2}, {6, U2}});
    const Finish f7 = DropAndCheck(seven, 2, U2);
    EXPECT_TRUE(f7.over);
    EXPECT_EQ(f7.line, Cells({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}));
    EXPECT_EQ(f7.log, std::vector<std::string>{" ================== WIN GetHorizontalCell 7"});
}

TEST(BoardGridWin, DiagonalsRunInTheirOwnOrder) {
    // Rising: (0,0) (1,1) (2,2) (3,3); the last disc goes in the middle, at (2,2).
    BoardGrid rising = Build({{0, U1}, {1, U2}, {1, U1}, {2, U2}, {2, U2}, {3, U2}, {3, U2}, {3, U2}, {3, U1}});
    const Finish r = DropAndCheck(rising, 2, U1);
    EXPECT_TRUE(r.over);
    EXPECT_EQ(r.line, Cells({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(r.log, std::vector<std::string>{" ================== WIN GetTopRightCell 4"});

    // Falling: (3,0) (2,1) (1,2) (0,3); the last disc at (2,1).
    BoardGrid falling = Build({{0, U2}, {0, U2}, {0, U2}, {0, U1}, {1, U2}, {1, U2}, {2, U2}, {2, U1}, {3, U1}});
    const Finish l = DropAndCheck(falling, 1, U1);
    EXPECT_TRUE(l.over);
    EXPECT_EQ(l.line, Cells({{3, 0}, {2, 1}, {1, 2}, {0, 3}}));
    EXPECT_EQ(l.log, std::vector<std::string>{" ================== WIN GetTopLeftCell 4"});
}

TEST(BoardGridWin, BrokenOrBlockedRunsDoNotWin) {
    // Three of User1 stopped by User2.
    BoardGrid blocked = Build({{0, U1}, {1, U1}, {3, U2}});
    Finish f = DropAndCheck(blocked, 2, U1);
    EXPECT_FALSE(f.over);
    EXPECT_TRUE(f.log.empty());
    // Without a win the list is the last, short, top-right one.
    EXPECT_EQ(f.line, Cells({{0, 2}}));

    // Runs of one player separated by an empty cell stay apart.
    BoardGrid gap = Build({{0, U2}, {1, U2}, {4, U2}});
    f = DropAndCheck(gap, 2, U2);
    EXPECT_FALSE(f.over);
    EXPECT_FALSE(gap.CheckWin(GridPos{0, 2}));
}

TEST(BoardGridWin, TheFortySecondDiscIsADrawEvenOnALine) {
    // A full board without a line; then a top disc is swapped for the other side's wherever that
    // completes a line, so the 42nd disc both fills the board and wins.
    BoardGrid grid;
    const std::string moves = "135675655751437474563267367431634411222212"; // 42 discs, no line
    CellState side = U1;
    for (const char m : moves) {
        ASSERT_TRUE(grid.Drop(m - '1', side));
        side = OtherSide(side);
    }
    ASSERT_TRUE(grid.IsFull());
    // Find a top cell whose owner would have a line if it belonged to the other side.
    bool checked = false;
    for (int col = 0; col < 7 && !checked; ++col) {
        const CellState owner = grid.At(5, col);
        grid.Lift(col);
        const std::optional<GridPos> cell = grid.Drop(col, OtherSide(owner));
        if (grid.CheckWin(*cell)) {
            std::vector<GridPos> line{{9, 9}};
            std::vector<std::string> log;
            EXPECT_TRUE(grid.IsFinishGame(*cell, line, [&](std::string_view l) { log.emplace_back(l); }));
            EXPECT_TRUE(line.empty());
            EXPECT_TRUE(log.empty());
            checked = true;
        }
        grid.Lift(col);
        grid.Drop(col, owner);
    }
    EXPECT_TRUE(checked) << "no top cell completes a line for the other side; pick another full board";
}

TEST(BoardGridWin, BothFormsAgreeWithTheRulesOnRandomBoards) {
    std::mt19937 rng(2024);
    int wins = 0;
    for (int game = 0; game < 300; ++game) {
        BoardGrid grid;
        ReferenceSearch reference;
        CellState side = game % 2 ? U1 : U2;
        const int discs = static_cast<int>(rng() % 43);
        for (int i = 0; i < discs; ++i) {
            const int col = static_cast<int>(rng() % 7);
            if (!grid.Drop(col, side)) continue;
            reference.Drop(col, side);
            side = OtherSide(side);
        }
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < 7; ++col) {
                const GridPos cell{row, col};
                if (grid.At(cell) == CellState::None) continue;
                std::vector<GridPos> line;
                const bool won = grid.CheckWin(cell, line);
                EXPECT_EQ(won, reference.CheckWin(row, col)) << row << "," << col;
                EXPECT_EQ(won, grid.CheckWin(cell)) << row << "," << col;
                if (!won) continue;
                ++wins;
                // The list is an unbroken run of the cell's state containing the cell, in order.
                ASSERT_GE(line.size(), 4u);
                EXPECT_NE(std::find(line.begin(), line.end(), cell), line.end());
                const int dRow = line[1].row - line[0].row;
                const int dCol = line[1].col - line[0].col;
                for (std::size_t i = 0; i < line.size(); ++i) {
                    EXPECT_EQ(grid.At(line[i]), grid.At(cell));
                    EXPECT_EQ(line[i], (GridPos{line[0].row + dRow * static_cast<int>(i),
                                                line[0].col + dCol * static_cast<int>(i)}));
                }
                EXPECT_TRUE((dRow == 1 && dCol == 0) || (dRow == 0 && dCol == 1) || (dRow == -1 && dCol == 1) ||
                            (dRow == 1 && dCol == 1));
            }
        }
    }
    EXPECT_GT(wins, 100);
}

TEST(BoardGridEval, ExampleScores) {
    EXPECT_EQ(BoardGrid{}.EvalBoard(), 0);
    EXPECT_EQ(Build({{3, U1}}).EvalBoard(), -17);
    EXPECT_EQ(Build({{3, U2}}).EvalBoard(), -17);
    EXPECT_EQ(Build({{2, U2}, {3, U2}}).EvalBoard(), -25);
    EXPECT_EQ(Build({{3, U1}, {3, U2}}).EvalBoard(), -19);
}

TEST(BoardGridEval, DirectionValues) {
    const BoardGrid grid = Build({{2, U2}, {3, U2}});
    // From column 2's top: right is one User2 disc, up is five empty cells, down is off the board.
    EXPECT_EQ(grid.lookInDirection(0, 2, 1, 0), 1);
    EXPECT_EQ(grid.lookInDirection(0, 2, 0, 1), -5);
    EXPECT_EQ(grid.lookInDirection(0, 2, 0, -1), 0);
    EXPECT_EQ(grid.lookInDirection(0, 2, -1, 0), -2);
    EXPECT_EQ(grid.computeValueForLocation(0, 2), -12);
    EXPECT_EQ(grid.computeValueForLocation(0, 3), -13);
}

TEST(BoardGridEval, FullColumnsScoreNothing) {
    BoardGrid grid;
    for (int i = 0; i < 6; ++i) grid.Drop(1, i % 2 ? U1 : U2);
    for (int i = 0; i < 6; ++i) grid.Drop(5, i % 3 ? U2 : U1);
    EXPECT_EQ(grid.EvalBoard(), 0);
}

TEST(BoardGridEval, SwappingSidesDoesNotNegate) {
    const BoardGrid a = Build({{3, U1}, {3, U1}, {2, U2}});
    const BoardGrid b = Build({{3, U2}, {3, U2}, {2, U1}});
    EXPECT_NE(a.EvalBoard(), -b.EvalBoard());
}

TEST(BoardGridEval, AgreesWithTheRulesOnRandomBoards) {
    std::mt19937 rng(77);
    for (int game = 0; game < 500; ++game) {
        BoardGrid grid;
        ReferenceSearch reference;
        const int discs = static_cast<int>(rng() % 43);
        for (int i = 0; i < discs; ++i) {
            const int col = static_cast<int>(rng() % 7);
            const CellState side = rng() % 2 ? U1 : U2;
            if (!grid.Drop(col, side)) continue;
            reference.Drop(col, side);
        }
        EXPECT_EQ(grid.EvalBoard(), reference.EvalBoard());
    }
}
