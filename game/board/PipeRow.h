#pragma once
// One row of the board: its seven cells from left to right (observers of the board's views).
#include <cstdint>
#include <vector>

class Cell;

class PipeRow {
public:
    std::int32_t index = 0;
    // Element k is column k.
    std::vector<Cell*> cells;

    void Init(std::int32_t id) { index = id; }
};
