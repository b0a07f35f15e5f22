#include "game/rules/Analyse.h"

#include <optional>
#include <ostream>
#include <sstream>

#include "game/rules/BoardGrid.h"
#include "game/rules/MoveSearch.h"
#include "platform/core/EscapeControl.h"

namespace {

constexpr int BAD_INPUT = 2;

int Usage(std::ostream& err, const std::string& problem) {
    err << "analyse: " << problem << "; usage: fourinrow analyse [--first 1|2] MOVES\n";
    return BAD_INPUT;
}

int Fail(std::ostream& err, const std::string& problem) {
    err << "analyse: " << problem << "\n";
    return BAD_INPUT;
}

int SideNumber(CellState side) {
    return side == CellState::User2 ? 2 : 1;
}

}  // namespace

int RunAnalyse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<CellState> first;
    std::optional<std::string> moves;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--first") {
            if (first) return Usage(err, "--first given twice");
            if (i + 1 == args.size()) return Usage(err, "--first needs 1 or 2");
            const std::string& value = args[++i];
            if (value == "1") {
                first = CellState::User1;
            } else if (value == "2") {
                first = CellState::User2;
            } else {
                return Usage(err, "--first needs 1 or 2, not '" + Platform::EscapeControl(value) + "'");
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            return Usage(err, "unknown option '" + Platform::EscapeControl(arg) + "'");
        } else {
            if (moves) return Usage(err, "more than one MOVES string");
            moves = arg;
        }
    }

    BoardGrid grid;
    CellState side = first.value_or(CellState::User1);
    bool over = false;
    std::vector<GridPos> line;
    const std::string& digits = moves ? *moves : std::string();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char d = digits[i];
        const std::string where = " at move " + std::to_string(i + 1);
        if (d < '1' || d > '7')
            return Fail(err, "column '" + Platform::EscapeControl(std::string(1, d)) + "' is not 1..7" + where);
        if (over) return Fail(err, "the match is already over" + where);
        const std::int32_t col = d - '1';
        const std::optional<GridPos> cell = grid.Drop(col, side);
        if (!cell) return Fail(err, "column " + std::string(1, d) + " is full" + where);
        over = grid.IsFinishGame(*cell, line);
        // A won position has nothing left to score: a search from here would play on past the end.
        // (A drawn board is full, and its columns already show as x.)
        if (over && i + 1 == digits.size() && !grid.IsDrawGame()) {
            return Fail(err, "the match is over: player " + std::to_string(SideNumber(side)) + " won with move " +
                                 std::to_string(i + 1));
        }
        side = OtherSide(side);
    }

    const MoveSearch::ColumnScores scores = MoveSearch::ScoreColumns(grid, side);
    std::ostringstream lineOut;
    lineOut << SideNumber(side);
    for (const std::optional<std::int32_t>& score : scores) {
        lineOut << ' ';
        if (score) {
            lineOut << *score;
        } else {
            lineOut << 'x';
        }
    }
    out << lineOut.str() << '\n';
    return 0;
}
