/*
 * Feeds fixed column scores to HintMove::Choose and checks the column it names, with no board or
 * search involved. User2 wants the highest score and User1 the lowest.
 */
#include "game/rules/HintMove.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Scores = MoveSearch::ColumnScores;
constexpr std::optional<std::int32_t> kFull = std::nullopt;

TEST(HintMove, TakesTheBestScoreForTheSideAndBreaksTiesTowardsTheCentreThenTheLeft) {
    struct Case {
        const char* what;
        Scores scores;
        CellState side;
        std::int32_t column;
    };
    // In the tie case 9 stands in columns 1 and 5, both two away from centre column 3, so the left
    // one wins. With full columns left out, 1 stands in columns 1, 2, 4 and 5; 2 and 4 are
    // nearest, giving 2.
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
