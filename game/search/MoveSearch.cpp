#include "game/search/MoveSearch.h"

#include <array>
#include <optional>

#include "game/search/ExactSolver.h"
#include "game/search/SearchBoard.h"
#include "game/search/SearchTable.h"

namespace {

constexpr std::int32_t MAX_SCORE = MoveSearch::MAX_SCORE;
constexpr std::int32_t MIN_SCORE = MoveSearch::MIN_SCORE;
constexpr int DEPTH_LIMIT = MoveSearch::DEPTH_LIMIT;
constexpr int COLS = SearchBoard::COLS;
// No evaluation reaches this far from 0: a column's top disc scores at most 5 empty cells above,
// a run of 5 below and 6 cells along each of its three lines.
constexpr std::int32_t EVAL_BOUND = COLS * ((SearchBoard::ROWS - 1) * 2 + 3 * (COLS - 1));

// Up to this many discs on the board the replies to a candidate are tried best static score first.
constexpr int OPENING_DISCS = 8;

// Centre columns first: they take part in the most lines, so they tend to close windows early.
constexpr int ORDER[COLS] = {3, 2, 4, 1, 5, 0, 6};

// The columns of a set (bit c for column c) in ORDER, four bits a column, first column lowest,
// and how many there are above them.
constexpr int COUNT_SHIFT = 28;
constexpr std::array<std::uint32_t, 1u << COLS> CENTRE_FIRST = [] {
    std::array<std::uint32_t, 1u << COLS> lists{};
    for (unsigned set = 0; set < lists.size(); ++set) {
        std::uint32_t list = 0;
        int n = 0;
        for (const int col : ORDER) {
            if (set >> col & 1) list |= static_cast<std::uint32_t>(col) << (4 * n++);
        }
        lists[set] = list | static_cast<std::uint32_t>(n) << COUNT_SHIFT;
    }
    return lists;
}();

// Walks the columns of a set centre first.
class ColumnList {
public:
    explicit constexpr ColumnList(std::uint32_t packed)
        : columns_(packed & ((1u << COUNT_SHIFT) - 1)), left_(packed >> COUNT_SHIFT) {}
    bool Empty() const { return left_ == 0; }
    int Column() const { return static_cast<int>(columns_ & 15); }
    void Next() {
        columns_ >>= 4;
        --left_;
    }

private:
    std::uint32_t columns_;
    std::uint32_t left_;
};

ColumnList CentreFirst(unsigned set) { return ColumnList(CENTRE_FIRST[set]); }

template <CellState Side>
constexpr bool IsMax = Side == CellState::User2;

// Score of a line completed by `side`'s disc placed at `depth`.
constexpr std::int32_t WinScore(CellState side, int depth) {
    return side == CellState::User2 ? MAX_SCORE - depth : MIN_SCORE + depth;
}

// Start value of a node where `side` is to move; also its value when it has no column.
constexpr std::int32_t StartValue(CellState side) { return side == CellState::User2 ? MIN_SCORE : MAX_SCORE; }

// Searches one SearchBoard. Every node is a fail-soft alpha-beta node: its value v and result r
// satisfy r = v inside the window, r <= alpha when v <= alpha (and r >= v), r >= beta when
// v >= beta (and r <= v). With the full window at a candidate, r is the exact minimax value, so the
// order in which moves are tried below the root never shows. Two modes give the same values:
//  - Fast, when at least six cells are empty at the root, so no node of the five-disc search can
//    meet a full board and every value lies strictly between the start values. Then a node whose
//    side can complete a line at once is worth exactly that win (nothing below can do better); a
//    node whose opponent holds two completing cells is worth the opponent's win one disc later;
//    one whose opponent holds one is worth the block; a move right below a cell that completes
//    a line for the opponent is worth the opponent's win. Positions met again (columns commute) reuse
//    the bounds and the deciding move found the first time (SearchTable). Other moves are tried
//    the move that last closed a window at the same depth first, then centre first; in the
//    opening, the replies to a candidate best static score first.
//  - Plain, in the last five moves of a match (or on a board reported full): the rules' algorithm as
//    it stands, columns 0 to 6, because nodes without a column keep their start values there.
class Searcher {
public:
    Searcher(SearchBoard& board, SearchTable& table, bool drawAtStart)
        : board_(board),
          table_(table),
          drawAtStart_(drawAtStart),
          fast_(!drawAtStart && board.EmptyCells() >= DEPTH_LIMIT + 2),
          scoreReplies_(board.EmptyCells() >= SearchBoard::ROWS * COLS - OPENING_DISCS) {
        table_.NewSearch();
    }

    // Root candidate scores in column order. With `exact` each is the exact value; otherwise a
    // candidate worse than the best one before it (in column order) may get any score that is
    // still worse than that best, which keeps FindBestMove's choices and coin tosses unchanged
    // while such candidates are searched with a narrow window.
    MoveSearch::ColumnScores Scores(CellState state, bool exact) {
        MoveSearch::ColumnScores scores{};
        const bool maximise = state == CellState::User2;
        // A position that is its own mirror image has mirrored scores.
        const bool mirrored = board_.IsMirrorSymmetric();
        std::int32_t best = StartValue(state);
        for (int col = 0; col < COLS; ++col) {
            if ((board_.Playable() & SearchBoard::ColumnMask(col)) == 0) continue;
            std::int32_t v;
            if (mirrored && col > COLS / 2) {
                // An exact mirror score is exact here; a bound was below an earlier best, and the
                // best only grows along the columns.
                v = *scores[COLS - 1 - col];
            } else {
                std::int32_t alpha = MIN_SCORE;
                std::int32_t beta = MAX_SCORE;
                if (!exact && maximise && best != MIN_SCORE) alpha = best - 1;
                if (!exact && !maximise && best != MAX_SCORE) beta = best + 1;
                v = Candidate(col, state, alpha, beta);
            }
            scores[col] = v;
            if (maximise ? v > best : v < best) best = v;
        }
        return scores;
    }

private:
    std::int32_t Candidate(int col, CellState state, std::int32_t alpha, std::int32_t beta) {
        const std::uint64_t cell = board_.Playable() & SearchBoard::ColumnMask(col);
        if (cell & SearchBoard::WinningCells(board_.Discs(state), board_.Occupied())) return WinScore(state, 0);
        if (drawAtStart_) return 0;
        const std::uint64_t replies = SearchBoard::WinningCells(board_.Discs(OtherSide(state)), board_.Occupied());
        board_.Play(col, state);
        std::int32_t v;
        if (state == CellState::User2) {
            v = fast_ ? Fast<CellState::User1, 0>(alpha, beta, replies) : Plain<CellState::User1>(0, alpha, beta);
        } else {
            v = fast_ ? Fast<CellState::User2, 0>(alpha, beta, replies) : Plain<CellState::User2>(0, alpha, beta);
        }
        board_.Undo();
        return v;
    }

    // Folds `child` into a node's running value and window; true when the window has closed.
    template <CellState Side>
    static bool Fold(std::int32_t child, std::int32_t& value, std::int32_t& alpha, std::int32_t& beta) {
        if constexpr (IsMax<Side>) {
            if (child > value) value = child;
            if (value > alpha) alpha = value;
        } else {
            if (child < value) value = child;
            if (value < beta) beta = value;
        }
        return alpha >= beta;
    }

    // Value of the node where `Side` is to move after the other side's disc at `Depth`, which did
    // not complete a line. `sideWins` are the cells that complete a line for `Side`, as found
    // before that disc: the disc changed none of Side's discs, so among the cells with room now
    // they are exactly Side's winning drops. The node is made of four steps, each below:
    // LookUp (the table), AnswerThreat (the opponent's completing cells), OrderMoves and
    // SearchMoves.
    template <CellState Side, int Depth>
    std::int32_t Fast(std::int32_t alpha, std::int32_t beta, std::uint64_t sideWins) {
        constexpr CellState Other = OtherSide(Side);
        const std::uint64_t playable = board_.Playable();
        if (sideWins & playable) return WinScore(Side, Depth + 1);
        if constexpr (Depth + 1 == DEPTH_LIMIT) {
            return Leaves<Side>(alpha, beta);
        } else {
            const std::uint64_t position = board_.Key();
            const SearchTable::Entry known = table_.Find(position);
            if (const std::optional<std::int32_t> settled = LookUp(known, alpha, beta)) return *settled;
            const std::int32_t alpha0 = alpha;
            const std::int32_t beta0 = beta;
            const auto store = [&](std::int32_t v, std::int32_t move) {
                table_.Store(position, v > alpha0 ? v : MIN_SCORE, v < beta0 ? v : MAX_SCORE, move);
                return v;
            };

            const std::uint64_t otherWins = SearchBoard::WinningCells(board_.Discs(Other), board_.Occupied());
            if (const std::uint64_t threats = otherWins & playable) {
                const Threat answer = AnswerThreat<Side, Depth>(threats, alpha, beta, otherWins);
                return answer.forced ? store(answer.value, answer.move) : answer.value;
            }
            int cols[COLS];
            const int n = OrderMoves<Side, Depth>(known.move, cols);
            const Result result = SearchMoves<Side, Depth>(cols, n, alpha, beta, otherWins, playable);
            return store(result.value, result.move);
        }
    }

    // Table lookup: bounds found for this position under another move order either settle the
    // node (its value, returned) or narrow its window. A window narrowed by a bound still gives a
    // valid answer for the original one (a result at or past a bound is the value itself).
    static std::optional<std::int32_t> LookUp(const SearchTable::Entry& known, std::int32_t& alpha,
                                              std::int32_t& beta) {
        if (known.lower >= beta) return known.lower;
        if (known.upper <= alpha) return known.upper;
        if (known.lower == known.upper) return known.lower;
        if (known.lower > alpha) alpha = known.lower;
        if (known.upper < beta) beta = known.upper;
        return std::nullopt;
    }

    struct Threat {
        std::int32_t value;
        std::int32_t move;
        bool forced; // one block, searched: its value is worth keeping in the table
    };

    // Threat handling, when the opponent holds a cell that completes a line: with two or more,
    // Side cannot block them all and the opponent wins one disc later; with one, the block is
    // Side's only move.
    template <CellState Side, int Depth>
    Threat AnswerThreat(std::uint64_t threats, std::int32_t alpha, std::int32_t beta, std::uint64_t otherWins) {
        constexpr CellState Other = OtherSide(Side);
        if ((threats & (threats - 1)) != 0) return {WinScore(Other, Depth + 2), SearchTable::NO_MOVE, false};
        const int col = SearchBoard::ColumnOfBit(threats);
        board_.Play(col, Side);
        const std::int32_t value = Fast<Other, Depth + 1>(alpha, beta, otherWins);
        board_.Undo();
        return {value, col, true};
    }

    // Move ordering: fills `cols` with the columns that have room, in the order to try them, and
    // gives how many there are.
    template <CellState Side, int Depth>
    int OrderMoves(std::int32_t knownMove, int (&cols)[COLS]) {
        int n = 0;
        const unsigned room = board_.Room();
        if (Depth > 0 || !scoreReplies_) {
            // The move that decided this position before first, else the last move that closed
            // a window at this depth, then centre first.
            unsigned rest = room;
            for (const int first : {knownMove, killer_[Depth]}) {
                if (rest >> first & 1) {
                    cols[n++] = first;
                    rest &= ~(1u << first);
                }
            }
            for (ColumnList list = CentreFirst(rest); !list.Empty(); list.Next()) cols[n++] = list.Column();
        } else {
            // The reply to a candidate, in the opening: best static score for the side to move
            // first, centre first among equals; the move that decided this position before
            // goes first.
            std::int32_t keys[COLS];
            for (ColumnList list = CentreFirst(room); !list.Empty(); list.Next()) {
                const int col = list.Column();
                const std::int32_t after = board_.EvalAfter(col, Side);
                const std::int32_t key = col == knownMove ? MAX_SCORE : IsMax<Side> ? after : -after;
                int i = n++;
                for (; i > 0 && keys[i - 1] < key; --i) {
                    keys[i] = keys[i - 1];
                    cols[i] = cols[i - 1];
                }
                keys[i] = key;
                cols[i] = col;
            }
        }
        return n;
    }

    struct Result {
        std::int32_t value;
        std::int32_t move; // the best one found, SearchTable::NO_MOVE when none beat the start value
    };

    // Tries the ordered moves until the window closes. A disc right below a cell that completes a
    // line for the opponent hands the opponent that line: the child is worth the opponent's win
    // without being searched.
    template <CellState Side, int Depth>
    Result SearchMoves(const int (&cols)[COLS], int n, std::int32_t alpha, std::int32_t beta, std::uint64_t otherWins,
                       std::uint64_t playable) {
        constexpr CellState Other = OtherSide(Side);
        const std::uint64_t givesWin = (otherWins >> 1) & playable;
        Result best{StartValue(Side), SearchTable::NO_MOVE};
        for (int i = 0; i < n; ++i) {
            std::int32_t child;
            if (givesWin & SearchBoard::ColumnMask(cols[i])) {
                child = WinScore(Other, Depth + 2);
            } else {
                board_.Play(cols[i], Side);
                child = Fast<Other, Depth + 1>(alpha, beta, otherWins);
                board_.Undo();
            }
            if (IsMax<Side> ? child > best.value : child < best.value) best.move = cols[i];
            if (Fold<Side>(child, best.value, alpha, beta)) {
                killer_[Depth] = cols[i];
                break;
            }
        }
        return best;
    }

    // The value of a node where `Side` drops the last disc, which no line completes: the best
    // evaluation after it. With no line left to complete the node cannot leave a window that lies
    // beyond every evaluation: the bound itself is a valid answer then.
    template <CellState Side>
    std::int32_t Leaves(std::int32_t alpha, std::int32_t beta) {
        if (IsMax<Side> ? alpha >= EVAL_BOUND : beta <= -EVAL_BOUND) return IsMax<Side> ? EVAL_BOUND : -EVAL_BOUND;
        // The last move that closed a window at this depth first, then centre first.
        int& killer = killer_[DEPTH_LIMIT - 1];
        std::int32_t value = StartValue(Side);
        unsigned room = board_.Room();
        if (room >> killer & 1) {
            if (Fold<Side>(board_.EvalAfter(killer, Side), value, alpha, beta)) return value;
            room &= ~(1u << killer);
        }
        for (ColumnList list = CentreFirst(room); !list.Empty(); list.Next()) {
            if (Fold<Side>(board_.EvalAfter(list.Column(), Side), value, alpha, beta)) {
                killer = list.Column();
                break;
            }
        }
        return value;
    }

    template <CellState Side>
    std::int32_t Plain(int depth, std::int32_t alpha, std::int32_t beta) {
        constexpr CellState Other = OtherSide(Side);
        const std::uint64_t playable = board_.Playable();
        const std::uint64_t wins = SearchBoard::WinningCells(board_.Discs(Side), board_.Occupied());
        std::int32_t value = StartValue(Side);
        for (int col = 0; col < COLS; ++col) {
            const std::uint64_t cell = playable & SearchBoard::ColumnMask(col);
            if (cell == 0) continue;
            std::int32_t child;
            if (cell & wins) {
                child = WinScore(Side, depth + 1);
            } else if (drawAtStart_) {
                child = 0;
            } else if (depth + 1 == DEPTH_LIMIT) {
                child = board_.EvalAfter(col, Side);
            } else {
                board_.Play(col, Side);
                child = Plain<Other>(depth + 1, alpha, beta);
                board_.Undo();
            }
            if (Fold<Side>(child, value, alpha, beta)) break;
        }
        return value;
    }

    SearchBoard& board_;
    SearchTable& table_;
    const bool drawAtStart_;
    const bool fast_;
    // In the opening, with no line near completion, static scores are all that tells moves apart
    // and ordering the replies to a candidate by them pays; later the threats decide most nodes,
    // and the scores cost more than the cut-offs they buy (measured: 20 % of a mid-game search).
    const bool scoreReplies_;
    // Per depth, the move that last closed a window there.
    int killer_[DEPTH_LIMIT] = {ORDER[0], ORDER[0], ORDER[0], ORDER[0]};
};

MoveSearch::ColumnScores Search(const BoardGrid& grid, CellState state, bool exact) {
    if (state == CellState::None) return {};
    SearchBoard board(grid);
    // Kept from one search to the next so it is not cleared every time; each search only reads what it stored itself.
    thread_local SearchTable table;
    return Searcher(board, table, grid.IsDrawGame()).Scores(state, exact);
}

} // namespace

MoveSearch::ColumnScores MoveSearch::ScoreColumns(const BoardGrid& grid, CellState state) {
    return Search(grid, state, true);
}

std::int32_t MoveSearch::ChooseColumn(const ColumnScores& scores, CellState state, IRandomSource& random) {
    const bool maximise = state == CellState::User2;
    std::int32_t best = maximise ? MIN_SCORE : MAX_SCORE;
    std::int32_t choice = NO_MOVE;
    std::int32_t firstWithRoom = NO_MOVE;
    for (std::int32_t col = 0; col < Constant::NUM_COL_BOARD; ++col) {
        if (!scores[col]) continue;
        if (firstWithRoom == NO_MOVE) firstWithRoom = col;
        const std::int32_t v = *scores[col];
        if (maximise ? v > best : v < best) {
            choice = col;
            best = v;
            // The toss changes nothing here but is part of the sequence of draws.
            if (random.Range(0, 2) == 1) choice = col;
        } else if (v == best) {
            if (random.Range(0, 2) == 1) choice = col;
        }
    }
    // Every candidate tied the start value and no toss took one: still play a column with room.
    return choice != NO_MOVE ? choice : firstWithRoom;
}

std::int32_t MoveSearch::FindBestMove(const BoardGrid& grid, CellState state, IRandomSource& random) {
    // Candidates worse than an earlier best only need to be known as worse: same choice, same tosses.
    return ChooseColumn(Search(grid, state, false), state, random);
}

std::int32_t MoveSearch::RandomMove(const BoardGrid& grid, IRandomSource& random) {
    if (grid.IsFull()) return NO_MOVE;
    for (;;) {
        const std::int32_t col = random.Range(0, Constant::NUM_COL_BOARD);
        if (!grid.IsColumnFull(col)) return col;
    }
}

std::int32_t MoveSearch::FindMove(const BoardGrid& grid, CellState cel, LevelAI level, IRandomSource& random) {
    if (grid.IsFull()) return NO_MOVE;
    std::int32_t randomPercent = 0;
    if (level == LevelAI::Easy) randomPercent = EASY_RANDOM_PERCENT;
    if (level == LevelAI::Medium) randomPercent = MEDIUM_RANDOM_PERCENT;
    if (randomPercent > 0 && random.Range(0, 100) < randomPercent) return RandomMove(grid, random);
    if (level == LevelAI::Expert) {
        const auto col = ExactSolver::Shared().BestMove(ExactSolver::FromGrid(grid, cel), ExactSolver::MOVE_LIMIT);
        if (col) return *col;
    }
    return FindBestMove(grid, cel, random);
}
