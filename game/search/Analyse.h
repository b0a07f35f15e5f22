#pragma once

#include <string>
#include <string_view>

#include "game/search/CellState.h"

// The position the `analyse` command scores (its options are read in app/cli/AnalyseCommand).
//
// `moves` is a string of 1-based column digits, the discs alternating from `first`; it may be
// empty for the empty board. On success `line` holds the side to move (1 or 2), then the root
// candidate score of the computer opponent's search for that side in each column, "x" for a
// full column, separated by single spaces, without a newline. For example the empty board with
// User2 first gives "2 -39 -39 -37 -40 -37 -39 -39".
//
// On a column outside 1..7, a move into a full column, a position already won or a move after the
// match was won or drawn, `line` is empty and `error` says which move, on one line (control bytes
// escaped).
struct PositionAnalysis {
    std::string line;
    std::string error;
};

PositionAnalysis AnalysePosition(CellState first, std::string_view moves);

class ExactSolver;

// The same position valued by perfect play (ExactSolver): the side to move, then per column "+N"
// when the side to move wins with its N-th disc from now (that column's disc counted), "0" a
// draw, "-N" when the other side wins with its N-th disc after that one, "x" a full column. The
// empty board with User1 first gives "1 -20 -21 0 +21 0 -21 -20". Errors as AnalysePosition's.
PositionAnalysis AnalyseExact(CellState first, std::string_view moves, ExactSolver& solver);
