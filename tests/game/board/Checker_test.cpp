#include "game/board/Checker.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/MatchFixture.h"
#include "game/board/Cell.h"
#include "platform/core/Debug.h"

namespace {

class CheckerTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        board = &MakeBoard();
        logId = Platform::Debug::AddListener(
            [this](Platform::LogType, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        Platform::Debug::RemoveListener(logId);
        MatchFixture::TearDown();
    }

    Board* board = nullptr;
    std::vector<std::string> logged;
    int logId = 0;
};

struct WinCase {
    const char* what;
    // Discs dropped in order, alternating User1 / User2 from User1; the last one is tested.
    std::vector<int> moves;
    const char* line;
    std::vector<std::pair<int, int>> run; // (row, col) in the order of the list
};

TEST_F(CheckerTest, TheListFormReturnsTheRunInOrderLogsItAndAgreesWithTheListFreeForm) {
    const WinCase cases[] = {
        {"vertical, bottom to top",
         {0, 1, 0, 1, 0, 1, 0},
         " ================== WIN GetVerticalCell 4",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"horizontal, left to right",
         {3, 3, 4, 4, 6, 6, 5},
         " ================== WIN GetHorizontalCell 4",
         {{0, 3}, {0, 4}, {0, 5}, {0, 6}}},
        {"rising diagonal, from the lower left",
         {0, 1, 1, 2, 2, 3, 2, 3, 3, 6, 3},
         " ================== WIN GetTopRightCell 4",
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"falling diagonal, from the upper left",
         {6, 5, 5, 4, 4, 3, 4, 3, 3, 0, 3},
         " ================== WIN GetTopLeftCell 4",
         {{3, 3}, {2, 4}, {1, 5}, {0, 6}}},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.what);
        board->OnResetGame({});
        for (std::size_t i = 0; i + 1 < c.moves.size(); ++i)
            Drop(*board, c.moves[i], i % 2 ? CellState::User2 : CellState::User1);
        board->MyState() = GameState::Ready;
        ASSERT_TRUE(board->AddCell(c.moves.back(), c.moves.size() % 2 ? CellState::User1 : CellState::User2));
        const Cell& last = *board->listCols[c.moves.back()].GetTop();
        logged.clear();

        EXPECT_TRUE(board->GetChecker().CheckWin(last));
        std::vector<Cell*> run;
        ASSERT_TRUE(board->GetChecker().IsFinishGame(last, run));
        ASSERT_EQ(run.size(), c.run.size());
        for (std::size_t i = 0; i < run.size(); ++i) {
            EXPECT_EQ(run[i]->row, c.run[i].first) << i;
            EXPECT_EQ(run[i]->col, c.run[i].second) << i;
        }
        EXPECT_EQ(logged, std::vector<std::string>{c.line});
        Advance(kMove);
    }
}

TEST_F(CheckerTest, ShortRunsAndGapsWinNothingInEitherForm) {
    for (int col : {0, 1, 3}) Drop(*board, col, CellState::User1);
    Drop(*board, 2, CellState::User2); // three and a fourth of the other side
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const Cell& cell = *board->myCells[r][c];
            if (cell.myState == CellState::None) continue;
            std::vector<Cell*> run;
            EXPECT_FALSE(board->GetChecker().CheckWin(cell)) << r << "x" << c;
            EXPECT_FALSE(board->GetChecker().CheckWin(cell, run)) << r << "x" << c;
        }
    EXPECT_TRUE(logged.empty());
    EXPECT_FALSE(board->GetChecker().IsDrawGame());
}

} // namespace
