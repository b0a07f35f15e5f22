#include "game/search/ExactSolver.h"

#include <cstdlib>

namespace {

constexpr int CELLS = SolverPosition::CELLS;
// Columns from the centre outwards, the left first of two as near.
constexpr std::array<int, SolverPosition::COLS> CENTRE_FIRST = {3, 2, 4, 1, 5, 0, 6};

// Positions of at most this many discs share table entries with their mirror images: early on,
// where mirror pairs are common and subtrees large, that halves the work; later it is not worth
// the key's cost.
constexpr int MIRROR_DISCS = 16;

// The moves of a position, best looking first; among equal scores in the order added.
class MoveOrder {
public:
    void Add(std::uint64_t move, int col, int score, std::uint64_t key) {
        int i = size_++;
        for (; i > 0 && entries_[i - 1].score < score; --i) entries_[i] = entries_[i - 1];
        entries_[i] = {move, key, col, score};
    }
    int Size() const { return size_; }
    std::uint64_t Move(int i) const { return entries_[i].move; }
    int Column(int i) const { return entries_[i].col; }
    std::uint64_t Key(int i) const { return entries_[i].key; }

private:
    struct Entry {
        std::uint64_t move;
        std::uint64_t key; // the child's table key
        int col;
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

    const std::uint64_t own = p.Key();
    const std::uint64_t key = p.discs <= MIRROR_DISCS ? SolverPosition::CanonicalKey(own) : own;
    const bool mirrored = key != own;
    auto orient = [mirrored](int col) { return mirrored ? SolverPosition::COLS - 1 - col : col; };
    int tried = SolverTable::NO_MOVE;
    if (const SolverTable::Entry* e = table_.Get(key)) {
        if (e->lower > alpha) {
            alpha = e->lower;
            if (alpha >= beta) return alpha;
        }
        if (e->upper < beta) {
            beta = e->upper;
            if (alpha >= beta) return beta;
        }
        if (e->move != SolverTable::NO_MOVE) tried = orient(e->move);
    }
    if (p.discs <= book_.Depth()) {
        if (const std::optional<int> known = book_.Find(p)) return *known;
    }

    // The column that was best here before first, then by the threats each move leaves.
    // Each child's table entry is asked for soon: its bucket is fetched from memory meanwhile.
    MoveOrder order;
    const bool childMirrored = p.discs + 1 <= MIRROR_DISCS;
    for (const int col : CENTRE_FIRST) {
        const std::uint64_t move = next & SolverPosition::ColumnMask(col);
        if (!move) continue;
        const std::uint64_t childKey = p.ChildKey(move);
        const std::uint64_t tableKey = childMirrored ? SolverPosition::CanonicalKey(childKey) : childKey;
        table_.Prefetch(tableKey);
        order.Add(move, col, col == tried ? CELLS : p.MoveScore(move), tableKey);
    }
    const std::uint64_t before = nodes_;
    const int low = alpha;
    int best = -CELLS;
    int bestCol = SolverTable::NO_MOVE;
    for (int i = 0; i < order.Size(); ++i) {
        SolverPosition child = p;
        child.PlayCell(order.Move(i));
        const int score = -Negamax(child, -beta, -alpha);
        if (aborted_) return 0;
        if (score > best) {
            best = score;
            bestCol = order.Column(i);
        }
        if (score >= beta) {
            table_.Put(key, score, CELLS, orient(bestCol), nodes_ - before);
            return score;
        }
        if (score > alpha) alpha = score;
    }
    if (best > low) {
        table_.Put(key, best, best, orient(bestCol), nodes_ - before);
    } else {
        table_.Put(key, -CELLS, best, SolverTable::NO_MOVE, nodes_ - before);
    }
    return best;
}

int ExactSolver::Probe(const SolverPosition& p, int alpha, int beta) {
    if (p.discs >= CELLS) return 0;
    if (p.CanWinNext()) return (CELLS + 1 - p.discs) / 2;
    return Negamax(p, alpha, beta);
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

std::optional<int> ExactSolver::BestMove(const SolverPosition& p, std::uint64_t limit) {
    auto within = [this](std::uint64_t positions, auto&& search) {
        budget_ = nodes_ + positions;
        const int col = search();
        const bool aborted = aborted_;
        budget_ = UINT64_MAX;
        aborted_ = false;
        return aborted ? std::nullopt : std::optional<int>(col);
    };
    if (const std::optional<int> col = within(limit, [&] { return BestMove(p); })) return col;
    // The table keeps what the first search proved, so the second starts ahead.
    const std::optional<int> col = within(2 * limit, [&] { return OutcomeMove(p); });
    if (col && *col >= 0) return col;
    return std::nullopt;
}

int ExactSolver::OutcomeMove(const SolverPosition& p) {
    for (const int col : CENTRE_FIRST)
        if (p.CanPlay(col) && p.IsWinningMove(col)) return col;
    // A win (score 1 or more) or a draw (0), from null windows at the edges of 0.
    int goal = 1;
    if (Probe(p, 0, 1) < 1) {
        goal = 0;
        if (Probe(p, -1, 0) < 0) return -1;
    }
    for (const int col : CENTRE_FIRST) {
        if (!p.CanPlay(col)) continue;
        SolverPosition child = p;
        child.Play(col);
        if (-Probe(child, -goal, -goal + 1) >= goal || aborted_) return col;
    }
    return -1;
}

int ExactSolver::BestMove(const SolverPosition& p) {
    for (const int col : CENTRE_FIRST)
        if (p.CanPlay(col) && p.IsWinningMove(col)) return col;
    const int score = Solve(p);
    // The first column, from the centre out, whose child scores exactly -score: one null window
    // each, most of them answered by the table.
    int last = -1;
    for (const int col : CENTRE_FIRST) {
        if (!p.CanPlay(col)) continue;
        last = col;
        SolverPosition child = p;
        child.Play(col);
        if (-Probe(child, -score, -score + 1) >= score || aborted_) return col;
    }
    return last;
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
