#!/bin/bash
# Makes the exact solver's opening book, assets/Solver/opening-book.bin: the exact score of every
# position of at most DEPTH discs (7 by default), and of the positions on the Expert level's lines
# against itself and the hard computer up to LINES discs (26), with FIAR_JOBS solvers at once (4).
# The same DEPTH and LINES always give the same file. Builds tools/MakeOpeningBook.cpp in
# build-release (or FIAR_BUILD_DIR) first; rebuild the game afterwards to link the new book in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
depth=${1:-7}
lines=${2:-26}
build=${FIAR_BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j4 --target make_opening_book
"$build/make_opening_book" "$depth" "$lines" "$root/assets/Solver/opening-book.bin" "${FIAR_JOBS:-4}"
