#pragma once
// The computer opponent of a match against the computer, bound to the board the match shows.
//
// Every answer is computed at once on a snapshot of the live cells (MoveSearch), so the board
// and its view are never touched. Random columns and tie-breaking coin tosses come from the
// engine's shared generator unless a source is given. The object keeps nothing between calls;
// the match screen makes one per match and drops it when the screen is cleaned.
#include <cstdint>

#include "game/rules/PlatformRandomSource.h"
#include "game/search/CellState.h"
#include "game/search/LevelAI.h"
#include "game/search/MoveSearch.h"

class Board;
class Checker;
class IRandomSource;

class MinMaxAI {
public:
    // Returned only on a full board, where no column can take a disc.
    static constexpr std::int32_t NO_MOVE = MoveSearch::NO_MOVE;

    explicit MinMaxAI(Board& board);
    // With a random source of the caller's (seeded tests); `random` must outlive this object.
    MinMaxAI(Board& board, IRandomSource& random);

    Board& MyBoard() const { return myBoard; }
    Checker& MyChecker() const { return myChecker; }

    // The column for side `cel` at difficulty `level`: Easy plays a random column 70 % of the
    // time, Medium 30 %, Hard and None never; otherwise the search's choice (Expert: perfect play's). A column with room
    // whenever the board has one.
    std::int32_t FindMove(CellState cel, LevelAI level);
    // A uniformly drawn column that is not full.
    std::int32_t RandomMove();
    // The column the five-disc minimax search chooses for `state`, ties broken by coin tosses.
    std::int32_t FindBestMove(CellState state);

private:
    Board& myBoard;
    Checker& myChecker;
    PlatformRandomSource shared;
    IRandomSource& random;
};
