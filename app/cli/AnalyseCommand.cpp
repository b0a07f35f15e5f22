#include "app/cli/AnalyseCommand.h"

#include <array>
#include <optional>
#include <ostream>

#include "app/cli/CommandLine.h"
#include "game/search/Analyse.h"
#include "game/search/ExactSolver.h"
#include "platform/escape/EscapeControl.h"

namespace {

constexpr int BAD_INPUT = 2;

enum Id : std::size_t { FIRST, EXACT, HELP };

constexpr std::array<CommandLine::Option, 3> kOptions = {{
    {"first", 0, "1|2", "the player who dropped the first disc (1 by default)"},
    {"exact", 0, nullptr, "value each column by perfect play: +N win, 0 draw, -N loss"},
    {"help", 'h', nullptr, "print this help and exit"},
}};

int Usage(std::ostream& err, const std::string& program, const std::string& problem) {
    err << "analyse: " << problem << "; usage: " << program << " [--exact] [--first 1|2] MOVES\n";
    return BAD_INPUT;
}

} // namespace

std::string AnalyseHelpText(const std::string& program) {
    return "usage: " + program +
           " [--exact] [--first 1|2] MOVES\n\n"
           "Prints the side to move and the computer opponent's score of each column for the position\n"
           "MOVES: the columns played, as 1-based digits (\"\" or nothing for the empty board). A full\n"
           "column shows as x. Bad input: one line on stderr and status 2.\n\n"
           "With --exact each column's value by perfect play instead: +N the side to move wins with its\n"
           "N-th disc from now (that column's counted), 0 a draw, -N the other side wins with its N-th\n"
           "disc after it. The empty board gives \"1 -20 -21 0 +21 0 -21 -20\".\n\nOptions:\n" +
           CommandLine::Describe(kOptions);
}

int RunAnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const std::string& program) {
    const CommandLine::Parsed line = CommandLine::Parse(kOptions, args);
    if (!line.error.empty()) return Usage(err, program, line.error);
    std::optional<CellState> first;
    bool exact = false;
    for (const CommandLine::Given& given : line.options) {
        if (given.option == HELP) {
            out << AnalyseHelpText(program);
            return 0;
        }
        if (given.option == EXACT) {
            exact = true;
            continue;
        }
        if (first) return Usage(err, program, "--first given twice");
        if (given.value == "1") {
            first = CellState::User1;
        } else if (given.value == "2") {
            first = CellState::User2;
        } else {
            return Usage(err, program, "--first needs 1 or 2, not '" + Platform::EscapeControl(given.value) + "'");
        }
    }
    if (line.operands.size() > 1) return Usage(err, program, "more than one MOVES string");
    const std::string moves = line.operands.empty() ? std::string() : line.operands.front();

    const CellState firstSide = first.value_or(CellState::User1);
    const PositionAnalysis analysis =
        exact ? AnalyseExact(firstSide, moves, ExactSolver::Shared()) : AnalysePosition(firstSide, moves);
    if (!analysis.error.empty()) {
        err << "analyse: " << analysis.error << "\n";
        return BAD_INPUT;
    }
    out << analysis.line << '\n';
    return 0;
}
