#include "game/board/Checker.h"

#include <string>
#include <string_view>

#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "platform/core/Debug.h"

namespace {

void LogLine(std::string_view line) { Platform::Debug::Log(std::string(line)); }

} // namespace

std::vector<Cell*> Checker::ToCells(const std::vector<GridPos>& positions) const {
    std::vector<Cell*> cells;
    cells.reserve(positions.size());
    for (const GridPos& pos : positions) cells.push_back(myBoard.CellAt(pos));
    return cells;
}

bool Checker::IsFinishGame(const Cell& cell, std::vector<Cell*>& result) const {
    std::vector<GridPos> run;
    const bool over = myBoard.Grid().IsFinishGame(cell.Pos(), run, LogLine);
    result = ToCells(run);
    return over;
}

bool Checker::IsDrawGame() const { return myBoard.Grid().IsDrawGame(); }

bool Checker::CheckWin(const Cell& cell, std::vector<Cell*>& result) const {
    std::vector<GridPos> run;
    const bool won = myBoard.Grid().CheckWin(cell.Pos(), run, LogLine);
    result = ToCells(run);
    return won;
}

bool Checker::CheckWin(const Cell& cell) const { return myBoard.Grid().CheckWin(cell.Pos()); }

std::vector<Cell*> Checker::GetVerticalCell(const Cell& cel) const {
    return ToCells(myBoard.Grid().GetVerticalCell(cel.Pos()));
}
std::vector<Cell*> Checker::GetHorizontalCell(const Cell& cel) const {
    return ToCells(myBoard.Grid().GetHorizontalCell(cel.Pos()));
}
std::vector<Cell*> Checker::GetTopLeftCell(const Cell& cel) const {
    return ToCells(myBoard.Grid().GetTopLeftCell(cel.Pos()));
}
std::vector<Cell*> Checker::GetTopRightCell(const Cell& cel) const {
    return ToCells(myBoard.Grid().GetTopRightCell(cel.Pos()));
}

bool Checker::CheckWinHorizontal(const Cell& cel) const { return myBoard.Grid().CheckWinHorizontal(cel.Pos()); }
bool Checker::CheckWinVertical(const Cell& cel) const { return myBoard.Grid().CheckWinVertical(cel.Pos()); }
bool Checker::CheckWinTopLeft(const Cell& cel) const { return myBoard.Grid().CheckWinTopLeft(cel.Pos()); }
bool Checker::CheckWinTopRight(const Cell& cel) const { return myBoard.Grid().CheckWinTopRight(cel.Pos()); }

std::int32_t Checker::EvalBoard() const { return myBoard.Grid().EvalBoard(); }
