// The `analyse` command's options, read by the game's own parser.
#include "app/cli/AnalyseCommand.h"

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
    const int code = RunAnalyseCommand(args, out, err);
    return {code, out.str(), err.str()};
}

constexpr const char* EMPTY_USER2_FIRST = "2 -39 -39 -37 -40 -37 -39 -39\n";
constexpr const char* AFTER_4 = "2 -48 -45 -43 -34 -43 -45 -48\n";

TEST(AnalyseCommand, OptionsAndMovesInEitherOrderAndForm) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"--first", "2", ""}, EMPTY_USER2_FIRST},
        {{"--first=2"}, EMPTY_USER2_FIRST},
        {{"--fi", "2"}, EMPTY_USER2_FIRST},
        {{"4"}, AFTER_4},
        {{"4", "--first", "1"}, AFTER_4},
        {{"--first=1", "--", "4"}, AFTER_4},
        {{}, "1 -41 -42 -42 -42 -42 -42 -41\n"},
        // Perfect play's values: player 2 wins at once in column 1 or must block in 4.
        {{"--exact", "--first", "2", "141414"}, "2 +1 -1 -1 -14 -1 -1 -1\n"},
        {{"141414", "--first=2", "--ex"}, "2 +1 -1 -1 -14 -1 -1 -1\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = Analyse(c.args);
        EXPECT_EQ(run.code, 0) << c.out;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "") << c.out;
    }
}

TEST(AnalyseCommand, BadUsageIsOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string usage = "; usage: fourinrow analyse [--exact] [--first 1|2] MOVES\n";
    const Case cases[] = {
        {{"--first"}, "analyse: --first needs a value" + usage},
        {{"--first", "3", "1"}, "analyse: --first needs 1 or 2, not '3'" + usage},
        {{"--first=", "1"}, "analyse: --first needs 1 or 2, not ''" + usage},
        {{"--first", "1", "--first", "2"}, "analyse: --first given twice" + usage},
        {{"12", "34"}, "analyse: more than one MOVES string" + usage},
        {{"--depth", "3"}, "analyse: unknown option '--depth'" + usage},
        {{"--first", "\x1b[2J"}, "analyse: --first needs 1 or 2, not '\\x1b[2J'" + usage},
        {{"--x\ny"}, "analyse: unknown option '--x\\ny'" + usage},
        {{"--help=me"}, "analyse: --help takes no value" + usage},
        // The position's own faults come from the rules, without the usage.
        {{"1212121"}, "analyse: the match is over: player 1 won with move 7\n"},
        {{"12a"}, "analyse: column 'a' is not 1..7 at move 3\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = Analyse(c.args);
        EXPECT_EQ(run.code, 2) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(AnalyseCommand, HelpNamesTheCommandAndItsOptions) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h", "1"}}) {
        const Outcome run = Analyse(args);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.out.starts_with("usage: fourinrow analyse [--exact] [--first 1|2] MOVES\n")) << run.out;
        EXPECT_NE(run.out.find("\n  --first 1|2 "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\n  --exact "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\n  -h, --help "), std::string::npos) << run.out;
    }
}

} // namespace
