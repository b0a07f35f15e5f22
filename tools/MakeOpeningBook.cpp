// make_opening_book DEPTH LINES FILE [THREADS]: writes the exact solver's opening book to FILE:
//   - the exact score of every position of at most DEPTH discs (a position and its mirror image
//     once): the positions of DEPTH discs are solved first, by THREADS solvers at once (4 by
//     default) with no book, the shallower ones then by one solver reading those;
//   - along the lines the Expert level meets up to LINES discs, against itself and against the
//     hard computer on either side (every column the hard computer's search may choose, its ties
//     included), the score of each position where Expert moves and of its columns up to perfect
//     play's one (the ones ExactSolver::BestMove asks for), THREADS positions at once.
// Every score is exact and the lines follow from exact scores, so the file is the same whatever
// the threads and their timing. scripts/make-opening-book.sh runs it.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "game/search/BoardGrid.h"
#include "game/search/ExactSolver.h"
#include "game/search/MoveSearch.h"
#include "game/search/OpeningBook.h"
#include "game/search/SolverPosition.h"

namespace {

using Level = std::map<std::uint64_t, SolverPosition>;
constexpr std::array<int, SolverPosition::COLS> CENTRE_FIRST = {3, 2, 4, 1, 5, 0, 6};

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

// Runs `work(i, solver)` for i in [0, count) on `threads` threads, each with a solver of its own
// reading `book`.
void Parallel(std::size_t count, int threads, const OpeningBook& book,
              const std::function<void(std::size_t, ExactSolver&)>& work) {
    constexpr std::size_t CHUNK = 8;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            auto solver = std::make_unique<ExactSolver>(book);
            // Runs of neighbours (positions alike) share more of the table.
            for (std::size_t i; (i = next.fetch_add(CHUNK)) < count;)
                for (std::size_t j = i; j < std::min(count, i + CHUNK); ++j) work(j, *solver);
        });
    }
    for (std::thread& w : workers) w.join();
}

// A position on Expert's lines where Expert moves: its moves from the empty board, and whether
// the other side is Expert too.
struct LinePosition {
    std::string moves;
    bool selfPlay = false;
    bool operator<(const LinePosition& o) const {
        return moves.size() != o.moves.size() ? moves.size() < o.moves.size()
                                              : std::tie(moves, selfPlay) < std::tie(o.moves, o.selfPlay);
    }
};

SolverPosition PositionOf(const std::string& moves) {
    SolverPosition p;
    for (const char d : moves) p.Play(d - '1');
    return p;
}

BoardGrid GridOf(const std::string& moves) {
    BoardGrid grid;
    CellState side = CellState::User1;
    for (const char d : moves) {
        grid.Drop(d - '1', side);
        side = OtherSide(side);
    }
    return grid;
}

// Every column the hard computer may play in `moves` (the best of its search's root scores, ties
// included), or none when the match is over.
std::vector<int> HardChoices(const std::string& moves) {
    const BoardGrid grid = GridOf(moves);
    const CellState side = moves.size() % 2 == 0 ? CellState::User1 : CellState::User2;
    const MoveSearch::ColumnScores scores = MoveSearch::ScoreColumns(grid, side);
    std::optional<std::int32_t> best;
    for (const auto& s : scores)
        if (s && (!best || (side == CellState::User2 ? *s > *best : *s < *best))) best = s;
    std::vector<int> choices;
    for (int col = 0; col < SolverPosition::COLS; ++col)
        if (scores[col] && *scores[col] == *best) choices.push_back(col);
    return choices;
}

// What one line position adds to the book: scores by symmetric key, and Expert's column.
struct LineResult {
    std::vector<std::pair<std::uint64_t, int>> scores;
    int column = -1;
};

// The scores BestMove needs at `p` (where nobody can win at once): its own, then its columns
// from the centre out up to the first that is perfect play's.
LineResult SolveLine(const SolverPosition& p, ExactSolver& solver) {
    LineResult r;
    const int score = solver.Solve(p);
    r.scores.emplace_back(p.SymmetricKey(), score);
    for (const int col : CENTRE_FIRST) {
        if (!p.CanPlay(col)) continue;
        SolverPosition child = p;
        child.Play(col);
        if (child.discs == SolverPosition::CELLS) {
            r.column = col;
            break;
        }
        const int s = solver.Solve(child);
        r.scores.emplace_back(child.SymmetricKey(), s);
        if (-s == score) {
            r.column = col;
            break;
        }
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: make_opening_book DEPTH LINES FILE [THREADS]\n");
        return 2;
    }
    const int depth = std::stoi(argv[1]);
    const int lines = std::stoi(argv[2]);
    const int threads = argc > 4 ? std::stoi(argv[4]) : 4;
    if (depth < 0 || depth > 12 || lines < 0 || lines > 40 || threads < 1) {
        std::fprintf(stderr, "make_opening_book: DEPTH 0..12, LINES 0..40, THREADS 1 or more\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<Level> levels{Level{{SolverPosition{}.SymmetricKey(), SolverPosition{}}}};
    for (int d = 1; d <= depth; ++d) levels.push_back(NextLevel(levels.back()));

    // The deepest level, in parallel.
    const std::vector<std::pair<std::uint64_t, SolverPosition>> deepest(levels[depth].begin(), levels[depth].end());
    std::vector<int> scores(deepest.size());
    const OpeningBook none;
    Parallel(deepest.size(), threads, none,
             [&](std::size_t i, ExactSolver& solver) { scores[i] = solver.Solve(deepest[i].second); });
    std::map<std::uint64_t, int> known;
    for (std::size_t i = 0; i < deepest.size(); ++i) known.emplace(deepest[i].first, scores[i]);
    std::fprintf(stderr, "depth %d: %zu positions in %.1f s\n", depth, deepest.size(), Seconds(start));

    auto bookBytes = [&known](int deepestDiscs) {
        std::vector<std::uint64_t> entries;
        for (const auto& [key, score] : known) entries.push_back(OpeningBook::Entry(key, score));
        return OpeningBook::Write(deepestDiscs, entries);
    };

    // The shallower levels, reading the deeper ones.
    {
        const std::vector<unsigned char> bytes = bookBytes(depth);
        const OpeningBook book(bytes);
        auto solver = std::make_unique<ExactSolver>(book);
        for (int d = depth - 1; d >= 0; --d)
            for (const auto& [key, p] : levels[d]) known.emplace(key, solver->Solve(p));
    }

    // Expert's lines, a level of discs at a time: the next level follows from this one's columns.
    std::set<LinePosition> level{{"", false}, {"", true}};
    for (const int col : HardChoices("")) level.insert({std::string(1, static_cast<char>('1' + col)), false});
    int deepestDiscs = depth;
    for (int discs = 0; discs <= lines && !level.empty(); ++discs) {
        std::vector<LinePosition> now, later;
        for (const LinePosition& l : level) (static_cast<int>(l.moves.size()) == discs ? now : later).push_back(l);
        std::vector<LineResult> results(now.size());
        const std::vector<unsigned char> bytes = bookBytes(deepestDiscs);
        const OpeningBook book(bytes);
        Parallel(now.size(), threads, book, [&](std::size_t i, ExactSolver& solver) {
            const SolverPosition p = PositionOf(now[i].moves);
            if (!p.CanWinNext()) results[i] = SolveLine(p, solver);
        });
        std::set<LinePosition> next(later.begin(), later.end());
        for (std::size_t i = 0; i < now.size(); ++i) {
            const SolverPosition p = PositionOf(now[i].moves);
            if (p.discs >= depth) {
                for (const auto& [key, score] : results[i].scores) known.emplace(key, score);
                deepestDiscs = std::max(deepestDiscs, p.discs + 1);
            }
            // Expert's column (a win at once ends the line), then the other side's.
            if (p.CanWinNext()) continue;
            const std::string after = now[i].moves + static_cast<char>('1' + results[i].column);
            if (static_cast<int>(after.size()) >= SolverPosition::CELLS) continue;
            const SolverPosition q = PositionOf(after);
            if (now[i].selfPlay) {
                if (!q.CanWinNext()) next.insert({after, true});
                continue;
            }
            for (const int col : HardChoices(after)) {
                if (q.IsWinningMove(col)) continue;
                const std::string reply = after + static_cast<char>('1' + col);
                if (static_cast<int>(reply.size()) < SolverPosition::CELLS) next.insert({reply, false});
            }
        }
        std::fprintf(stderr, "lines at %d discs: %zu positions, %zu entries, %.1f s\n", discs, now.size(), known.size(),
                     Seconds(start));
        level = std::move(next);
    }

    const std::vector<unsigned char> bytes = bookBytes(deepestDiscs);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_opening_book: cannot write %s\n", argv[3]);
        return 1;
    }
    std::fprintf(stderr, "%zu positions, %zu bytes, in %.1f s\n", known.size(), bytes.size(), Seconds(start));
    return 0;
}
