#pragma once
// The column a hint shows: the hard computer's choice for the side to move, made
// deterministic. The hard computer plays a column with the best root score of its search for
// that side (MoveSearch::ScoreColumns: highest for User2, lowest for User1, the scores `analyse`
// prints) and breaks ties between such columns by coin tosses; the hint takes, among the columns
// with the best score, the one nearest the centre, and of two as near the left one. So the hint is
// always a column the hard computer could play, and the same every time for the same position.
#include <cstdint>

#include "game/rules/BoardGrid.h"
#include "game/rules/CellState.h"
#include "game/rules/MoveSearch.h"

class HintMove {
public:
    // The hint for `side` (User1 or User2); MoveSearch::NO_MOVE on a full board.
    static std::int32_t Column(const BoardGrid& grid, CellState side);
    // The same choice among precomputed scores.
    static std::int32_t Choose(const MoveSearch::ColumnScores& scores, CellState side);
};
