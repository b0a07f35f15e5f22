#include "game/search/ExactSolver.h"

#include <cstdlib>

namespace {

constexpr int CELLS = SolverPosition::CELLS;
// Columns from the centre outwards, the left first of two as near.
constexpr std::array<int, SolverPosition::COLS> CENTRE_FIRST = {3, 2, 4, 1, 5, 0, 6};

// The moves of a position, best looking first; among equal scores in the order added.
class MoveOrder {
public:
    void Add(std::uint64_t move, int score) {
        int i = size_++;
        for (; i > 0 && entries_[i - 1].score < score; --i) entries_[i] = entries_[i - 1];
        entries_[i] = {move, score};
    }
    int Size() const { return size_; }
    std::uint64_t operator[](int i) const { return entries_[i].move; }

private:
    struct Entry {
        std::uint64_t move;
        int score;
    };
    std::array<Entry, SolverPosition::COLS> entries_{};
    int size_ = 0;
};

} // namespace

ExactSolver::ExactSolver(const OpeningBook& book) : book_(book) {}

ExactSolver& ExactSolver::Shared() {
    static ExactSolver solver;
    return solver;
}

int ExactSolver::Negamax(const SolverPosition& p, int alpha, int beta) {
    if (++nodes_ > budget_) aborted_ = true;
    if (aborted_) return 0;
    const std::uint64_t next = p.NonLosingMoves();
    // Every move hands the other side a win with its next disc.
    if (next == 0) return -(CELLS - p.discs) / 2;
    if (p.discs >= CELLS - 2) return 0;
    // The other side cannot win with its next disc, nor this side (checked before coming here).
    const int lowest = -(CELLS - 2 - p.discs) / 2;
    if (alpha < lowest) {
        alpha = lowest;
        if (alpha >= beta) return alpha;
    }
    const int highest = (CELLS - 1 - p.discs) / 2;
    if (beta > highest) {
        beta = highest;
        if (alpha >= beta) return beta;
    }

    const std::uint64_t key = p.Key();
    if (const std::optional<SolverTable::Bound> bound = table_.Get(key)) {
        if (bound->lower && bound->value > alpha) {
            alpha = bound->value;
            if (alpha >= beta) return alpha;
        } else if (!bound->lower && bound->value < beta) {
            beta = bound->value;
            if (alpha >= beta) return beta;
        }
    }
    if (const std::optional<int> known = book_.Find(p)) return *known;

    MoveOrder order;
    for (const int col : CENTRE_FIRST) {
        const std::uint64_t move = next & SolverPosition::ColumnMask(col);
        if (move) order.Add(move, p.MoveScore(move));
    }
    for (int i = 0; i < order.Size(); ++i) {
        SolverPosition child = p;
        child.PlayCell(order[i]);
        const int score = -Negamax(child, -beta, -alpha);
        if (aborted_) return 0;
        if (score >= beta) {
            table_.Put(key, score, true);
            return score;
        }
        if (score > alpha) alpha = score;
    }
    table_.Put(key, alpha, false);
    return alpha;
}

int ExactSolver::Solve(const SolverPosition& p) {
    if (p.discs >= CELLS) return 0;
    if (p.CanWinNext()) return (CELLS + 1 - p.discs) / 2;
    int lo = -(CELLS - p.discs) / 2;
    int hi = (CELLS + 1 - p.discs) / 2;
    while (lo < hi && !aborted_) {
        // Null windows, first near 0 (where most scores are) and then halving towards the ends.
        int probe = lo + (hi - lo) / 2;
        if (probe <= 0 && lo / 2 < probe) {
            probe = lo / 2;
        } else if (probe >= 0 && hi / 2 > probe) {
            probe = hi / 2;
        }
        const int r = Negamax(p, probe, probe + 1);
        if (r <= probe) {
            hi = r;
        } else {
            lo = r;
        }
    }
    return lo;
}

std::optional<ExactSolver::ColumnValues> ExactSolver::Values(const SolverPosition& p, std::uint64_t limit) {
    budget_ = nodes_ + limit;
    const ColumnValues values = Values(p);
    const bool aborted = aborted_;
    budget_ = UINT64_MAX;
    aborted_ = false;
    if (aborted) return std::nullopt;
    return values;
}

ExactSolver::ColumnValues ExactSolver::Values(const SolverPosition& p) {
    ColumnValues values;
    for (int col = 0; col < SolverPosition::COLS; ++col) {
        if (!p.CanPlay(col)) continue;
        if (p.IsWinningMove(col)) {
            values[col] = 1;
            continue;
        }
        SolverPosition child = p;
        child.Play(col);
        const int s = Solve(child);
        // A score s > 0 of the side to move at d discs is a win with its (CELLS + 1 - d) / 2 - s + 1-th
        // disc from there.
        if (s > 0) {
            values[col] = -((CELLS + 1 - child.discs) / 2 - s + 1);
        } else if (s < 0) {
            values[col] = (CELLS + 1 - p.discs) / 2 + s + 1;
        } else {
            values[col] = 0;
        }
    }
    return values;
}

int ExactSolver::BestColumn(const ColumnValues& values) {
    // A rank that orders the values: wins by speed, then the draw, then losses by delay.
    auto rank = [](int v) { return v > 0 ? 100 - v : v < 0 ? -100 - v : 0; };
    int best = -1;
    for (const int col : CENTRE_FIRST) {
        if (values[col] && (best < 0 || rank(*values[col]) > rank(*values[best]))) best = col;
    }
    return best;
}

SolverPosition ExactSolver::FromGrid(const BoardGrid& grid, CellState side) {
    SolverPosition p;
    for (int col = 0; col < SolverPosition::COLS; ++col) {
        for (int row = 0; row < grid.ColumnCount(col); ++row) {
            const std::uint64_t bit = std::uint64_t{1} << SearchBoard::Bit(row, col);
            p.occupied |= bit;
            if (grid.At(row, col) == side) p.own |= bit;
        }
    }
    p.discs = grid.NumMove();
    return p;
}
