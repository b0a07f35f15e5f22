#pragma once
// The exact solver's opening book: the exact scores of the early positions, the slowest to
// search, so that they are read instead: every position of a few discs, and beyond those the
// positions on the lines the Expert level meets against itself and the hard computer, with the
// columns perfect play weighs there (tools/MakeOpeningBook.cpp says which). A position and its
// mirror image are one entry. Entries are 64-bit numbers, the position's
// SolverPosition::SymmetricKey shifted left by 8 with the score + 64 in the low byte, sorted;
// the file assets/Solver/opening-book.bin holds them little-endian after an 8-byte header
// ("C4BK", the most discs of any entry, three zero bytes), and is made by
// scripts/make-opening-book.sh. The packaged book is linked into the program
// (OpeningBookData.cpp), so the solver needs no file at run time.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/search/SolverPosition.h"

class OpeningBook {
public:
    // An empty book: every lookup misses.
    OpeningBook() = default;
    // A book over `bytes` (header and entries, kept by the caller); empty when they are not a book.
    explicit OpeningBook(std::span<const unsigned char> bytes);

    // The book linked into the program.
    static const OpeningBook& Packaged();

    // The most discs of any position in the book (-1 for an empty book).
    int Depth() const { return depth_; }
    std::size_t Size() const { return count_; }
    // The exact score of `p`, when the book holds it.
    std::optional<int> Find(const SolverPosition& p) const;

    // A book file's bytes for `entries` (key << 8 | score + 64, any order) of positions of at
    // most `depth` discs.
    static std::vector<unsigned char> Write(int depth, std::vector<std::uint64_t> entries);
    static std::uint64_t Entry(std::uint64_t symmetricKey, int score) {
        return symmetricKey << 8 | static_cast<std::uint64_t>(score + 64);
    }

private:
    std::uint64_t At(std::size_t i) const;

    const unsigned char* entries_ = nullptr;
    std::size_t count_ = 0;
    int depth_ = -1;
};
