// The packaged opening book, linked in from the file CMake names in FIAR_OPENING_BOOK
// (assets/Solver/opening-book.bin).
#include <span>

#include "game/search/OpeningBook.h"

#ifndef FIAR_OPENING_BOOK
#error "FIAR_OPENING_BOOK names the opening book file"
#endif

asm(".pushsection .rodata\n"
    ".balign 8\n"
    "fiar_opening_book_begin:\n"
    ".incbin \"" FIAR_OPENING_BOOK
    "\"\n"
    "fiar_opening_book_end:\n"
    ".popsection\n");

extern "C" const unsigned char fiar_opening_book_begin[];
extern "C" const unsigned char fiar_opening_book_end[];

const OpeningBook& OpeningBook::Packaged() {
    static const OpeningBook book(std::span<const unsigned char>(
        fiar_opening_book_begin, static_cast<std::size_t>(fiar_opening_book_end - fiar_opening_book_begin)));
    return book;
}
