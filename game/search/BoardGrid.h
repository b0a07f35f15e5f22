#pragma once

// The board as plain data: who holds each of the 6 x 7 cells, the disc count of each column and
// of the whole board, and the rules that read them (win and draw tests, position evaluation).
// The Board view owns one and keeps it in step with its Cell views; the computer opponent's search
// takes a snapshot of it. No view, engine or allocation is involved except in the list-building
// win test, which runs once per committed drop.
//
// Sections: moves; win and draw tests (list-building form, list-free form); evaluation.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/search/CellState.h"
#include "game/search/Constant.h"
#include "game/search/GridPos.h"

class BoardGrid {
public:
    // Receives the diagnostic line written when CheckWin finds a win, e.g.
    // " ================== WIN GetHorizontalCell 5". An empty sink drops the line.
    using DiagnosticSink = std::function<void(std::string_view)>;

    static constexpr std::int32_t NUM_CELLS = Constant::NUM_COL_BOARD * Constant::NUM_ROW_BOARD;

    // --- Moves ----------------------------------------------------------------------------------

    // Drops a disc of `state` (User1 or User2) into column `col`; returns the cell it lands on.
    // Refused, with no change, for a column outside 0..6, a full column or a state of None.
    std::optional<GridPos> Drop(std::int32_t col, CellState state);

    // Lifts the top disc out of column `col`; returns the cell it came from. Refused, with no
    // change, for a column outside 0..6 or an empty column.
    std::optional<GridPos> Lift(std::int32_t col);

    // Empties every cell; all counts back to 0.
    void Reset();

    CellState At(std::int32_t row, std::int32_t col) const { return cells_[row][col]; }
    CellState At(GridPos pos) const { return cells_[pos.row][pos.col]; }

    // Discs in column `col` (the column's numMove), 0..6.
    std::int32_t ColumnCount(std::int32_t col) const { return colNumMove_[col]; }
    // Discs on the board (the board's numMove), 0..42.
    std::int32_t NumMove() const { return numMove_; }
    bool IsColumnFull(std::int32_t col) const { return colNumMove_[col] > Constant::NUM_ROW_BOARD - 1; }
    // True when no column has room.
    bool IsFull() const;

    // --- Win and draw tests -----------------------------------------------------------------------

    // True when the match is over after `cell` was filled. A full board is a draw whatever lines
    // the last disc completes: `result` is emptied and the answer is true. Otherwise as CheckWin.
    bool IsFinishGame(GridPos cell, std::vector<GridPos>& result, const DiagnosticSink& log = {}) const;

    // True when all 42 cells are filled (the board's disc count is above 41).
    bool IsDrawGame() const { return numMove_ > NUM_CELLS - 1; }

    // True when `cell` lies on an unbroken run of at least 4 cells of its state. Directions are
    // tried vertical, horizontal, top-left, top-right; the first winning one fills `result` (the
    // whole run, in that direction's order) and sends its diagnostic line to `log`. Without a win
    // `result` holds the last, short, top-right run.
    bool CheckWin(GridPos cell, std::vector<GridPos>& result, const DiagnosticSink& log = {}) const;

    // The same verdict without building any list; tries horizontal, vertical, top-left, top-right.
    bool CheckWin(GridPos cell) const;

    // The maximal run of cells of the state of `cel` through `cel`, `cel` included:
    // vertical bottom to top, horizontal left to right, top-left diagonal from its top-left end
    // down, top-right diagonal from its bottom-left end up.
    std::vector<GridPos> GetVerticalCell(GridPos cel) const;
    std::vector<GridPos> GetHorizontalCell(GridPos cel) const;
    std::vector<GridPos> GetTopLeftCell(GridPos cel) const;
    std::vector<GridPos> GetTopRightCell(GridPos cel) const;

    // True when the run through `cel` in that direction holds at least 4 cells.
    bool CheckWinHorizontal(GridPos cel) const;
    bool CheckWinVertical(GridPos cel) const;
    bool CheckWinTopLeft(GridPos cel) const;
    bool CheckWinTopRight(GridPos cel) const;

    // --- Evaluation -------------------------------------------------------------------------------

    // Score of the position from User2's point of view: the sum of computeValueForLocation over the
    // top disc of every column that is neither empty nor full.
    std::int32_t EvalBoard() const;

    // Sum of the eight directional values around the cell at (row, col).
    std::int32_t computeValueForLocation(std::int32_t row, std::int32_t col) const;

    // Value of one direction: `x` is a row, `y` a column; each step adds `directionHor` to the row
    // and `directionVert` to the column. w times the length of the run of equal cells that begins
    // at the neighbour, w = +1 for a User2 run and -1 for a User1 or an empty run; 0 when the
    // neighbour is off the board.
    std::int32_t lookInDirection(std::int32_t x, std::int32_t y, std::int32_t directionVert,
                                 std::int32_t directionHor) const;

private:
    // Length of the run of cells equal to `cel`'s state from `cel` (excluded) stepping by
    // (dRow, dCol), stopping at the first other cell or the edge.
    std::int32_t RunLength(GridPos cel, std::int32_t dRow, std::int32_t dCol) const;

    std::array<std::array<CellState, Constant::NUM_COL_BOARD>, Constant::NUM_ROW_BOARD> cells_{};
    std::array<std::int32_t, Constant::NUM_COL_BOARD> colNumMove_{};
    std::int32_t numMove_ = 0;
};
