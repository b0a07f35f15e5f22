#include "game/search/ExactSolver.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "game/search/Analyse.h"

namespace {

// A plain search of its own for the solver to agree with: a 6 x 7 array of cells, every column
// tried in order, a line looked for around each new disc, alpha-beta and nothing more. Scores as
// the solver's: 22 - k for a win with the winner's k-th disc, from the side to move.
class PlainSearch {
public:
    explicit PlainSearch(const std::string& moves) {
        for (const char d : moves) Drop(d - '1');
    }

    // Per column: the score of the side to move after dropping there (nothing for a full column).
    std::array<std::optional<int>, 7> ColumnScores() {
        std::array<std::optional<int>, 7> scores;
        for (int col = 0; col < 7; ++col) {
            if (height_[col] == 6) continue;
            scores[col] = Drop(col) ? Win() : -Negamax(-100, 100);
            Lift(col);
        }
        return scores;
    }

private:
    // The score of the side that just dropped the winning disc.
    int Win() const { return 22 - (discs_ + 1) / 2; }

    int Negamax(int alpha, int beta) {
        if (discs_ == 42) return 0;
        int best = -100;
        for (int col = 0; col < 7 && alpha < beta; ++col) {
            if (height_[col] == 6) continue;
            const int score = Drop(col) ? Win() : -Negamax(-beta, -alpha);
            Lift(col);
            if (score > best) best = score;
            if (score > alpha) alpha = score;
        }
        return best;
    }

    // Drops a disc of the side to move; true when it makes four.
    bool Drop(int col) {
        const int row = height_[col]++;
        const int who = discs_++ % 2 + 1;
        cells_[row][col] = who;
        for (const auto& [dr, dc] : {std::pair{0, 1}, {1, 0}, {1, 1}, {1, -1}}) {
            int run = 1;
            for (const int sign : {1, -1}) {
                for (int r = row + sign * dr, c = col + sign * dc;
                     r >= 0 && r < 6 && c >= 0 && c < 7 && cells_[r][c] == who; r += sign * dr, c += sign * dc)
                    ++run;
            }
            if (run >= 4) return true;
        }
        return false;
    }
    void Lift(int col) {
        cells_[--height_[col]][col] = 0;
        --discs_;
    }

    int cells_[6][7] = {};
    int height_[7] = {};
    int discs_ = 0;
};

SolverPosition PositionOf(const std::string& moves) {
    SolverPosition p;
    for (const char d : moves) p.Play(d - '1');
    return p;
}

// A seeded random match of `discs` discs where nobody has won, or "" when the walk ran into a win.
std::string RandomMoves(std::mt19937& rng, int discs) {
    SolverPosition p;
    std::string moves;
    while (static_cast<int>(moves.size()) < discs) {
        const int col = static_cast<int>(rng() % 7);
        if (!p.CanPlay(col)) continue;
        if (p.IsWinningMove(col)) return "";
        p.Play(col);
        moves += static_cast<char>('1' + col);
    }
    return moves;
}

} // namespace

TEST(ExactSolver, FromTheEmptyBoardTheFirstPlayerWinsOnlyInTheCentreAndTheColumnsBesideItDraw) {
    // The opening book holds every position of one disc; without it this is minutes of search.
    if (OpeningBook::Packaged().Depth() < 1) GTEST_SKIP() << "no opening book linked in";
    EXPECT_EQ(AnalyseExact(CellState::User1, "", ExactSolver::Shared()).line, "1 -20 -21 0 +21 0 -21 -20");
}

TEST(ExactSolver, AWinAtHandIsValuedByItsExactDistance) {
    struct Case {
        const char* what;
        std::string moves;
        std::string line;
    };
    const Case cases[] = {
        // Player 1 holds 3 and 4 of the bottom row: 2 or 5 makes an open three, a win with the
        // second disc from now; player 2 cannot stop both ends.
        {"a win in two is exactly two", "4433", "1 -17 +2 +18 +18 +2 -17 -16"},
        {"a win at once is one; anything but a win or a block lets the other side win", "141414",
         "1 +1 -1 -1 -14 -1 -1 -1"},
    };
    ExactSolver& solver = ExactSolver::Shared();
    for (const Case& c : cases) EXPECT_EQ(AnalyseExact(CellState::User1, c.moves, solver).line, c.line) << c.what;
}

TEST(ExactSolver, AgreesWithAPlainSearchOnPositionsOfFewEmptyCells) {
    std::mt19937 rng(2027);
    // A solver without the book: the positions here are too full for it anyway.
    const OpeningBook none;
    auto solver = std::make_unique<ExactSolver>(none);
    int compared = 0;
    while (compared < 60) {
        const int empty = 8 + compared % 7; // 8 to 14 empty cells
        const std::string moves = RandomMoves(rng, 42 - empty);
        if (moves.empty()) continue;
        const SolverPosition p = PositionOf(moves);
        const ExactSolver::ColumnValues values = solver->Values(p);
        const auto plain = PlainSearch(moves).ColumnScores();
        for (int col = 0; col < 7; ++col) {
            ASSERT_EQ(values[col].has_value(), plain[col].has_value()) << moves << " column " << col + 1;
            if (!plain[col]) continue;
            // The plain score is the mover's after its disc: turn it into moves away as the solver does.
            const int s = *plain[col];
            const int expected = s > 0 ? (43 - p.discs) / 2 - s + 1 : s < 0 ? -((43 - p.discs - 1) / 2 + s + 1) : 0;
            EXPECT_EQ(*values[col], expected) << moves << " column " << col + 1;
        }
        EXPECT_EQ(solver->BestMove(p), ExactSolver::BestColumn(values)) << moves;
        ++compared;
    }
}

TEST(ExactSolver, PackagedBookAgreesWithASearchThatReadsNoBook) {
    // The book's positions along perfect play from the empty board, from where a search without
    // the book is quick.
    const OpeningBook& book = OpeningBook::Packaged();
    const OpeningBook none;
    auto plain = std::make_unique<ExactSolver>(none);
    SolverPosition p;
    int compared = 0;
    while (p.discs < SolverPosition::CELLS && !p.CanWinNext()) {
        if (p.discs >= 16) {
            if (const std::optional<int> score = book.Find(p)) {
                EXPECT_EQ(*score, plain->Solve(p)) << "at " << p.discs << " discs";
                ++compared;
            }
        }
        p.Play(ExactSolver::Shared().BestMove(p));
    }
    if (book.Depth() >= 16) {
        EXPECT_GT(compared, 0);
    }
}

TEST(ExactSolver, BestColumnWinsSoonestThenDrawsThenLosesLatestNearestTheCentre) {
    using V = ExactSolver::ColumnValues;
    constexpr std::optional<int> kFull = std::nullopt;
    struct Case {
        const char* what;
        V values;
        int column;
    };
    const Case cases[] = {
        {"the fastest win", {3, 2, 4, 4, 2, 4, 5}, 4},
        {"a draw over a loss", {-3, 0, -1, -20, 0, -5, -2}, 4},
        {"the slowest loss", {-3, -7, -1, -2, -6, -5, -2}, 1},
        {"a tie nearest the centre, the left of two", {0, 0, 0, kFull, 0, 0, 0}, 2},
        {"every column full", {kFull, kFull, kFull, kFull, kFull, kFull, kFull}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ExactSolver::BestColumn(c.values), c.column) << c.what;
}
