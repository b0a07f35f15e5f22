#pragma once
// A position as the exact solver sees it: the discs of the side to move and all discs, on the
// same bit layout as SearchBoard (bit col * 7 + row, a guard bit above each column), and the
// number of discs. Copying one is a play: a search keeps no stack of moves.
#include <cstdint>

#include "game/search/BitCount.h"
#include "game/search/SearchBoard.h"

struct SolverPosition {
    static constexpr int COLS = SearchBoard::COLS;
    static constexpr int ROWS = SearchBoard::ROWS;
    static constexpr int CELLS = COLS * ROWS;
    static constexpr std::uint64_t BOTTOM = SearchBoard::BOTTOM;
    static constexpr std::uint64_t BOARD = SearchBoard::CELLS;

    std::uint64_t own = 0;      // discs of the side to move
    std::uint64_t occupied = 0; // discs of both sides
    int discs = 0;

    static constexpr std::uint64_t TopCell(int col) { return std::uint64_t{1} << (col * 7 + ROWS - 1); }
    static constexpr std::uint64_t ColumnMask(int col) { return SearchBoard::ColumnMask(col); }

    bool CanPlay(int col) const { return (occupied & TopCell(col)) == 0; }
    // The cells where the next disc of each column with room would land.
    std::uint64_t Playable() const { return (occupied + BOTTOM) & BOARD; }
    // True when a disc of the side to move in `col` (which has room) makes four.
    bool IsWinningMove(int col) const { return (WinningCells() & Playable() & ColumnMask(col)) != 0; }
    bool CanWinNext() const { return (WinningCells() & Playable()) != 0; }

    // Plays the cell `move` (one bit of Playable()) for the side to move.
    void PlayCell(std::uint64_t move) {
        own ^= occupied;
        occupied |= move;
        ++discs;
    }
    void Play(int col) { PlayCell(Playable() & ColumnMask(col)); }

    // Empty cells that would make four for the side to move, and for the other side.
    std::uint64_t WinningCells() const { return SearchBoard::WinningCells(own, occupied); }
    std::uint64_t OpponentWinningCells() const { return SearchBoard::WinningCells(own ^ occupied, occupied); }

    // The playable cells that do not hand the other side a win at once: when the other side
    // threatens to win at a playable cell, only that cell (none when it threatens two); never
    // the cell just below one of its winning cells. Only for a position where the side to move
    // cannot win at once.
    std::uint64_t NonLosingMoves() const {
        std::uint64_t possible = Playable();
        const std::uint64_t threats = OpponentWinningCells();
        const std::uint64_t forced = possible & threats;
        if (forced) {
            if (forced & (forced - 1)) return 0;
            possible = forced;
        }
        return possible & ~(threats >> 1);
    }

    // How good `move` looks before searching it: the winning cells it leaves the side to move.
    int MoveScore(std::uint64_t move) const { return PopCount(SearchBoard::WinningCells(own | move, occupied | move)); }

    // The position as one number below 2^49: per column the side to move's discs and a bit just
    // above the top disc.
    std::uint64_t Key() const { return own + occupied + BOTTOM; }
    // The key of the position after the side to move plays `move`.
    std::uint64_t ChildKey(std::uint64_t move) const { return (own ^ occupied) + (occupied | move) + BOTTOM; }
    // The same number for the mirror image (column c as column 6 - c).
    static std::uint64_t MirrorKey(std::uint64_t key) {
        std::uint64_t m = 0;
        for (int c = 0; c < COLS; ++c) m |= ((key >> (c * 7)) & 0x7f) << ((COLS - 1 - c) * 7);
        return m;
    }
    // The smaller of the key and its mirror's: one number for a position and its mirror image.
    std::uint64_t SymmetricKey() const { return CanonicalKey(Key()); }
    static std::uint64_t CanonicalKey(std::uint64_t key) {
        const std::uint64_t m = MirrorKey(key);
        return key < m ? key : m;
    }
};
