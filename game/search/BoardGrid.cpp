#include "game/search/BoardGrid.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::int32_t ROWS = Constant::NUM_ROW_BOARD;
constexpr std::int32_t COLS = Constant::NUM_COL_BOARD;

constexpr bool OnBoard(std::int32_t row, std::int32_t col) { return row >= 0 && row < ROWS && col >= 0 && col < COLS; }

} // namespace

// --- Moves ------------------------------------------------------------------------------------------

std::optional<GridPos> BoardGrid::Drop(std::int32_t col, CellState state) {
    if (col < 0 || col >= COLS || IsColumnFull(col) || state == CellState::None) return std::nullopt;
    const GridPos pos{colNumMove_[col], col};
    cells_[pos.row][col] = state;
    ++colNumMove_[col];
    ++numMove_;
    return pos;
}

std::optional<GridPos> BoardGrid::Lift(std::int32_t col) {
    if (col < 0 || col >= COLS || colNumMove_[col] == 0) return std::nullopt;
    --colNumMove_[col];
    --numMove_;
    const GridPos pos{colNumMove_[col], col};
    cells_[pos.row][col] = CellState::None;
    return pos;
}

void BoardGrid::Reset() { *this = BoardGrid{}; }

bool BoardGrid::IsFull() const {
    return std::all_of(colNumMove_.begin(), colNumMove_.end(), [](std::int32_t n) { return n > ROWS - 1; });
}

// --- Win and draw tests -------------------------------------------------------------------------------

bool BoardGrid::IsFinishGame(GridPos cell, std::vector<GridPos>& result, const DiagnosticSink& log) const {
    // The full-board test comes first: the 42nd disc ends the match as a draw even on a line.
    if (IsDrawGame()) {
        result.clear();
        return true;
    }
    return CheckWin(cell, result, log);
}

bool BoardGrid::CheckWin(GridPos cell, std::vector<GridPos>& result, const DiagnosticSink& log) const {
    struct Direction {
        std::vector<GridPos> (BoardGrid::*get)(GridPos) const;
        std::string_view name;
    };
    static constexpr Direction directions[] = {
        {&BoardGrid::GetVerticalCell, "GetVerticalCell"},
        {&BoardGrid::GetHorizontalCell, "GetHorizontalCell"},
        {&BoardGrid::GetTopLeftCell, "GetTopLeftCell"},
        {&BoardGrid::GetTopRightCell, "GetTopRightCell"},
    };
    for (const Direction& direction : directions) {
        result = (this->*direction.get)(cell);
        if (static_cast<std::int32_t>(result.size()) >= Constant::NUM_WIN) {
            if (log) {
                log(" ================== WIN " + std::string(direction.name) + " " + std::to_string(result.size()));
            }
            return true;
        }
    }
    return false;
}

bool BoardGrid::CheckWin(GridPos cell) const {
    return CheckWinHorizontal(cell) || CheckWinVertical(cell) || CheckWinTopLeft(cell) || CheckWinTopRight(cell);
}

std::vector<GridPos> BoardGrid::GetVerticalCell(GridPos cel) const {
    const CellState s = At(cel);
    std::vector<GridPos> run{cel};
    for (std::int32_t r = cel.row + 1; r < ROWS && cells_[r][cel.col] == s; ++r) run.push_back({r, cel.col});
    for (std::int32_t r = cel.row - 1; r >= 0 && cells_[r][cel.col] == s; --r) run.insert(run.begin(), {r, cel.col});
    return run;
}

std::vector<GridPos> BoardGrid::GetHorizontalCell(GridPos cel) const {
    const CellState s = At(cel);
    std::vector<GridPos> run{cel};
    for (std::int32_t c = cel.col + 1; c < COLS && cells_[cel.row][c] == s; ++c) run.push_back({cel.row, c});
    for (std::int32_t c = cel.col - 1; c >= 0 && cells_[cel.row][c] == s; --c) run.insert(run.begin(), {cel.row, c});
    return run;
}

std::vector<GridPos> BoardGrid::GetTopLeftCell(GridPos cel) const {
    const CellState s = At(cel);
    std::vector<GridPos> run{cel};
    // Up-left first, then reversed so the list starts at the top-left end.
    for (GridPos p{cel.row + 1, cel.col - 1}; OnBoard(p.row, p.col) && At(p) == s; p = {p.row + 1, p.col - 1}) {
        run.push_back(p);
    }
    std::reverse(run.begin(), run.end());
    for (GridPos p{cel.row - 1, cel.col + 1}; OnBoard(p.row, p.col) && At(p) == s; p = {p.row - 1, p.col + 1}) {
        run.push_back(p);
    }
    return run;
}

std::vector<GridPos> BoardGrid::GetTopRightCell(GridPos cel) const {
    const CellState s = At(cel);
    std::vector<GridPos> run{cel};
    for (GridPos p{cel.row + 1, cel.col + 1}; OnBoard(p.row, p.col) && At(p) == s; p = {p.row + 1, p.col + 1}) {
        run.push_back(p);
    }
    for (GridPos p{cel.row - 1, cel.col - 1}; OnBoard(p.row, p.col) && At(p) == s; p = {p.row - 1, p.col - 1}) {
        run.insert(run.begin(), p);
    }
    return run;
}

std::int32_t BoardGrid::RunLength(GridPos cel, std::int32_t dRow, std::int32_t dCol) const {
    const CellState s = At(cel);
    std::int32_t n = 0;
    for (GridPos p{cel.row + dRow, cel.col + dCol}; OnBoard(p.row, p.col) && At(p) == s;
         p = {p.row + dRow, p.col + dCol}) {
        ++n;
    }
    return n;
}

bool BoardGrid::CheckWinHorizontal(GridPos cel) const {
    return 1 + RunLength(cel, 0, 1) + RunLength(cel, 0, -1) >= Constant::NUM_WIN;
}

bool BoardGrid::CheckWinVertical(GridPos cel) const {
    return 1 + RunLength(cel, 1, 0) + RunLength(cel, -1, 0) >= Constant::NUM_WIN;
}

bool BoardGrid::CheckWinTopLeft(GridPos cel) const {
    return 1 + RunLength(cel, 1, -1) + RunLength(cel, -1, 1) >= Constant::NUM_WIN;
}

bool BoardGrid::CheckWinTopRight(GridPos cel) const {
    return 1 + RunLength(cel, 1, 1) + RunLength(cel, -1, -1) >= Constant::NUM_WIN;
}

// --- Evaluation ---------------------------------------------------------------------------------------

std::int32_t BoardGrid::EvalBoard() const {
    std::int32_t sum = 0;
    for (std::int32_t c = 0; c < COLS; ++c) {
        const std::int32_t n = colNumMove_[c];
        if (n >= 1 && n <= ROWS - 1) sum += computeValueForLocation(n - 1, c);
    }
    return sum;
}

std::int32_t BoardGrid::computeValueForLocation(std::int32_t row, std::int32_t col) const {
    // (directionVert, directionHor): the first moves the column, the second the row.
    static constexpr std::int32_t directions[8][2] = {
        {-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {0, -1},
    };
    std::int32_t sum = 0;
    for (const auto& d : directions) sum += lookInDirection(row, col, d[0], d[1]);
    return sum;
}

std::int32_t BoardGrid::lookInDirection(std::int32_t x, std::int32_t y, std::int32_t directionVert,
                                        std::int32_t directionHor) const {
    const GridPos neighbour{x + directionHor, y + directionVert};
    if (!OnBoard(neighbour.row, neighbour.col)) return 0;
    // Empty cells weigh against User2 exactly as User1's discs do.
    const std::int32_t w = At(neighbour) == CellState::User2 ? 1 : -1;
    return w * (1 + RunLength(neighbour, directionHor, directionVert));
}
