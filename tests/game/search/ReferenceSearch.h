#pragma once

// A deliberately plain transcription of the win test, the position evaluation and the computer
// opponent's search, written step by step as the game's rules state them, on a [row][column] array
// with per-column counters and trial discs placed in place. It is slow on purpose: the fast search
// in game/rules is checked against it (root scores on many positions) and timed against it (bench).

#include <array>
#include <cstdint>
#include <optional>

#include "game/search/CellState.h"
#include "game/search/IRandomSource.h"

// The transcription is compiled optimised even in debug and sanitizer builds: it is only an oracle,
// and unoptimised it would make the equivalence test take most of a minute.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("O2")
#endif

class ReferenceSearch {
public:
    static constexpr int ROWS = 6;
    static constexpr int COLS = 7;
    static constexpr std::int32_t MAX_SCORE = 2147483647;
    static constexpr std::int32_t MIN_SCORE = -2147483647 - 1;

    CellState cells[ROWS][COLS] = {};
    std::int32_t colNumMove[COLS] = {};
    // Committed discs; trial discs of the search leave it alone, as on the live board.
    std::int32_t numMove = 0;

    // A committed drop; returns the landing row, or -1 when the column is full or out of range.
    int Drop(int col, CellState state) {
        if (col < 0 || col >= COLS || colNumMove[col] > 5) return -1;
        const int row = colNumMove[col];
        cells[row][col] = state;
        ++colNumMove[col];
        ++numMove;
        return row;
    }

    bool IsDrawGame() const { return numMove > 41; }

    // --- List-free win test -------------------------------------------------------------------

    bool CheckWin(int row, int col) const {
        if (CheckWinHorizontal(row, col)) return true;
        if (CheckWinVertical(row, col)) return true;
        if (CheckWinTopLeft(row, col)) return true;
        if (CheckWinTopRight(row, col)) return true;
        return false;
    }

    bool CheckWinHorizontal(int row, int col) const {
        const CellState s = cells[row][col];
        int k = 0;
        for (int c = col + 1; c < COLS; ++c) {
            if (cells[row][c] != s) break;
            ++k;
            if (k == 3) return true;
        }
        if (col == 0) return false;
        int left = 0;
        for (int c = col - 1; c >= 0; --c) {
            if (cells[row][c] != s) return false;
            ++left;
            if (left == 3 - k) return true;
        }
        return false;
    }

    bool CheckWinVertical(int row, int col) const {
        const CellState s = cells[row][col];
        int k = 0;
        for (int r = row + 1; r < ROWS; ++r) {
            if (cells[r][col] != s) break;
            ++k;
            if (k == 3) return true;
        }
        if (row == 0) return false;
        int below = 0;
        for (int r = row - 1; r >= 0; --r) {
            if (cells[r][col] != s) return false;
            ++below;
            if (below == 3 - k) return true;
        }
        return false;
    }

    bool CheckWinTopLeft(int row, int col) const {
        const CellState s = cells[row][col];
        int budget = 3;
        int r = row;
        int c = col;
        while (r <= 4 && c >= 1) {
            ++r;
            --c;
            if (cells[r][c] != s) break;
            if (--budget == 0) return true;
        }
        r = row;
        c = col;
        while (r >= 1 && c <= 5) {
            --r;
            ++c;
            if (cells[r][c] != s) break;
            if (--budget == 0) return true;
        }
        return false;
    }

    bool CheckWinTopRight(int row, int col) const {
        const CellState s = cells[row][col];
        int budget = 3;
        int r = row;
        int c = col;
        while (r <= 4 && c <= 5) {
            ++r;
            ++c;
            if (cells[r][c] != s) break;
            if (--budget == 0) return true;
        }
        r = row;
        c = col;
        while (c >= 1 && r >= 1) {
            --r;
            --c;
            if (cells[r][c] != s) break;
            if (--budget == 0) return true;
        }
        return false;
    }

    // --- Evaluation ---------------------------------------------------------------------------

    std::int32_t EvalBoard() const {
        std::int32_t sum = 0;
        for (int c = 0; c < COLS; ++c) {
            if (colNumMove[c] <= 5 && colNumMove[c] >= 1) {
                sum += computeValueForLocation(colNumMove[c] - 1, c);
            }
        }
        return sum;
    }

    std::int32_t computeValueForLocation(int row, int col) const {
        return lookInDirection(row, col, -1, -1) + lookInDirection(row, col, -1, 0) + lookInDirection(row, col, -1, 1) +
               lookInDirection(row, col, 1, -1) + lookInDirection(row, col, 1, 0) + lookInDirection(row, col, 1, 1) +
               lookInDirection(row, col, 0, 1) + lookInDirection(row, col, 0, -1);
    }

    // x is a row, y a column; directionHor moves the row and directionVert the column.
    std::int32_t lookInDirection(int x, int y, int directionVert, int directionHor) const {
        int r = x + directionHor;
        int c = y + directionVert;
        if (r < 0 || r >= ROWS || c < 0 || c >= COLS) return 0;
        const CellState s = cells[r][c];
        const std::int32_t w = s == CellState::User2 ? 1 : -1;
        std::int32_t result = 0;
        while (cells[r][c] == s) {
            result += w;
            const int nr = r + directionHor;
            const int nc = c + directionVert;
            if (nr < 0 || nr >= ROWS || nc < 0 || nc >= COLS) break;
            r = nr;
            c = nc;
        }
        return result;
    }

    // --- Search -------------------------------------------------------------------------------

    std::int32_t GetMinimaxAlphaBeta(int depth, int row, int col, std::int32_t alpha, std::int32_t beta) {
        const CellState cel = cells[row][col];
        if (CheckWin(row, col)) {
            return cel == CellState::User2 ? MAX_SCORE - depth : MIN_SCORE + depth;
        }
        if (IsDrawGame()) return 0;
        if (depth == 4) return EvalBoard();
        if (cel == CellState::User2) {
            std::int32_t value = MAX_SCORE;
            for (int c = 0; c < COLS; ++c) {
                if (colNumMove[c] > 5) continue;
                const int r = colNumMove[c];
                cells[r][c] = CellState::User1;
                ++colNumMove[c];
                const std::int32_t child = GetMinimaxAlphaBeta(depth + 1, r, c, alpha, beta);
                cells[r][c] = CellState::None;
                --colNumMove[c];
                value = value < child ? value : child;
                beta = beta < value ? beta : value;
                if (alpha >= beta) break;
            }
            return value;
        }
        std::int32_t value = MIN_SCORE;
        for (int c = 0; c < COLS; ++c) {
            if (colNumMove[c] > 5) continue;
            const int r = colNumMove[c];
            cells[r][c] = CellState::User2;
            ++colNumMove[c];
            const std::int32_t child = GetMinimaxAlphaBeta(depth + 1, r, c, alpha, beta);
            cells[r][c] = CellState::None;
            --colNumMove[c];
            value = value > child ? value : child;
            alpha = alpha > value ? alpha : value;
            if (alpha >= beta) break;
        }
        return value;
    }

    // The score of each root candidate of FindBestMove for `state`, none for a full column.
    std::array<std::optional<std::int32_t>, COLS> RootScores(CellState state) {
        std::array<std::optional<std::int32_t>, COLS> scores{};
        for (int c = 0; c < COLS; ++c) {
            if (colNumMove[c] > 5) continue;
            const int r = colNumMove[c];
            cells[r][c] = state;
            ++colNumMove[c];
            scores[c] = GetMinimaxAlphaBeta(0, r, c, MIN_SCORE, MAX_SCORE);
            cells[r][c] = CellState::None;
            --colNumMove[c];
        }
        return scores;
    }

    // FindBestMove's choice as written, coin tosses included, from the candidates' scores (the
    // search itself draws nothing, so scoring first and tossing after gives the same draws);
    // -1 when no candidate was taken.
    static int ChooseColumn(const std::array<std::optional<std::int32_t>, COLS>& scores, CellState state,
                            IRandomSource& random) {
        std::int32_t best = state == CellState::User2 ? MIN_SCORE : MAX_SCORE;
        int choice = -1;
        for (int c = 0; c < COLS; ++c) {
            if (!scores[c]) continue;
            const std::int32_t v = *scores[c];
            const bool better = state == CellState::User2 ? v > best : v < best;
            if (better) {
                choice = c;
                best = v;
                if (random.Range(0, 2) == 1) choice = c;
            } else if (v == best) {
                if (random.Range(0, 2) == 1) choice = c;
            }
        }
        return choice;
    }
};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif
