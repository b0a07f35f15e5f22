#pragma once
// Perfect play on the 7 x 6 board: the exact value of a position and of each of its columns.
//
// A score says who wins and how soon, from the side to move: 0 a draw; for a win with the
// winner's k-th disc of the match, 22 - k, positive when the side to move wins, negative when
// the other side does. So a faster win scores higher and a slower loss less low.
//
// The search is a negamax with alpha-beta over SolverPosition bitboards: it never plays a move
// that hands the other side an immediate win, tries first the column that was best the last
// time the position was met, then the moves that leave the most cells where four could be made
// (threats), the centre first among equals; it keeps both bounds in a transposition table (a
// position of few discs shares its entry with its mirror image, and each child's entry is
// fetched while the moves are ordered), reads the early positions from the opening book, and
// narrows the score with null-window searches. One solver keeps its table between calls (its
// entries stay true for any later position); it is not for two threads at once.
#include <array>
#include <cstdint>
#include <optional>

#include "game/search/BoardGrid.h"
#include "game/search/CellState.h"
#include "game/search/OpeningBook.h"
#include "game/search/SolverPosition.h"
#include "game/search/SolverTable.h"

class ExactSolver {
public:
    // Per column: +N when the side to move wins with its N-th disc from now (this column's
    // counted), -N when the other side wins with its N-th disc after this one, 0 a draw, nothing
    // for a full column.
    using ColumnValues = std::array<std::optional<int>, SolverPosition::COLS>;

    explicit ExactSolver(const OpeningBook& book = OpeningBook::Packaged());

    // The solver the game's Expert and hints share, with the packaged book, made at first use;
    // main thread only.
    static ExactSolver& Shared();

    // The exact score of `p`, a position where nobody has won yet.
    int Solve(const SolverPosition& p);
    ColumnValues Values(const SolverPosition& p);

    // Perfect play's column (as BestColumn(Values(p)) but with far less search); -1 when every
    // column is full.
    int BestMove(const SolverPosition& p);
    // The same within `limit` searched positions (the table keeps what was learnt); when that
    // is not enough, within twice as many more, the column nearest the centre that keeps a win
    // (however slow) or a draw; nothing when that is not enough either or every column loses.
    std::optional<int> BestMove(const SolverPosition& p, std::uint64_t limit);

    // The `limit` the game's Expert and hint give BestMove (the two steps together a few tenths
    // of a second here): beyond that they fall back to the hard computer's search (MoveSearch).
    static constexpr std::uint64_t MOVE_LIMIT = 1'500'000;

    // The column perfect play chooses among `values`: a win as soon as possible, else a draw,
    // else a loss as late as possible; among equals the one nearest the centre, of two as near
    // the left one. -1 when every column is full.
    static int BestColumn(const ColumnValues& values);
    // `grid` with `side` (User1 or User2) to move, as the solver sees it.
    static SolverPosition FromGrid(const BoardGrid& grid, CellState side);

    // Positions searched since the solver was made.
    std::uint64_t Nodes() const { return nodes_; }

private:
    int Negamax(const SolverPosition& p, int alpha, int beta);
    // Negamax for any position where nobody has won yet (the side to move may win at once).
    int Probe(const SolverPosition& p, int alpha, int beta);
    // A column that keeps the outcome (a win or a draw) of `p`, nearest the centre; -1 for a loss.
    int OutcomeMove(const SolverPosition& p);

    SolverTable table_;
    const OpeningBook& book_;
    std::uint64_t nodes_ = 0;
    // A search past `budget_` positions stops, stores nothing more and sets `aborted_`.
    std::uint64_t budget_ = UINT64_MAX;
    bool aborted_ = false;
};
