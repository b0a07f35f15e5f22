// The computer opponent's search (MoveSearch) against a plain transcription of the rules
// (tests/game/search/ReferenceSearch.h), on the empty board and on two sets of 100 mid-game
// positions: one from matches of the medium computer against itself, one from random play.
//
// Registered benchmarks give the usual per-call figures. After them a summary prints, for each
// set, the median time of one root search (FindBestMove for User2 or User1 to move, and the seven
// exact root scores) and how many times faster than the transcription that is. Each position is
// timed repeatedly and its fastest run kept, so other work on the machine weighs as little as it
// can; the median is then taken over the positions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/rules/SeededRandomSource.h"
#include "game/search/BoardGrid.h"
#include "game/search/MoveSearch.h"
#include "game/search/ReferenceSearch.h"

namespace {

struct Position {
    BoardGrid grid;
    ReferenceSearch reference;
    CellState toMove = CellState::User2;
};

Position EmptyBoard() { return Position{}; }

// 100 positions of matches still going on, 10 to 30 discs, either side to move, from a fixed seed,
// made by `choose` picking each column (it is asked only while the match goes on).
std::vector<Position> MakeMidGame(
    std::uint32_t seed, const std::function<std::int32_t(const BoardGrid&, CellState, std::mt19937&)>& choose) {
    std::vector<Position> out;
    std::mt19937 rng(seed);
    while (out.size() < 100) {
        Position p;
        p.toMove = rng() % 2 ? CellState::User1 : CellState::User2;
        const int target = 10 + static_cast<int>(rng() % 21);
        bool over = false;
        while (p.grid.NumMove() < target && !over) {
            const std::int32_t col = choose(p.grid, p.toMove, rng);
            if (col < 0) {
                over = true;
                break;
            }
            const std::optional<GridPos> cell = p.grid.Drop(col, p.toMove);
            std::vector<GridPos> line;
            over = p.grid.IsFinishGame(*cell, line);
            p.reference.Drop(col, p.toMove);
            p.toMove = OtherSide(p.toMove);
        }
        if (!over) out.push_back(p);
    }
    return out;
}

// Both sides play the medium computer opponent (a random column 30% of the time, the search
// otherwise), so threats get answered as in real matches. The harder set.
const std::vector<Position>& MidGame() {
    static SeededRandomSource random(20241223);
    static const std::vector<Position> positions =
        MakeMidGame(20241223, [](const BoardGrid& grid, CellState side, std::mt19937&) {
            return MoveSearch::FindMove(grid, side, LevelAI::Medium, random);
        });
    return positions;
}

// Random columns, leaving out any drop that would end the match (as in the equivalence test):
// open threats pile up, so many searches end early.
const std::vector<Position>& RandomMidGame() {
    static const std::vector<Position> positions =
        MakeMidGame(20241224, [](const BoardGrid& grid, CellState side, std::mt19937& rng) -> std::int32_t {
            for (int tried = 0; tried < 14; ++tried) {
                const int col = static_cast<int>(rng() % 7);
                BoardGrid trial = grid;
                const std::optional<GridPos> cell = trial.Drop(col, side);
                std::vector<GridPos> line;
                if (cell && !trial.IsFinishGame(*cell, line)) return col;
            }
            return -1;
        });
    return positions;
}

std::int32_t RealFindBestMove(Position& p, IRandomSource& random) {
    return MoveSearch::FindBestMove(p.grid, p.toMove, random);
}

std::int32_t RealScores(Position& p, IRandomSource&) {
    std::int32_t sum = 0;
    for (const std::optional<std::int32_t>& score : MoveSearch::ScoreColumns(p.grid, p.toMove))
        sum += score.value_or(0) & 1;
    return sum;
}

std::int32_t ReferenceFindBestMove(Position& p, IRandomSource& random) {
    return ReferenceSearch::ChooseColumn(p.reference.RootScores(p.toMove), p.toMove, random);
}

using Search = std::function<std::int32_t(Position&, IRandomSource&)>;

void BM_Empty(benchmark::State& state, const Search& search) {
    Position p = EmptyBoard();
    SeededRandomSource random(1);
    for (auto _ : state) benchmark::DoNotOptimize(search(p, random));
}

void BM_MidGame(benchmark::State& state, const Search& search, const std::vector<Position>& (*set)()) {
    std::vector<Position> positions = set();
    SeededRandomSource random(1);
    for (auto _ : state) {
        for (Position& p : positions) benchmark::DoNotOptimize(search(p, random));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(positions.size()));
}

BENCHMARK_CAPTURE(BM_Empty, FindBestMove, Search(RealFindBestMove))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Empty, ScoreColumns, Search(RealScores))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Empty, Reference, Search(ReferenceFindBestMove))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MidGame, FindBestMove, Search(RealFindBestMove), MidGame)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MidGame, ScoreColumns, Search(RealScores), MidGame)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MidGame, Reference, Search(ReferenceFindBestMove), MidGame)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MidGame, RandomPlayFindBestMove, Search(RealFindBestMove), RandomMidGame)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MidGame, RandomPlayReference, Search(ReferenceFindBestMove), RandomMidGame)
    ->Unit(benchmark::kMicrosecond);

// Fastest of `runs` timings of one search, in microseconds.
double Fastest(Position& p, const Search& search, int runs) {
    SeededRandomSource random(7);
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(search(p, random));
        const auto stop = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(stop - start).count());
    }
    return best;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Summary() {
    struct Row {
        const char* name;
        Search search;
    };
    const Row rows[] = {{"FindBestMove", RealFindBestMove}, {"ScoreColumns (all seven exact)", RealScores}};

    Position empty = EmptyBoard();
    const double emptyReference = Fastest(empty, ReferenceFindBestMove, 20);
    std::printf("\nRoot search, fastest of repeated runs (us); mid-game: median over the 100 positions\n");
    std::printf("  %-32s %10s %10s\n", "empty board", "time", "x faster");
    std::printf("  %-32s %10.1f\n", "transcription", emptyReference);
    for (const Row& row : rows) {
        const double e = Fastest(empty, row.search, 200);
        std::printf("  %-32s %10.1f %10.1f\n", row.name, e, emptyReference / e);
    }

    struct Set {
        const char* name;
        const std::vector<Position>& (*positions)();
    };
    for (const Set& set : {Set{"mid-game, medium vs medium", MidGame}, Set{"mid-game, random play", RandomMidGame}}) {
        std::vector<Position> positions = set.positions();
        std::vector<double> reference;
        for (Position& p : positions) reference.push_back(Fastest(p, ReferenceFindBestMove, 10));
        std::printf("  %-32s %10s %10s %12s\n", set.name, "median", "x faster", "(per pos.)");
        std::printf("  %-32s %10.2f\n", "transcription", Median(reference));
        for (const Row& row : rows) {
            std::vector<double> times;
            std::vector<double> ratios;
            for (std::size_t i = 0; i < positions.size(); ++i) {
                times.push_back(Fastest(positions[i], row.search, 100));
                ratios.push_back(reference[i] / times.back());
            }
            std::printf("  %-32s %10.2f %10.1f %12.1f\n", row.name, Median(times), Median(reference) / Median(times),
                        Median(ratios));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Summary();
    return 0;
}
