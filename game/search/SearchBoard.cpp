#include "game/search/SearchBoard.h"

namespace {

constexpr int Pow5(int n) {
    int p = 1;
    for (int i = 0; i < n; ++i) p *= 5;
    return p;
}

// A cell's digit on a line.
constexpr std::uint32_t EMPTY = 0;
constexpr std::uint32_t USER1 = 1;
constexpr std::uint32_t USER2 = 3;
constexpr std::uint32_t TOP = 1; // added to a disc's digit while it is its column's top

// The line of `family` (0 row, 1 rising diagonal, 2 falling diagonal) through (row, col).
struct LineOf {
    int line;
    int firstCol;
    int length;
};

constexpr LineOf FindLine(int family, int row, int col) {
    constexpr int ROWS = SearchBoard::ROWS;
    constexpr int COLS = SearchBoard::COLS;
    if (family == 0) return {row, 0, COLS};
    if (family == 1) {
        const int d = row - col; // -6..5
        const int firstCol = d < 0 ? -d : 0;
        const int firstRow = d < 0 ? 0 : d;
        const int length = (ROWS - firstRow) < (COLS - firstCol) ? (ROWS - firstRow) : (COLS - firstCol);
        return {ROWS + d + (COLS - 1), firstCol, length};
    }
    const int s = row + col; // 0..11
    const int firstCol = s < ROWS ? 0 : s - (ROWS - 1);
    const int firstRow = s - firstCol; // the line falls to the right from there
    const int length = (firstRow + 1) < (COLS - firstCol) ? (firstRow + 1) : (COLS - firstCol);
    return {ROWS + (ROWS + COLS - 1) + s, firstCol, length};
}

// Where the part for lines of `length` starts, the longest lines' first.
constexpr std::uint32_t SumOffset(int length) {
    std::uint32_t offset = 0;
    for (int n = SearchBoard::COLS; n > length; --n) offset += static_cast<std::uint32_t>(Pow5(n));
    return offset;
}

} // namespace

constexpr std::array<SearchBoard::CellLines, SearchBoard::NUM_BITS> SearchBoard::MakeCellLines() {
    std::array<CellLines, NUM_BITS> cells{};
    for (int col = 0; col < COLS; ++col) {
        for (int row = 0; row < ROWS; ++row) {
            CellLines& c = cells[Bit(row, col)];
            const bool becomesTop = row < ROWS - 1;
            for (int f = 0; f < 3; ++f) {
                const LineOf l = FindLine(f, row, col);
                const int pos = col - l.firstCol;
                const std::uint32_t unit = static_cast<std::uint32_t>(Pow5(pos));
                const std::uint32_t top = becomesTop ? TOP * unit : 0u;
                c.own[f] = {unit, {USER1 * unit + top, USER2 * unit + top}, top, static_cast<std::uint8_t>(l.line)};
                c.below[f] = {0, {0, 0}, 0, NO_LINE};
                if (row > 0) {
                    const LineOf b = FindLine(f, row - 1, col);
                    const std::uint32_t belowUnit = static_cast<std::uint32_t>(Pow5(col - b.firstCol));
                    c.below[f] = {belowUnit, {0, 0}, TOP * belowUnit, static_cast<std::uint8_t>(b.line)};
                }
            }
            c.up = becomesTop ? -(ROWS - 1 - row) : 0;
            c.mask = becomesTop ? -1 : 0;
        }
    }
    return cells;
}

constexpr std::array<SearchBoard::CellLines, SearchBoard::NUM_BITS> SearchBoard::CELL_LINES = MakeCellLines();

constexpr std::array<std::uint32_t, SearchBoard::NUM_LINES + 1> SearchBoard::MakeLineStart() {
    std::array<std::uint32_t, NUM_LINES + 1> start{};
    for (int col = 0; col < COLS; ++col) {
        for (int row = 0; row < ROWS; ++row) {
            for (int f = 0; f < 3; ++f) {
                const LineOf l = FindLine(f, row, col);
                start[l.line] = SumOffset(l.length);
            }
        }
    }
    return start;
}

constexpr std::array<std::uint32_t, SearchBoard::NUM_LINES + 1> SearchBoard::LINE_START = MakeLineStart();

constexpr SearchBoard::SumTable SearchBoard::MakeSumTable() {
    SumTable sum{};
    for (int n = COLS; n >= 1; --n) {
        for (int code = 0; code < Pow5(n); ++code) {
            CellState states[COLS] = {};
            bool tops[COLS] = {};
            for (int i = 0, c = code; i < n; ++i, c /= 5) {
                const std::uint32_t digit = static_cast<std::uint32_t>(c % 5);
                states[i] = digit == EMPTY ? CellState::None : digit < USER2 ? CellState::User1 : CellState::User2;
                tops[i] = digit == USER1 + TOP || digit == USER2 + TOP;
            }
            // The runs next to each top.
            int total = 0;
            for (int pos = 0; pos < n; ++pos) {
                if (!tops[pos]) continue;
                for (const int step : {-1, 1}) {
                    const int q = pos + step;
                    if (q < 0 || q >= n) continue;
                    const CellState s = states[q];
                    int run = 0;
                    for (int i = q; i >= 0 && i < n && states[i] == s; i += step) ++run;
                    total += s == CellState::User2 ? run : -run;
                }
            }
            sum[SumOffset(n) + static_cast<std::uint32_t>(code)] = static_cast<std::int8_t>(total);
        }
    }
    return sum;
}

// Built by the compiler: a search, and the `analyse` command, start with nothing to fill.
constexpr SearchBoard::SumTable SearchBoard::SUM_TABLE = MakeSumTable();

const SearchBoard::SumTable& SearchBoard::Tables() { return SUM_TABLE; }

SearchBoard::SearchBoard(const BoardGrid& grid) : sum_(Tables()) {
    for (int line = 0; line <= NUM_LINES; ++line) lines_[line].index = LINE_START[line];
    for (int col = 0; col < COLS; ++col) {
        heights_[col] = grid.ColumnCount(col);
        if (heights_[col] < ROWS) room_ |= 1u << col;
        for (int row = 0; row < heights_[col]; ++row) {
            const CellState s = grid.At(row, col);
            const int x = Bit(row, col);
            discs_[Index(s)] |= std::uint64_t{1} << x;
            const std::uint32_t digit = s == CellState::User2 ? USER2 : USER1;
            for (const LineRef& ref : CELL_LINES[x].own) lines_[ref.line].index += digit * ref.unit;
        }
    }
    for (int col = 0; col < COLS; ++col) {
        const int h = heights_[col];
        // The run of the top disc, and the one of the disc below it, which the top's term reads.
        std::int32_t below = 0;
        for (int row = 0; row < h; ++row) {
            below = run_[col];
            run_[col] = NextRun(run_[col], grid.At(row, col));
        }
        if (h >= 1 && h <= ROWS - 1) {
            const int x = Bit(h - 1, col);
            vertical_[col] = (CELL_LINES[x].up + below) & CELL_LINES[x].mask;
            total_ += vertical_[col];
            for (const LineRef& ref : CELL_LINES[x].own) lines_[ref.line].index += ref.top;
        }
    }
    for (int line = 0; line <= NUM_LINES; ++line) {
        lines_[line].sum = sum_[lines_[line].index];
        total_ += lines_[line].sum;
    }
}

bool SearchBoard::IsMirrorSymmetric() const {
    for (int col = 0; col < COLS / 2; ++col) {
        for (const std::uint64_t d : discs_) {
            if (((d >> (col * COL_BITS)) & ColumnMask(0)) != ((d >> ((COLS - 1 - col) * COL_BITS)) & ColumnMask(0)))
                return false;
        }
    }
    return true;
}
