#include "game/board/MinMaxAI.h"

#include "game/board/Board.h"
#include "game/search/MoveSearch.h"

MinMaxAI::MinMaxAI(Board& board) : myBoard(board), myChecker(board.GetChecker()), random(shared) {}

MinMaxAI::MinMaxAI(Board& board, IRandomSource& source)
    : myBoard(board), myChecker(board.GetChecker()), random(source) {}

std::int32_t MinMaxAI::FindMove(CellState cel, LevelAI level) {
    return MoveSearch::FindMove(myBoard.Grid(), cel, level, random);
}

std::int32_t MinMaxAI::RandomMove() { return MoveSearch::RandomMove(myBoard.Grid(), random); }

std::int32_t MinMaxAI::FindBestMove(CellState state) { return MoveSearch::FindBestMove(myBoard.Grid(), state, random); }
