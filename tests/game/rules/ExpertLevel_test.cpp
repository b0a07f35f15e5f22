// The Expert level in play. FIAR_EXPERT_MATCHES (default 1) sets how many matches against Hard
// Expert plays on each side; the benchmark bench_exact plays 200.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/rules/SeededRandomSource.h"
#include "game/search/BoardGrid.h"
#include "game/search/ExactSolver.h"
#include "game/search/MoveSearch.h"

namespace {

struct Result {
    CellState winner = CellState::None; // None for a draw
    int discs = 0;                      // on the board at the end
};

// Plays from `moves` to the end, User1 at `first` and User2 at `second`.
Result PlayOut(const std::string& moves, LevelAI first, LevelAI second, std::uint32_t seed) {
    SeededRandomSource random(seed);
    BoardGrid grid;
    CellState side = CellState::User1;
    for (const char d : moves) {
        grid.Drop(d - '1', side);
        side = OtherSide(side);
    }
    for (;;) {
        const std::int32_t col = MoveSearch::FindMove(grid, side, side == CellState::User1 ? first : second, random);
        const std::optional<GridPos> cell = grid.Drop(col, side);
        if (grid.CheckWin(*cell)) return {side, grid.NumMove()};
        if (grid.IsFull()) return {CellState::None, grid.NumMove()};
        side = OtherSide(side);
    }
}

int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

} // namespace

TEST(ExpertLevel, AgainstItselfEndsAsTheSolverSaysAtTheDiscItSays) {
    // Mid-game positions, player 1 to move: a win in 10, a loss, a win in 11 (solver's values).
    for (const std::string moves : {"363767665174726121", "27227233256623", "61155412653734"}) {
        SCOPED_TRACE(moves);
        SolverPosition p;
        for (const char d : moves) p.Play(d - '1');
        const ExactSolver::ColumnValues values = ExactSolver::Shared().Values(p);
        const int best = *values[ExactSolver::BestColumn(values)];
        const Result result = PlayOut(moves, LevelAI::Expert, LevelAI::Expert, 1);
        if (best > 0) {
            EXPECT_EQ(result.winner, CellState::User1);
            EXPECT_EQ(result.discs, p.discs + 2 * best - 1) << "the winner's " << best << "th disc from now";
        } else if (best < 0) {
            EXPECT_EQ(result.winner, CellState::User2);
            EXPECT_EQ(result.discs, p.discs + 2 * -best) << "the other side's " << -best << "th disc";
        } else {
            EXPECT_EQ(result.winner, CellState::None);
        }
    }
}

TEST(ExpertLevel, MovingFirstBeatsItselfWithTheLastDiscItCouldWinWith) {
    // The empty board is a first player's win with its 21st disc (+21 in the centre), so perfect
    // play on both sides ends with the 41st disc of the match.
    const Result result = PlayOut("", LevelAI::Expert, LevelAI::Expert, 1);
    EXPECT_EQ(result.winner, CellState::User1);
    EXPECT_EQ(result.discs, 41);
}

TEST(ExpertLevel, NeverLosesToHardOnEitherSide) {
    const int matches = Setting("FIAR_EXPERT_MATCHES", 1);
    for (int m = 0; m < matches; ++m) {
        const auto seed = static_cast<std::uint32_t>(m + 1);
        EXPECT_NE(PlayOut("", LevelAI::Expert, LevelAI::Hard, seed).winner, CellState::User2) << "match " << m;
        EXPECT_NE(PlayOut("", LevelAI::Hard, LevelAI::Expert, seed).winner, CellState::User1) << "match " << m;
    }
}
