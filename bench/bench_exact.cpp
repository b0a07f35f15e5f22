// The exact solver against its budgets, timing every call once (a distribution, not a mean):
//   bench_exact analyse [COUNT [MIN MAX]]  analyse --exact (ExactSolver::Values, no limit, one
//       solver for the whole run as one command would make per call) on COUNT seeded random
//       positions (1000) of MIN..MAX discs (0..30, uniform);
//   bench_exact play [MATCHES]  Expert's move and the hint (both MoveSearch::FindMove at Expert,
//       with ExactSolver::MOVE_LIMIT) over every position of MATCHES (200) Expert-against-itself
//       and MATCHES Expert-against-Hard matches (Expert first in half of them); apart, MATCHES
//       against Medium, whose random columns lead off the opening book's lines; also each
//       match's result;
//   bench_exact level DISCS [COUNT]  ExactSolver::Solve without the book on COUNT (100) seeded
//       random positions of DISCS discs: how slow the positions just past the book are.
// Prints the median, 99th percentile and maximum in ms, and the resident memory at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/rules/SeededRandomSource.h"
#include "game/search/Analyse.h"
#include "game/search/BoardGrid.h"
#include "game/search/ExactSolver.h"
#include "game/search/MoveSearch.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    std::printf("%-32s n=%zu median %.3f ms  p99 %.3f ms  max %.3f ms\n", what, ms.size(), ms[ms.size() / 2],
                ms[ms.size() * 99 / 100], ms.back());
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

int Analyse(int count, int lo, int hi) {
    std::mt19937 rng(26);
    std::vector<double> times;
    std::vector<double> worstByDiscs(hi + 1, 0);
    ExactSolver& solver = ExactSolver::Shared();
    while (static_cast<int>(times.size()) < count) {
        const int discs = lo + static_cast<int>(rng() % (hi - lo + 1));
        SolverPosition p;
        std::string moves;
        bool won = false;
        while (static_cast<int>(moves.size()) < discs && !won) {
            const int col = static_cast<int>(rng() % 7);
            if (!p.CanPlay(col)) continue;
            won = p.IsWinningMove(col);
            p.Play(col);
            moves += static_cast<char>('1' + col);
        }
        if (won) continue;
        const auto start = Clock::now();
        const PositionAnalysis a = AnalyseExact(CellState::User1, moves, solver);
        const double ms = Ms(start);
        if (a.line.empty()) continue;
        times.push_back(ms);
        worstByDiscs[discs] = std::max(worstByDiscs[discs], ms);
    }
    Report("analyse --exact", times);
    for (int d = lo; d <= hi; ++d) std::printf("  %2d discs: max %.3f ms\n", d, worstByDiscs[d]);
    std::printf("peak resident memory %ld kB\n", ResidentKb());
    return 0;
}

int Play(int matches) {
    std::vector<double> times, offLine;
    int results[3][3] = {}; // [self-play, against Hard, against Medium][first wins, second wins, draw]
    int expertLost[3] = {};
    for (int m = 0; m < 3 * matches; ++m) {
        const int group = m / matches;
        const LevelAI other = group == 1 ? LevelAI::Hard : LevelAI::Medium;
        const bool expertFirst = m % 2 == 0;
        SeededRandomSource random(static_cast<std::uint32_t>(m % (2 * matches) + 1));
        BoardGrid grid;
        CellState side = CellState::User1;
        for (;;) {
            const bool expert = group == 0 || (side == CellState::User1) == expertFirst;
            const auto start = Clock::now();
            const std::int32_t col = MoveSearch::FindMove(grid, side, expert ? LevelAI::Expert : other, random);
            if (expert) (group < 2 ? times : offLine).push_back(Ms(start));
            const auto cell = grid.Drop(col, side);
            if (grid.CheckWin(*cell)) {
                ++results[group][side == CellState::User1 ? 0 : 1];
                if (group > 0 && !expert) ++expertLost[group];
                break;
            }
            if (grid.IsFull()) {
                ++results[group][2];
                break;
            }
            side = OtherSide(side);
        }
    }
    Report("Expert's move (and the hint)", times);
    Report("the same against Medium", offLine);
    const char* names[3] = {"self-play", "against Hard", "against Medium"};
    for (int g = 0; g < 3; ++g) {
        std::printf("%s: first wins %d, second wins %d, draws %d; Expert lost %d\n", names[g], results[g][0],
                    results[g][1], results[g][2], expertLost[g]);
    }
    std::printf("peak resident memory %ld kB\n", ResidentKb());
    return 0;
}

// Every position of `discs` discs met on the way of seeded random matches, solved without the
// book: how long the book's deepest level takes to make and how slow the positions just past it are.
int Level(int discs, int count) {
    std::mt19937 rng(62);
    std::vector<double> times;
    const OpeningBook none;
    auto solver = std::make_unique<ExactSolver>(none);
    while (static_cast<int>(times.size()) < count) {
        SolverPosition p;
        bool won = false;
        while (p.discs < discs && !won) {
            const int col = static_cast<int>(rng() % 7);
            if (!p.CanPlay(col)) continue;
            won = p.IsWinningMove(col);
            p.Play(col);
        }
        if (won) continue;
        const auto start = Clock::now();
        solver->Solve(p);
        times.push_back(Ms(start));
    }
    Report("solve without the book", times);
    std::printf("positions searched %llu\n", static_cast<unsigned long long>(solver->Nodes()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "analyse") == 0)
        return Analyse(argc > 2 ? std::atoi(argv[2]) : 1000, argc > 3 ? std::atoi(argv[3]) : 0,
                       argc > 4 ? std::atoi(argv[4]) : 30);
    if (argc >= 2 && std::strcmp(argv[1], "play") == 0) return Play(argc > 2 ? std::atoi(argv[2]) : 200);
    if (argc >= 3 && std::strcmp(argv[1], "level") == 0)
        return Level(std::atoi(argv[2]), argc > 3 ? std::atoi(argv[3]) : 100);
    std::fprintf(stderr, "usage: bench_exact analyse [COUNT [MIN MAX]] | play [MATCHES] | level DISCS [COUNT]\n");
    return 2;
}
