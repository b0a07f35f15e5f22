#include "game/board/MinMaxAI.h"

#include <gtest/gtest.h>

#include <set>

#include "game/MatchFixture.h"
#include "game/board/Cell.h"
#include "platform/core/Random.h"

namespace {

class MinMaxAITest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        board = &MakeBoard();
    }
    Board* board = nullptr;
};

TEST_F(MinMaxAITest, PlaysOnTheLiveBoardWithoutTouchingItsCellsOrView) {
    for (int col : {0, 1, 2}) Drop(*board, col, CellState::User1);
    const BoardGrid before = board->Grid();
    MinMaxAI ai(*board);
    EXPECT_EQ(&ai.MyBoard(), board);
    EXPECT_EQ(&ai.MyChecker(), &board->GetChecker());

    EXPECT_EQ(ai.FindMove(CellState::User2, LevelAI::Hard), 3) << "blocks the person's line";
    EXPECT_EQ(ai.FindBestMove(CellState::User2), 3);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(board->Grid().At(r, c), before.At(r, c));
            EXPECT_EQ(board->myCells[r][c]->myState, before.At(r, c));
            EXPECT_EQ(board->myCells[r][c]->IsDiscShown(), before.At(r, c) != CellState::None);
        }
    EXPECT_EQ(board->NumMove(), 3);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(board->listCols[c].numMove, before.ColumnCount(c));
}

TEST_F(MinMaxAITest, TheSharedGeneratorDrivesTheChoicesAndRandomColumnsAreNeverFull) {
    for (int col : {1, 1, 1, 1, 1, 1, 5, 5, 5, 5, 5, 5})
        Drop(*board, col, board->listCols[col].numMove % 2 ? CellState::User2 : CellState::User1);
    MinMaxAI ai(*board);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int col = ai.RandomMove();
        ASSERT_TRUE(col >= 0 && col < 7 && col != 1 && col != 5) << col;
        seen.insert(col);
    }
    EXPECT_EQ(seen.size(), 5u);

    // The same seed gives the same easy computer.
    std::vector<int> first, second;
    for (std::vector<int>* run : {&first, &second}) {
        Platform::Random::InitState(99);
        for (int i = 0; i < 20; ++i) run->push_back(ai.FindMove(CellState::User2, LevelAI::Easy));
    }
    EXPECT_EQ(first, second);
}

} // namespace
