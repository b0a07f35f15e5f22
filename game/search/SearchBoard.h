#pragma once

// The compact board the computer opponent searches on: a snapshot of a BoardGrid taken when a
// search starts, so the live board is never touched. It keeps
//   - one bitboard per side, 7 bits per column (6 cells and an always-empty guard bit above them),
//     so line tests and the columns that still have room are shifts and masks;
//   - for every row and diagonal, an index into a table of its cells (each one of five: empty, a
//     disc of either side, or a disc of either side that is its column's top, as a base-5 number),
//     and the table's entry there;
//   - the evaluation (BoardGrid::EvalBoard) of the position.
// The evaluation sums, over the top disc of every column that is neither empty nor full, the runs
// that start next to it. Those along a row or a diagonal depend only on that line, so the
// evaluation is the sum over the lines of their table entries, plus, per top disc, the empty cells
// above it and the run below it. A drop changes the three lines through the new disc (a new state,
// and a new top unless the column fills) and the three through the disc below (no longer a top):
// six table reads give the change, whatever the position. EvalAfter reads the same six entries
// without changing anything.
// Play and Undo work as a stack (Undo takes back the latest Play); nothing is allocated.

#include <array>
#include <bit>
#include <cstdint>

#include "game/search/BitCount.h"
#include "game/search/BoardGrid.h"
#include "game/search/CellState.h"
#include "game/search/Constant.h"

class SearchBoard {
public:
    static constexpr int COLS = Constant::NUM_COL_BOARD;
    static constexpr int ROWS = Constant::NUM_ROW_BOARD;
    static_assert(COLS == 7 && ROWS == 6 && Constant::NUM_WIN == 4, "the bit layout assumes a 7 x 6 board, lines of 4");

    // Bit of (row, col) is col * COL_BITS + row.
    static constexpr int COL_BITS = ROWS + 1;
    static constexpr int NUM_BITS = COLS * COL_BITS;
    static constexpr std::uint64_t BOTTOM = [] {
        std::uint64_t m = 0;
        for (int c = 0; c < COLS; ++c) m |= std::uint64_t{1} << (c * COL_BITS);
        return m;
    }();
    static constexpr std::uint64_t CELLS = BOTTOM * ((std::uint64_t{1} << ROWS) - 1);

    static constexpr int Bit(int row, int col) { return col * COL_BITS + row; }
    static constexpr std::uint64_t ColumnMask(int col) { return ((std::uint64_t{1} << ROWS) - 1) << (col * COL_BITS); }
    static constexpr int ColumnOfBit(std::uint64_t bit) { return std::countr_zero(bit) / COL_BITS; }

    explicit SearchBoard(const BoardGrid& grid);

    // Discs of `side` (User1 or User2).
    std::uint64_t Discs(CellState side) const { return discs_[Index(side)]; }
    std::uint64_t Occupied() const { return discs_[0] | discs_[1]; }
    // The cell where the next disc of each column with room would land.
    std::uint64_t Playable() const { return (Occupied() + BOTTOM) & CELLS; }
    // The columns with room, bit c for column c.
    unsigned Room() const { return room_; }
    // The position as one number: per column, the User2 discs and a bit just above the top disc.
    std::uint64_t Key() const { return discs_[1] | (Occupied() + BOTTOM); }
    int EmptyCells() const { return ROWS * COLS - PopCount(Occupied()); }
    // True when the two sides' discs are the mirror image of themselves (column c as column 6 - c).
    bool IsMirrorSymmetric() const;

    // Empty cells that would complete a line of 4 through themselves for the side owning `own`.
    static std::uint64_t WinningCells(std::uint64_t own, std::uint64_t occupied);

    // Drops a disc of `side` into `col`, which must have room; Undo lifts the disc of the latest Play.
    void Play(int col, CellState side);
    void Undo();

    // BoardGrid::EvalBoard of the current cells.
    std::int32_t Eval() const { return total_; }

    // The evaluation after a disc of `side` were dropped into `col` (which must have room),
    // computed without playing it.
    std::int32_t EvalAfter(int col, CellState side) const { return total_ + Change(col, side); }

private:
    // The lines through a cell: its row, its rising diagonal (row - col constant) and its falling
    // diagonal (row + col constant), numbered rows 0..5, rising 6..17, falling 18..29. A position
    // on a line counts columns from the line's first column.
    static constexpr int NUM_LINES = ROWS + 2 * (ROWS + COLS - 1);
    static constexpr std::uint8_t NO_LINE = NUM_LINES;
    // A cell's digit on a line (times its place value 5^pos): 0 empty, 1 a User1 disc, 2 a User1
    // disc that is its column's top, 3 a User2 disc, 4 a User2 top.
    struct LineRef {
        std::uint32_t unit; // the cell's place value on the line
        // What a drop here of User1, of User2, adds to the line's index: a top's digit, or a plain
        // disc's when the drop fills the column.
        std::uint32_t drop[2];
        std::uint32_t top; // what the cell's disc loses on the line when it stops being a top
        std::uint8_t line;
    };
    // What a drop into a cell changes: the cell's three lines (as a plain disc when the drop fills
    // the column), and those of the disc below it, which stops being a top (a line of no cells,
    // worth nothing, when there is none), so a drop takes no branch.
    struct CellLines {
        LineRef own[3];
        LineRef below[3];
        std::int32_t up;   // the empty cells above it as a top, 0 when the drop fills the column
        std::int32_t mask; // all ones when it becomes a top, else 0
    };
    // For each line length n, longest first, 5^n line numbers (the cells' digits times their place
    // values, summed): the sum over the line's tops of the two runs along the line that start next
    // to each (its own cell not looked at), +length for a User2 run, -length for a User1 or an
    // empty run, nothing past the line's ends. A line's index into the table is its part's
    // offset + its number. (Only a disc can be a top, so five digits a cell are all there is.)
    static constexpr int SUM_SIZE = 78125 + 15625 + 3125 + 625 + 125 + 25 + 5;
    using SumTable = std::array<std::int8_t, SUM_SIZE>;
    // Built at compile time.
    static const SumTable& Tables();
    static constexpr SumTable MakeSumTable();
    static const SumTable SUM_TABLE;
    static constexpr std::array<CellLines, NUM_BITS> MakeCellLines();
    static const std::array<CellLines, NUM_BITS> CELL_LINES;
    // Each line's index on the empty board: where its length's part starts.
    static constexpr std::array<std::uint32_t, NUM_LINES + 1> MakeLineStart();
    static const std::array<std::uint32_t, NUM_LINES + 1> LINE_START;

    static constexpr int Index(CellState side) { return side == CellState::User2 ? 1 : 0; }

    // The vertical part of the term of a disc dropped at bit `x` of `col` as the column's top:
    // the empty cells above it, and the run of the disc below it (the column's top so far).
    std::int32_t Vertical(int x, int col) const { return (CELL_LINES[x].up + run_[col]) & CELL_LINES[x].mask; }
    // The run of a column's top (see run_) once a disc of `side` lands on a top whose run is `run`.
    static constexpr std::int32_t NextRun(std::int32_t run, CellState side) {
        return side == CellState::User2 ? (run > 0 ? run + 1 : 1) : (run < 0 ? run - 1 : -1);
    }
    // Change of the evaluation when a disc of `side` drops into `col`.
    std::int32_t Change(int col, CellState side) const;

    std::array<std::uint64_t, 2> discs_{};
    std::array<int, COLS> heights_{};
    unsigned room_ = 0;
    // Per line: its index into the table, and the table's entry there.
    // The extra last line has no cell: index 0 and entry 0 for good.
    struct LineState {
        std::uint32_t index;
        std::int32_t sum;
    };
    std::array<LineState, NUM_LINES + 1> lines_{};
    // Per column: the vertical part of its top disc's term, 0 for an empty or a full column.
    std::array<std::int32_t, COLS> vertical_{};
    // Per column: the run of its top disc, as a term counts it: +n for n User2 discs on top of
    // each other, -n for User1 discs, 0 for an empty column.
    std::array<std::int32_t, COLS> run_{};
    std::int32_t total_ = 0;
    struct Saved {
        std::int32_t total;
        std::int32_t vertical;
        std::int32_t run;
        std::int32_t col;
        // The new disc's three lines, then those of the disc below it.
        LineState lines[6];
    };
    // Written by Play before Undo reads it, so left uninitialised (a search makes a board each time).
    std::array<Saved, COLS * ROWS> saved_;
    int numSaved_ = 0;
    const SumTable& sum_;
};

inline std::uint64_t SearchBoard::WinningCells(std::uint64_t own, std::uint64_t occupied) {
    // Three below.
    std::uint64_t r = (own << 1) & (own << 2) & (own << 3);
    // For each line direction (step 7 horizontal, 6 and 8 the diagonals): three on one side, or
    // two on one side and one on the other. The guard bits stop lines at the columns' ends.
    for (const int s : {COL_BITS, COL_BITS - 1, COL_BITS + 1}) {
        std::uint64_t p = (own << s) & (own << 2 * s);
        r |= p & (own << 3 * s);
        r |= p & (own >> s);
        p = (own >> s) & (own >> 2 * s);
        r |= p & (own << s);
        r |= p & (own >> 3 * s);
    }
    return r & (CELLS ^ occupied);
}

inline std::int32_t SearchBoard::Change(int col, CellState side) const {
    const int x = Bit(heights_[col], col);
    const CellLines& cell = CELL_LINES[x];
    const int who = Index(side);
    const std::int8_t* sum = sum_.data();
    std::int32_t change = Vertical(x, col) - vertical_[col];
    for (int i = 0; i < 3; ++i) {
        const LineState& own = lines_[cell.own[i].line];
        const LineState& below = lines_[cell.below[i].line];
        change += sum[own.index + cell.own[i].drop[who]] - own.sum;
        change += sum[below.index - cell.below[i].top] - below.sum;
    }
    return change;
}

inline void SearchBoard::Play(int col, CellState side) {
    Saved& saved = saved_[numSaved_++];
    saved.total = total_;
    saved.vertical = vertical_[col];
    saved.run = run_[col];
    saved.col = col;
    const int x = Bit(heights_[col]++, col);
    room_ &= ~(static_cast<unsigned>(heights_[col] == ROWS) << col);
    const CellLines& cell = CELL_LINES[x];
    const int who = Index(side);
    const std::int8_t* sum = sum_.data();
    std::int32_t total = total_ - vertical_[col];
    for (int i = 0; i < 3; ++i) {
        LineState& own = lines_[cell.own[i].line];
        saved.lines[i] = own;
        own.index += cell.own[i].drop[who];
        const std::int32_t s = sum[own.index];
        total += s - own.sum;
        own.sum = s;
    }
    for (int i = 0; i < 3; ++i) {
        LineState& below = lines_[cell.below[i].line];
        saved.lines[3 + i] = below;
        below.index -= cell.below[i].top;
        const std::int32_t s = sum[below.index];
        total += s - below.sum;
        below.sum = s;
    }
    // The run down from the new top looks at the discs below, not at the new one.
    vertical_[col] = Vertical(x, col);
    total_ = total + vertical_[col];
    run_[col] = NextRun(run_[col], side);
    discs_[who] |= std::uint64_t{1} << x;
}

inline void SearchBoard::Undo() {
    const Saved& saved = saved_[--numSaved_];
    const int col = saved.col;
    const int x = Bit(--heights_[col], col);
    room_ |= 1u << col;
    const CellLines& cell = CELL_LINES[x];
    const std::uint64_t bit = std::uint64_t{1} << x;
    // Backwards, so a line met twice (the bottom row's missing lines below) ends as it was first.
    for (int i = 2; i >= 0; --i) lines_[cell.below[i].line] = saved.lines[3 + i];
    for (int i = 2; i >= 0; --i) lines_[cell.own[i].line] = saved.lines[i];
    vertical_[col] = saved.vertical;
    run_[col] = saved.run;
    total_ = saved.total;
    discs_[0] &= ~bit;
    discs_[1] &= ~bit;
}
