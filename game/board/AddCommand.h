#pragma once
// A drop of one disc: executing it drops a disc of `myState` into column `myCol` of the board,
// undoing it lifts the top disc of that column again. The board is held by a checked handle:
// once it is gone the command does nothing.
#include <cstdint>

#include "game/rules/ICommand.h"
#include "game/search/CellState.h"
#include "platform/core/Object.h"

class Board;

class AddCommand final : public ICommand {
public:
    AddCommand(std::int32_t col, Board* board, CellState state);

    // Board::AddCell; false when the board refused the drop (full column, bad column, Freezing).
    bool Execute() override;
    // Board::RemoveCell.
    bool UnExecute() override;
    void Show() const override {}

    std::int32_t myCol;
    CellState myState;
    Platform::ObjectRef<Board> myBroad;
};
