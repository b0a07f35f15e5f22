#pragma once
// The column a hint shows: perfect play's for the side to move (ExactSolver): the fastest win,
// else a draw, else the slowest loss; among columns of the same value the one nearest the
// centre, and of two as near the left one. So the hint is the column the Expert level would
// play, and the same every time for the same position. Where perfect play would take more than
// ExactSolver::MOVE_LIMIT positions to find (early in a match, off the opening book's lines), the
// hint is a column that keeps the win or the draw (ExactSolver::BestMove), and where even that
// takes too long, the hard computer's choice made deterministic: among the columns with the best
// root score of its search for that side (MoveSearch::ScoreColumns: highest for User2, lowest
// for User1, the scores `analyse` prints), the one nearest the centre, then the left one.
#include <cstdint>

#include "game/search/BoardGrid.h"
#include "game/search/CellState.h"
#include "game/search/MoveSearch.h"

class HintMove {
public:
    // The hint for `side` (User1 or User2); MoveSearch::NO_MOVE on a full board.
    static std::int32_t Column(const BoardGrid& grid, CellState side);
    // The fallback's choice among the hard computer's root scores.
    static std::int32_t Choose(const MoveSearch::ColumnScores& scores, CellState side);
};
