#include "game/search/Analyse.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 42 discs from User1, no line: the board is full and drawn.
const std::string DRAWN = "135675655751437474563267367431634411222212";

} // namespace

TEST(Analyse, PrintsTheSideToMoveAndTheRootScores) {
    struct Case {
        CellState first;
        std::string moves;
        std::string line;
    };
    const Case cases[] = {
        {CellState::User2, "", "2 -39 -39 -37 -40 -37 -39 -39"},
        {CellState::User1, "4", "2 -48 -45 -43 -34 -43 -45 -48"},
        // User1 at 1 2 3 of row 0, User2 stacked on column 7: User2 to move must block in column 4.
        {CellState::User1, "17273", "2 -2147483647 -2147483647 -2147483647 -63 -2147483647 -2147483647 -2147483647"},
        // A full column shows as x.
        {CellState::User1, "444444", "1 -30 -32 -42 x -42 -32 -30"},
        // User1 to move on the empty board: scores from User2's side, the lowest is best.
        {CellState::User1, "", "1 -41 -42 -42 -42 -42 -42 -41"},
        // The drawn board: nothing left to play.
        {CellState::User1, DRAWN, "1 x x x x x x x"},
    };
    for (const Case& c : cases) {
        const PositionAnalysis analysis = AnalysePosition(c.first, c.moves);
        EXPECT_EQ(analysis.line, c.line) << c.moves;
        EXPECT_EQ(analysis.error, "") << c.moves;
    }
}

TEST(Analyse, RefusesPositionsThatCannotBeScoredWithOneLine) {
    struct Case {
        std::string moves;
        std::string error;
    };
    const Case cases[] = {
        {"8", "column '8' is not 1..7 at move 1"},
        {"0", "column '0' is not 1..7 at move 1"},
        {"12a", "column 'a' is not 1..7 at move 3"},
        {"4444444", "column 4 is full at move 7"},
        {"1212121"
         "3",
         "the match is already over at move 8"}, // User1 has four in column 1 after move 7
        {DRAWN + "1", "the match is already over at move 43"},
        {"12\n34", "column '\\n' is not 1..7 at move 3"}, // control bytes are shown escaped
        // A won position used to be scored as if play went on past the end.
        {"1212121", "the match is over: player 1 won with move 7"},
    };
    for (const Case& c : cases) {
        const PositionAnalysis analysis = AnalysePosition(CellState::User1, c.moves);
        EXPECT_EQ(analysis.error, c.error) << c.moves;
        EXPECT_EQ(analysis.line, "") << c.moves;
    }
    EXPECT_EQ(AnalysePosition(CellState::User2, "1212121").error, "the match is over: player 2 won with move 7");
    EXPECT_EQ(AnalysePosition(CellState::User1, "121212").error, "") << "one move short of the line";
}
