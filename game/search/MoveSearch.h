#pragma once

// The computer opponent's choice of column: a minimax search with alpha-beta pruning, five discs
// deep (the candidate and four more), scoring wins and losses by their depth and other positions
// with BoardGrid::EvalBoard, plus the random columns of the lower difficulty levels.
//
// Scores are from User2's point of view:
//   the disc just placed completes a line for User2 at depth d   MAX_SCORE - d
//   ... for User1                                                 MIN_SCORE + d
//   the board was full when the search began                      0
//   depth 4 reached otherwise                                     EvalBoard()
//   no column left for the side to move                           MAX_SCORE (User1 to move),
//                                                                 MIN_SCORE (User2 to move)
// The search runs on a SearchBoard snapshot, so the grid passed in is never changed.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "game/search/BoardGrid.h"
#include "game/search/CellState.h"
#include "game/search/Constant.h"
#include "game/search/IRandomSource.h"
#include "game/search/LevelAI.h"

class MoveSearch {
public:
    // Returned when the board has no column with room (or the side is None).
    static constexpr std::int32_t NO_MOVE = -1;
    static constexpr std::int32_t MAX_SCORE = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int32_t MIN_SCORE = std::numeric_limits<std::int32_t>::min();
    // Depth of the last trial disc; the candidate is at depth 0.
    static constexpr int DEPTH_LIMIT = 4;
    // Share, in percent, of random columns at Easy and Medium.
    static constexpr std::int32_t EASY_RANDOM_PERCENT = 70;
    static constexpr std::int32_t MEDIUM_RANDOM_PERCENT = 30;

    // Score of each root candidate of FindBestMove for `state` (User1 or User2), in column order;
    // none for a full column. Every candidate is searched with the full window, so each score is
    // the exact minimax value whatever order the moves below the root are tried in.
    using ColumnScores = std::array<std::optional<std::int32_t>, Constant::NUM_COL_BOARD>;
    static ColumnScores ScoreColumns(const BoardGrid& grid, CellState state);

    // The column the search chooses for `state`. Candidates are taken in column order; one that
    // beats the best so far (higher for User2, lower for User1) is chosen and a coin is tossed
    // (with no effect); one that ties it is chosen when a coin toss gives 1; a worse one tosses
    // nothing. When no candidate was taken (all tie the start value and every toss gave 0) the
    // first column with room is played, so a column is returned whenever one has room.
    // NO_MOVE on a full board.
    static std::int32_t FindBestMove(const BoardGrid& grid, CellState state, IRandomSource& random);

    // FindBestMove's choice among precomputed scores, with the same coin tosses.
    static std::int32_t ChooseColumn(const ColumnScores& scores, CellState state, IRandomSource& random);

    // A uniformly drawn column with room (draws in [0, 7) until one has room); NO_MOVE at once,
    // without drawing, on a full board.
    static std::int32_t RandomMove(const BoardGrid& grid, IRandomSource& random);

    // The column for side `cel` at difficulty `level`: Easy plays RandomMove when a draw in
    // [0, 100) is below 70, Medium when it is below 30, otherwise (and always at Hard and None)
    // FindBestMove; Expert never draws and plays perfect play's column (ExactSolver::BestMove
    // within ExactSolver::MOVE_LIMIT positions, which may settle for a column that keeps the
    // win or the draw), or FindBestMove's when even that needs more search.
    // NO_MOVE at once, without drawing, on a full board.
    static std::int32_t FindMove(const BoardGrid& grid, CellState cel, LevelAI level, IRandomSource& random);
};
