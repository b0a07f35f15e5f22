#pragma once
// One column of the board: its six cells from the bottom up and how many discs it holds.
//
// The cells are observers of views owned by the board's cell container; they live as long
// as the board. The column changes no view: the board moves discs and keeps the count.
#include <cstdint>
#include <vector>

#include "game/search/Constant.h"

class Cell;

class PipeCol {
public:
    std::int32_t index = 0;
    // Discs in the column, 0..6.
    std::int32_t numMove = 0;
    // Element 0 is row 0 at the bottom, element 5 row 5 at the top.
    std::vector<Cell*> cells;

    void Init(std::int32_t id) {
        index = id;
        numMove = 0;
    }
    // The top-row cell, empty or not; none while the column has fewer than six cells.
    Cell* GetHighest() const { return cells.size() == Constant::NUM_ROW_BOARD ? cells.back() : nullptr; }
    // Where the next disc lands; none when the column is full.
    Cell* GetEmptyBottom() const {
        return numMove < static_cast<std::int32_t>(cells.size()) ? cells[numMove] : nullptr;
    }
    // The topmost disc; none when the column is empty.
    Cell* GetTop() const { return numMove > 0 ? cells[numMove - 1] : nullptr; }
    void IncreaseMove() { ++numMove; }
    void DecreaseMove() { --numMove; }
    bool IsFull() const { return numMove > Constant::NUM_ROW_BOARD - 1; }
    void Reset() { numMove = 0; }
};
