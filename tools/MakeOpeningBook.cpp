// make_opening_book DEPTH FILE [THREADS]: writes the exact solver's opening book, the exact score
// of every position of at most DEPTH discs (a position and its mirror image once), to FILE.
// The positions of DEPTH discs are solved by THREADS solvers at once (4 by default), each with
// no book; the shallower ones then by one solver reading those. Every score is exact, so the
// file is the same whatever the threads and their timing. scripts/make-opening-book.sh runs it.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/search/ExactSolver.h"
#include "game/search/OpeningBook.h"
#include "game/search/SolverPosition.h"

namespace {

using Level = std::map<std::uint64_t, SolverPosition>;

// The positions one disc on from `level`, the ones where that disc won left out.
Level NextLevel(const Level& level) {
    Level next;
    for (const auto& [key, p] : level) {
        for (int col = 0; col < SolverPosition::COLS; ++col) {
            if (!p.CanPlay(col) || p.IsWinningMove(col)) continue;
            SolverPosition child = p;
            child.Play(col);
            next.emplace(child.SymmetricKey(), child);
        }
    }
    return next;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: make_opening_book DEPTH FILE [THREADS]\n");
        return 2;
    }
    const int depth = std::stoi(argv[1]);
    const int threads = argc > 3 ? std::stoi(argv[3]) : 4;
    if (depth < 0 || depth > 12 || threads < 1) {
        std::fprintf(stderr, "make_opening_book: DEPTH 0..12, THREADS 1 or more\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<Level> levels{Level{{SolverPosition{}.SymmetricKey(), SolverPosition{}}}};
    for (int d = 1; d <= depth; ++d) levels.push_back(NextLevel(levels.back()));

    // The deepest level, in parallel.
    const std::vector<std::pair<std::uint64_t, SolverPosition>> deepest(levels[depth].begin(), levels[depth].end());
    std::vector<int> scores(deepest.size());
    std::atomic<std::size_t> nextIndex{0};
    std::vector<std::thread> workers;
    const OpeningBook none;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            auto solver = std::make_unique<ExactSolver>(none);
            for (std::size_t i; (i = nextIndex++) < deepest.size();) scores[i] = solver->Solve(deepest[i].second);
        });
    }
    for (std::thread& w : workers) w.join();
    std::vector<std::uint64_t> entries;
    for (std::size_t i = 0; i < deepest.size(); ++i) entries.push_back(OpeningBook::Entry(deepest[i].first, scores[i]));
    std::fprintf(stderr, "depth %d: %zu positions in %.1f s\n", depth, deepest.size(), Seconds(start));

    // The shallower levels, reading the deeper ones.
    for (int d = depth - 1; d >= 0; --d) {
        const std::vector<unsigned char> bytes = OpeningBook::Write(depth, entries);
        const OpeningBook book(bytes);
        auto solver = std::make_unique<ExactSolver>(book);
        for (const auto& [key, p] : levels[d]) entries.push_back(OpeningBook::Entry(key, solver->Solve(p)));
    }
    const std::vector<unsigned char> bytes = OpeningBook::Write(depth, entries);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_opening_book: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(stderr, "%zu positions, %zu bytes, in %.1f s\n", entries.size(), bytes.size(), Seconds(start));
    return 0;
}
