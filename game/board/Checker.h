#pragma once
// The win and draw tests of a board, answered on its live cells.
//
// Two forms of the win test: the list-building one (CheckWin with a result list, used once per
// committed drop, whose winning run the board draws) and the list-free one (CheckWin on a cell
// alone). Both read the board's grid, which is kept in step with the cell views; the lists name
// the views. A win found by the list-building form writes a diagnostic line to the debug log,
// e.g. " ================== WIN GetHorizontalCell 5".
//
// One Checker per board, made by the board and owned by it.
#include <cstdint>
#include <vector>

#include "game/search/GridPos.h"

class Board;
class Cell;

class Checker {
public:
    explicit Checker(Board& board) : myBoard(board) {}

    Board& MyBoard() const { return myBoard; }

    // True when the match is over after `cell` was filled. On a full board `result` is emptied
    // and the answer is true (a draw), whatever lines the last disc completes.
    bool IsFinishGame(const Cell& cell, std::vector<Cell*>& result) const;
    // True when all 42 cells hold a disc.
    bool IsDrawGame() const;
    // True when `cell` lies on an unbroken run of at least 4; `result` is the run, tried
    // vertical, horizontal, top-left, top-right, first winner only.
    bool CheckWin(const Cell& cell, std::vector<Cell*>& result) const;
    // The same verdict without any list.
    bool CheckWin(const Cell& cell) const;

    // The maximal run through `cel` in one direction: vertical bottom to top, horizontal left to
    // right, top-left diagonal from its top-left end, top-right diagonal from its bottom-left end.
    std::vector<Cell*> GetVerticalCell(const Cell& cel) const;
    std::vector<Cell*> GetHorizontalCell(const Cell& cel) const;
    std::vector<Cell*> GetTopLeftCell(const Cell& cel) const;
    std::vector<Cell*> GetTopRightCell(const Cell& cel) const;

    bool CheckWinHorizontal(const Cell& cel) const;
    bool CheckWinVertical(const Cell& cel) const;
    bool CheckWinTopLeft(const Cell& cel) const;
    bool CheckWinTopRight(const Cell& cel) const;

    // The position's score from User2's point of view.
    std::int32_t EvalBoard() const;

private:
    std::vector<Cell*> ToCells(const std::vector<GridPos>& positions) const;

    Board& myBoard;
};
