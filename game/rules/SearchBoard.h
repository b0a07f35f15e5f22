#pragma once

// The compact board the computer opponent searches on: a snapshot of a BoardGrid taken when a
// search starts, so the live board is never touched. It keeps
//   - one bitboard per side, 7 bits per column (6 cells and an always-empty guard bit above them),
//     so line tests and the columns that still have room are shifts and masks;
//   - every row and diagonal as a base-3 number of its cells' states, and which of its cells are
//     columns' top discs;
//   - the evaluation (BoardGrid::EvalBoard) of the position and the term of every column's top disc.
// The evaluation sums, over the top disc of every column that is neither empty nor full, the runs
// that start next to it. A top disc's runs along a row or a diagonal depend only on that line, so
// tables indexed by a line's number give them: for one position on the line, and summed over a set
// of positions (the line's top discs). A drop changes one cell, so the evaluation after it is the
// old one minus the old top's term, plus the change of the three lines through the new disc for
// the top discs on them, the new disc counted among them (a top's term does not look at its own
// cell): six table reads and the run down the column, whatever the position. Play also updates the
// terms of the top discs on those lines.
// Play and Undo work as a stack (Undo takes back the latest Play); nothing is allocated.

#include <array>
#include <bit>
#include <cstdint>

#include "game/rules/BoardGrid.h"
#include "game/rules/CellState.h"
#include "game/rules/Constant.h"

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
    int Height(int col) const { return heights_[col]; }
    int EmptyCells() const { return ROWS * COLS - std::popcount(Occupied()); }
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
    struct LineRef {
        std::uint32_t valueOffset;  // the line's part of LineTables::value (by its length)
        std::uint32_t sumOffset;    // ... and of LineTables::sum
        std::uint16_t pow;          // 3^pos: a state times this is the cell's share of the line's number
        std::uint8_t line;
        std::uint8_t pos;
        std::uint8_t length;
        std::uint8_t firstCol;  // column of position 0
    };
    struct CellLines {
        LineRef ref[3];
    };
    // For each line length n, longest first:
    //   value: 3^n line numbers x n positions: the two runs along the line that start next to the
    //          position (its own cell not looked at), +length for a User2 run, -length for a User1
    //          or an empty run, nothing past the line's ends;
    //   sum:   3^n line numbers x 2^n sets of positions: the sum of `value` over the set.
    static constexpr int VALUE_SIZE = 2187 * 7 + 729 * 6 + 243 * 5 + 81 * 4 + 27 * 3 + 9 * 2 + 3 * 1;
    static constexpr int SUM_SIZE = 2187 * 128 + 729 * 64 + 243 * 32 + 81 * 16 + 27 * 8 + 9 * 4 + 3 * 2;
    struct LineTables {
        std::array<std::int8_t, VALUE_SIZE> value;
        std::array<std::int8_t, SUM_SIZE> sum;
    };
    // Built once, on first use.
    static const LineTables& Tables();
    static void BuildTables(LineTables& tables);
    static constexpr std::array<CellLines, NUM_BITS> MakeCellLines();
    static const std::array<CellLines, NUM_BITS> CELL_LINES;

    static constexpr int Index(CellState side) { return side == CellState::User2 ? 1 : 0; }

    // The evaluation term of the cell at bit `x` (row <= 4) as a column's top.
    std::int32_t TopTerm(int x, int row) const;
    // The run straight down from the cell at bit `x` (row >= 1): of the disc below, never empty.
    std::int32_t DownRun(int x) const;
    // Change of the evaluation when a disc of `side` drops into `col`.
    std::int32_t Change(int col, CellState side) const;
    // Flips the cell at bit `x` as a top disc on its three lines.
    void FlipTop(int x);

    std::array<std::uint64_t, 2> discs_{};
    std::array<int, COLS> heights_{};
    std::array<unsigned, NUM_LINES> codes_{};
    // Per line: positions of the top discs of columns with 1..5 discs.
    std::array<std::uint8_t, NUM_LINES> lineTops_{};
    // Per column: the term of its top disc, 0 for an empty or a full column.
    std::array<std::int32_t, COLS> topTerm_{};
    std::int32_t total_ = 0;
    struct Saved {
        std::array<std::int32_t, COLS> topTerm;
        std::int32_t total;
        std::int32_t col;
    };
    std::array<Saved, COLS * ROWS> saved_{};
    int numSaved_ = 0;
    const LineTables& tables_;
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

inline std::int32_t SearchBoard::DownRun(int x) const {
    const bool user2 = (discs_[1] >> (x - 1)) & 1;
    const std::int32_t run = std::countl_one((user2 ? discs_[1] : discs_[0]) << (64 - x));
    return user2 ? run : -run;
}

inline std::int32_t SearchBoard::TopTerm(int x, int row) const {
    // Straight up from a top disc is always a run of empty cells to the top edge.
    std::int32_t value = -(ROWS - 1 - row);
    if (row > 0) value += DownRun(x);
    const std::int8_t* table = tables_.value.data();
    for (const LineRef& ref : CELL_LINES[x].ref) value += table[ref.valueOffset + codes_[ref.line] * ref.length + ref.pos];
    return value;
}

inline std::int32_t SearchBoard::Change(int col, CellState side) const {
    const int row = heights_[col];
    const int x = Bit(row, col);
    const bool becomesTop = row < ROWS - 1;
    // The old top leaves the sum.
    std::int32_t change = -topTerm_[col];
    // The new top (unless the disc fills the column) joins it: its runs up and down here, those
    // along its lines with the change those lines make for the other top discs on them.
    if (becomesTop) change += -(ROWS - 1 - row) + (row > 0 ? DownRun(x) : 0);
    const unsigned state = static_cast<unsigned>(side);
    const std::int8_t* sum = tables_.sum.data();
    for (const LineRef& ref : CELL_LINES[x].ref) {
        const unsigned tops = lineTops_[ref.line];
        const unsigned code = codes_[ref.line];
        const unsigned after = tops | (becomesTop ? 1u << ref.pos : 0u);
        change += sum[ref.sumOffset + ((code + state * ref.pow) << ref.length) + after] -
                  sum[ref.sumOffset + (code << ref.length) + tops];
    }
    return change;
}

inline void SearchBoard::FlipTop(int x) {
    for (const LineRef& ref : CELL_LINES[x].ref) lineTops_[ref.line] ^= static_cast<std::uint8_t>(1u << ref.pos);
}

inline void SearchBoard::Play(int col, CellState side) {
    saved_[numSaved_++] = {topTerm_, total_, col};
    total_ += Change(col, side);
    const int row = heights_[col]++;
    const int x = Bit(row, col);
    const unsigned state = static_cast<unsigned>(side);
    const std::int8_t* table = tables_.value.data();
    for (const LineRef& ref : CELL_LINES[x].ref) {
        const unsigned code = codes_[ref.line];
        const unsigned newCode = code + state * ref.pow;
        codes_[ref.line] = newCode;
        // The top discs on this line see the new disc.
        const std::int8_t* before = table + ref.valueOffset + code * ref.length;
        const std::int8_t* after = table + ref.valueOffset + newCode * ref.length;
        for (unsigned tops = lineTops_[ref.line]; tops != 0; tops &= tops - 1) {
            const int pos = std::countr_zero(tops);
            topTerm_[ref.firstCol + pos] += after[pos] - before[pos];
        }
    }
    discs_[Index(side)] |= std::uint64_t{1} << x;
    if (row > 0) FlipTop(x - 1);
    if (row < ROWS - 1) {
        FlipTop(x);
        topTerm_[col] = TopTerm(x, row);
    } else {
        topTerm_[col] = 0;
    }
}

inline void SearchBoard::Undo() {
    const Saved& s = saved_[--numSaved_];
    topTerm_ = s.topTerm;
    total_ = s.total;
    const int row = --heights_[s.col];
    const int x = Bit(row, s.col);
    const std::uint64_t bit = std::uint64_t{1} << x;
    const unsigned state = (discs_[1] & bit) ? 2u : 1u;
    for (const LineRef& ref : CELL_LINES[x].ref) codes_[ref.line] -= state * ref.pow;
    discs_[0] &= ~bit;
    discs_[1] &= ~bit;
    if (row < ROWS - 1) FlipTop(x);
    if (row > 0) FlipTop(x - 1);
}
