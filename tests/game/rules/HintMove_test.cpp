#include "game/rules/HintMove.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The board after `moves` (1-based columns) from User1.
BoardGrid GridOf(const std::string& moves) {
    BoardGrid grid;
    CellState side = CellState::User1;
    for (const char d : moves) {
        grid.Drop(d - '1', side);
        side = OtherSide(side);
    }
    return grid;
}

TEST(HintMove, ShowsPerfectPlaysColumnNearestTheCentreAmongEquals) {
    struct Case {
        const char* what;
        std::string moves;
        CellState side;
        std::int32_t column;
    };
    const Case cases[] = {
        {"the first disc goes in the centre", "", CellState::User1, 3},
        {"the answer to the centre is the centre, not an edge", "4", CellState::User2, 3},
        {"a win at once", "141414", CellState::User1, 0},
        {"of two wins as fast, the one nearer the centre", "4433", CellState::User1, 4},
        // Player 2 holds 1 2 3 of the bottom row; player 1 must block in 4.
        {"a block", "516253", CellState::User1, 3},
        {"a full board has none", "135675655751437474563267367431634411222212", CellState::User1, MoveSearch::NO_MOVE},
    };
    for (const Case& c : cases) EXPECT_EQ(HintMove::Column(GridOf(c.moves), c.side), c.column) << c.what;
}

constexpr std::optional<std::int32_t> kFull = std::nullopt;

TEST(HintMove, BeyondTheSolversLimitTakesTheHardScoreForTheSideNearestTheCentre) {
    struct Case {
        const char* what;
        MoveSearch::ColumnScores scores;
        CellState side;
        std::int32_t column;
    };
    const Case cases[] = {
        {"player 2 takes the highest", {-39, -39, -37, -40, -37, -39, -39}, CellState::User2, 2},
        {"player 1 takes the lowest", {-53, -52, -46, -49, -69, -63, -65}, CellState::User1, 4},
        {"a tie goes to the column nearest the centre", {5, 9, 1, 0, 1, 9, 2}, CellState::User2, 1},
        {"the centre itself wins a tie", {7, 0, 0, 7, 0, 0, 7}, CellState::User2, 3},
        {"full columns are never hinted", {kFull, 1, 1, kFull, 1, 1, kFull}, CellState::User1, 2},
        {"the start value of a lost position still names a column",
         {kFull, kFull, kFull, kFull, kFull, MoveSearch::MIN_SCORE, kFull},
         CellState::User2,
         5},
        {"a full board has none",
         {kFull, kFull, kFull, kFull, kFull, kFull, kFull},
         CellState::User1,
         MoveSearch::NO_MOVE},
    };
    for (const Case& c : cases) EXPECT_EQ(HintMove::Choose(c.scores, c.side), c.column) << c.what;
}

} // namespace
