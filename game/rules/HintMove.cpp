#include "game/rules/HintMove.h"

#include <cstdlib>

#include "game/search/ExactSolver.h"

std::int32_t HintMove::Column(const BoardGrid& grid, CellState side) {
    if ((side != CellState::User1 && side != CellState::User2) || grid.IsFull()) return MoveSearch::NO_MOVE;
    const auto col = ExactSolver::Shared().BestMove(ExactSolver::FromGrid(grid, side), ExactSolver::MOVE_LIMIT);
    if (col) return *col;
    return Choose(MoveSearch::ScoreColumns(grid, side), side);
}

std::int32_t HintMove::Choose(const MoveSearch::ColumnScores& scores, CellState side) {
    constexpr std::int32_t centre = Constant::NUM_COL_BOARD / 2;
    std::int32_t best = MoveSearch::NO_MOVE;
    for (std::int32_t col = 0; col < Constant::NUM_COL_BOARD; ++col) {
        if (!scores[col]) continue;
        // The first scored column becomes best unconditionally, so scores[best] below is never
        // read with NO_MOVE.
        if (best == MoveSearch::NO_MOVE) {
            best = col;
            continue;
        }
        const std::int32_t score = *scores[col], bestScore = *scores[best];
        const bool better = side == CellState::User2 ? score > bestScore : score < bestScore;
        // Strictly nearer only: with equal scores in columns 2 and 4, both one away from centre 3,
        // column 2 stays.
        const bool nearer = score == bestScore && std::abs(col - centre) < std::abs(best - centre);
        if (better || nearer) best = col;
    }
    return best;
}
