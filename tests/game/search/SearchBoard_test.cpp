#include "game/search/SearchBoard.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// A random position reached by random drops (lines allowed: the snapshot must not care).
BoardGrid RandomGrid(std::mt19937& rng) {
    BoardGrid grid;
    const int discs = static_cast<int>(rng() % 43);
    for (int i = 0; i < discs; ++i) {
        grid.Drop(static_cast<int>(rng() % 7), rng() % 2 ? CellState::User1 : CellState::User2);
    }
    return grid;
}

} // namespace

TEST(SearchBoard, EvaluationFollowsPlayUndoAndEvalAfter) {
    std::mt19937 rng(11);
    for (int n = 0; n < 400; ++n) {
        BoardGrid grid = RandomGrid(rng);
        SearchBoard board(grid);
        ASSERT_EQ(board.Eval(), grid.EvalBoard());
        // A few discs deep and back, checking every step against the plain evaluation.
        std::vector<int> played;
        for (int step = 0; step < 6; ++step) {
            const int col = static_cast<int>(rng() % 7);
            if (grid.IsColumnFull(col)) continue;
            const CellState side = rng() % 2 ? CellState::User1 : CellState::User2;
            const std::int32_t predicted = board.EvalAfter(col, side);
            board.Play(col, side);
            grid.Drop(col, side);
            played.push_back(col);
            ASSERT_EQ(predicted, grid.EvalBoard());
            ASSERT_EQ(board.Eval(), grid.EvalBoard());
        }
        while (!played.empty()) {
            board.Undo();
            grid.Lift(played.back());
            played.pop_back();
            ASSERT_EQ(board.Eval(), grid.EvalBoard());
        }
        EXPECT_EQ(board.Occupied(), SearchBoard(grid).Occupied());
    }
}

TEST(SearchBoard, WinningCellsAreThePlayableCellsThatCompleteALine) {
    std::mt19937 rng(12);
    for (int n = 0; n < 400; ++n) {
        BoardGrid grid = RandomGrid(rng);
        const SearchBoard board(grid);
        for (const CellState side : {CellState::User1, CellState::User2}) {
            const std::uint64_t wins =
                SearchBoard::WinningCells(board.Discs(side), board.Occupied()) & board.Playable();
            for (int col = 0; col < 7; ++col) {
                if (grid.IsColumnFull(col)) continue;
                const std::optional<GridPos> cell = grid.Drop(col, side);
                const bool expected = grid.CheckWin(*cell);
                grid.Lift(col);
                EXPECT_EQ((wins & SearchBoard::ColumnMask(col)) != 0, expected) << "column " << col;
            }
        }
    }
}

TEST(SearchBoard, MirrorSymmetry) {
    BoardGrid grid;
    EXPECT_TRUE(SearchBoard(grid).IsMirrorSymmetric());
    grid.Drop(3, CellState::User1);
    grid.Drop(3, CellState::User2);
    EXPECT_TRUE(SearchBoard(grid).IsMirrorSymmetric());
    grid.Drop(1, CellState::User1);
    EXPECT_FALSE(SearchBoard(grid).IsMirrorSymmetric());
    grid.Drop(5, CellState::User2);
    EXPECT_FALSE(SearchBoard(grid).IsMirrorSymmetric()) << "mirrored cells must hold the same side";
    grid.Lift(5);
    grid.Drop(5, CellState::User1);
    EXPECT_TRUE(SearchBoard(grid).IsMirrorSymmetric());
}
