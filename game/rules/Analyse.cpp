/*
 * Replays the moves on a fresh BoardGrid, changing side after each accepted disc, then has
 * MoveSearch score the columns for the side left to move. A digit is checked for range, then for
 * play after the end, then for a full column, and the first failure ends the replay with its
 * message.
 */
#include "game/rules/Analyse.h"

#include <optional>
#include <sstream>
#include <vector>

#include "game/rules/BoardGrid.h"
#include "game/rules/MoveSearch.h"
#include "platform/core/EscapeControl.h"

namespace {

int SideNumber(CellState side) { return side == CellState::User2 ? 2 : 1; }

PositionAnalysis Refused(std::string why) { return {"", std::move(why)}; }

} // namespace

PositionAnalysis AnalysePosition(CellState first, std::string_view moves) {
    BoardGrid grid;
    // A first side other than User2, None included, starts as User1.
    CellState side = first == CellState::User2 ? CellState::User2 : CellState::User1;
    bool over = false;
    std::vector<GridPos> line;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const char d = moves[i];
        const std::string where = " at move " + std::to_string(i + 1);
        if (d < '1' || d > '7')
            return Refused("column '" + Platform::EscapeControl(std::string(1, d)) + "' is not 1..7" + where);
        // Reached only when another digit follows the finishing one. With User1 first, "1212121"
        // is refused as won with move 7, while a further valid digit is refused at move 8.
        if (over) return Refused("the match is already over" + where);
        const std::int32_t col = d - '1';
        const std::optional<GridPos> cell = grid.Drop(col, side);
        if (!cell) return Refused("column " + std::string(1, d) + " is full" + where);
        over = grid.IsFinishGame(*cell, line);
        // A won position has nothing left to score: a search from here would play on past the end.
        // (A drawn board is full, and its columns already show as x.)
        if (over && i + 1 == moves.size() && !grid.IsDrawGame()) {
            return Refused("the match is over: player " + std::to_string(SideNumber(side)) + " won with move " +
                           std::to_string(i + 1));
        }
        side = OtherSide(side);
    }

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
