#include "game/rules/Analyse.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome Analyse(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunAnalyse(args, out, err);
    return {code, out.str(), err.str()};
}

// 42 discs from User1, no line: the board is full and drawn.
const std::string DRAWN = "135675655751437474563267367431634411222212";

}  // namespace

TEST(Analyse, PrintsTheSideToMoveAndTheRootScores) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"--first", "2", ""}, "2 -39 -39 -37 -40 -37 -39 -39\n"},
        {{"--first", "2"}, "2 -39 -39 -37 -40 -37 -39 -39\n"},
        {{"4"}, "2 -48 -45 -43 -34 -43 -45 -48\n"},
        {{"4", "--first", "1"}, "2 -48 -45 -43 -34 -43 -45 -48\n"},
        // User1 at 1 2 3 of row 0, User2 stacked on column 7: User2 to move must block in column 4.
        {{"17273"}, "2 -2147483647 -2147483647 -2147483647 -63 -2147483647 -2147483647 -2147483647\n"},
        // A full column shows as x.
        {{"444444"}, "1 -30 -32 -42 x -42 -32 -30\n"},
        // User1 to move on the empty board: scores from User2's side, the lowest is best.
        {{}, "1 -41 -42 -42 -42 -42 -42 -41\n"},
        // The drawn board: nothing left to play.
        {{DRAWN}, "1 x x x x x x x\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = Analyse(c.args);
        EXPECT_EQ(run.code, 0) << c.out;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "") << c.out;
    }
}

TEST(Analyse, RefusesBadInputWithOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"8"},
        {"0"},
        {"12a"},
        {"4444444"},                  // the seventh disc into column 4
        {"1212121" "3"},              // User1 has four in column 1 after move 7
        {DRAWN + "1"},                // the match was drawn
        {"--first"},                  // no value
        {"--first", "3", "1"},        // not a side
        {"--first", "1", "--first", "2"},
        {"12", "34"},                 // two move strings
        {"--depth", "3"},             // unknown option
        {"1212121"},                  // won: nothing left to score
        {"12\n34"},                   // control bytes are shown escaped, so the error stays one line
        {"--first", "\x1b[2J"},
        {"--x\ny"},
    };
    for (const std::vector<std::string>& args : cases) {
        const Outcome run = Analyse(args);
        std::string shown;
        for (const std::string& a : args) shown += "[" + a + "]";
        EXPECT_EQ(run.code, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        ASSERT_FALSE(run.err.empty()) << shown;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown;
    }
}

// A won position used to be scored as if play went on past the end.
TEST(Analyse, AWonPositionSaysTheMatchIsOverInsteadOfScoringIt) {
    const Outcome vertical = Analyse({"1212121"});
    EXPECT_EQ(vertical.code, 2);
    EXPECT_EQ(vertical.out, "");
    EXPECT_EQ(vertical.err, "analyse: the match is over: player 1 won with move 7\n");
    EXPECT_EQ(Analyse({"--first", "2", "1212121"}).err, "analyse: the match is over: player 2 won with move 7\n");
    EXPECT_EQ(Analyse({"121212"}).code, 0) << "one move short of the line";
}
