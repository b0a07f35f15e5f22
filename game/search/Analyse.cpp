#include "game/search/Analyse.h"

#include <optional>
#include <sstream>
#include <vector>

#include "game/search/BoardGrid.h"
#include "game/search/ExactSolver.h"
#include "game/search/MoveSearch.h"
#include "platform/escape/EscapeControl.h"

namespace {

int SideNumber(CellState side) { return side == CellState::User2 ? 2 : 1; }

PositionAnalysis Refused(std::string why) { return {"", std::move(why)}; }

// Plays `moves` onto `grid` from `first`, leaving `side` the side to move; on bad moves, why.
std::string ReadPosition(CellState first, std::string_view moves, BoardGrid& grid, CellState& side) {
    side = first == CellState::User2 ? CellState::User2 : CellState::User1;
    bool over = false;
    std::vector<GridPos> line;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const char d = moves[i];
        const std::string where = " at move " + std::to_string(i + 1);
        if (d < '1' || d > '7')
            return "column '" + Platform::EscapeControl(std::string(1, d)) + "' is not 1..7" + where;
        if (over) return "the match is already over" + where;
        const std::int32_t col = d - '1';
        const std::optional<GridPos> cell = grid.Drop(col, side);
        if (!cell) return "column " + std::string(1, d) + " is full" + where;
        over = grid.IsFinishGame(*cell, line);
        // A won position has nothing left to score: a search from here would play on past the end.
        // (A drawn board is full, and its columns already show as x.)
        if (over && i + 1 == moves.size() && !grid.IsDrawGame()) {
            return "the match is over: player " + std::to_string(SideNumber(side)) + " won with move " +
                   std::to_string(i + 1);
        }
        side = OtherSide(side);
    }
    return "";
}

} // namespace

PositionAnalysis AnalysePosition(CellState first, std::string_view moves) {
    BoardGrid grid;
    CellState side = CellState::None;
    if (std::string error = ReadPosition(first, moves, grid, side); !error.empty()) return Refused(std::move(error));

    const MoveSearch::ColumnScores scores = MoveSearch::ScoreColumns(grid, side);
    std::ostringstream out;
    out << SideNumber(side);
    for (const std::optional<std::int32_t>& score : scores) {
        out << ' ';
        if (score) {
            out << *score;
        } else {
            out << 'x';
        }
    }
    return {out.str(), ""};
}

PositionAnalysis AnalyseExact(CellState first, std::string_view moves, ExactSolver& solver) {
    BoardGrid grid;
    CellState side = CellState::None;
    if (std::string error = ReadPosition(first, moves, grid, side); !error.empty()) return Refused(std::move(error));
    const ExactSolver::ColumnValues values = solver.Values(ExactSolver::FromGrid(grid, side));
    std::ostringstream out;
    out << SideNumber(side);
    for (const std::optional<int>& value : values) {
        out << ' ';
        if (!value) {
            out << 'x';
        } else if (*value > 0) {
            out << '+' << *value;
        } else {
            out << *value;
        }
    }
    return {out.str(), ""};
}
