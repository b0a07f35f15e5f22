#include "game/board/AddCommand.h"

#include "game/board/Board.h"

AddCommand::AddCommand(std::int32_t col, Board* board, CellState state) : myCol(col), myState(state), myBroad(board) {}

bool AddCommand::Execute() {
    Board* board = myBroad.Get();
    return board && board->AddCell(myCol, myState);
}

bool AddCommand::UnExecute() {
    Board* board = myBroad.Get();
    return board && board->RemoveCell(myCol);
}
