// The computer opponent's search (MoveSearch) against a plain transcription of the rules
// (tests/game/rules/ReferenceSearch.h), on the empty board and on 100 mid-game positions.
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

#include "game/rules/BoardGrid.h"
#include "game/rules/MoveSearch.h"
#include "game/rules/ReferenceSearch.h"
#include "game/rules/SeededRandomSource.h"

namespace {

struct Position {
    BoardGrid grid;
    ReferenceSearch reference;
    CellState toMove = CellState::User2;
};

Position EmptyBoard() {
    return Position{};
}

// 100 positions of matches still going on, 10 to 30 discs, either side to move, from a fixed seed.
// Both sides play the medium computer opponent (a random column 30% of the time, the search
// otherwise), so threats get answered as in real matches rather than piling up as in random play.
const std::vector<Position>& MidGame() {
    static const std::vector<Position> positions = [] {
        std::vector<Position> out;
        std::mt19937 rng(20241223);
        SeededRandomSource random(20241223);
        while (out.size() < 100) {
            Position p;
            p.toMove = rng() % 2 ? CellState::User1 : CellState::User2;
            const int target = 10 + static_cast<int>(rng() % 21);
            bool over = false;
            while (p.grid.NumMove() < target && !over) {
                const std::int32_t col = MoveSearch::FindMove(p.grid, p.toMove, LevelAI::Medium, random);
                const std::optional<GridPos> cell = p.grid.Drop(col, p.toMove);
                std::vector<GridPos> line;
                over = p.grid.IsFinishGame(*cell, line);
                p.reference.Drop(col, p.toMove);
                p.toMove = OtherSide(p.toMove);
            }
            if (!over) out.push_back(p);
        }
        return out;
    }();
    return positions;
}

std::int32_t RealFindBestMove(Position& p, IRandomSource& random) {
    return MoveSearch::FindBestMove(p.grid, p.toMove, random);
}

std::int32_t RealScores(Position& p, IRandomSource&) {
    std::int32_t sum = 0;
    for (const std::optional<std::int32_t>& score : MoveSearch::ScoreColumns(p.grid, p.toMove)) sum += score.value_or(0) & 1;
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

void BM_MidGame(benchmark::State& state, const Search& search) {
    std::vector<Position> positions = MidGame();
    SeededRandomSource random(1);
    for (auto _ : state) {
        for (Position& p : positions) benchmark::DoNotOptimize(search(p, random));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(positions.size()));
}

BENCHMARK_CAPTURE(BM_Empty, FindBestMove, Search(RealFindBestMove))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Empty, ScoreColumns, Search(RealScores))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Empty, Reference, Search(ReferenceFindBestMove))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MidGame, FindBestMove, Search(RealFindBestMove))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MidGame, ScoreColumns, Search(RealScores))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MidGame, Reference, Search(ReferenceFindBestMove))->Unit(benchmark::kMicrosecond);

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
    std::vector<Position> positions = MidGame();
    std::vector<double> midReference;
    for (Position& p : positions) midReference.push_back(Fastest(p, ReferenceFindBestMove, 10));
    const double midReferenceMedian = Median(midReference);

    std::printf("\nRoot search, fastest of repeated runs per position (us):\n");
    std::printf("  %-32s %10s %10s %12s %10s\n", "", "empty", "x faster", "mid median", "x faster");
    std::printf("  %-32s %10.1f %10s %12.1f %10s\n", "transcription", emptyReference, "", midReferenceMedian, "");
    for (const Row& row : rows) {
        const double e = Fastest(empty, row.search, 200);
        std::vector<double> mid;
        std::vector<double> ratio;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            mid.push_back(Fastest(positions[i], row.search, 100));
            ratio.push_back(midReference[i] / mid.back());
        }
        std::printf("  %-32s %10.1f %10.1f %12.2f %10.1f\n", row.name, e, emptyReference / e, Median(mid),
                    midReferenceMedian / Median(mid));
        std::printf("  %-32s %10s %10s %12s %10.1f  (median of per-position ratios)\n", "", "", "", "", Median(ratio));
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Summary();
    return 0;
}
