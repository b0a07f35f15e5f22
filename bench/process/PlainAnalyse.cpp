// plain-analyse [--first 1|2] MOVES: the root scores of the plain transcription of the search
// (tests/game/search/ReferenceSearch.h), printed as `fourinrow-analyse` prints them. It is the
// yardstick for the whole-process cost of `fourinrow-analyse` (scripts/perf-figures.sh): a
// process that does the plain work and nothing else.
#include <cstdio>
#include <cstring>

#include "game/search/ReferenceSearch.h"

int main(int argc, char** argv) {
    CellState side = CellState::User1;
    const char* moves = "";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--first") == 0 && i + 1 < argc) {
            side = std::strcmp(argv[++i], "2") == 0 ? CellState::User2 : CellState::User1;
        } else {
            moves = argv[i];
        }
    }
    ReferenceSearch board;
    for (const char* d = moves; *d; ++d) {
        if (*d < '1' || *d > '7' || board.Drop(*d - '1', side) < 0) return 2;
        side = side == CellState::User1 ? CellState::User2 : CellState::User1;
    }
    const auto scores = board.RootScores(side);
    std::printf("%d", side == CellState::User2 ? 2 : 1);
    for (const auto& score : scores) {
        if (score)
            std::printf(" %d", static_cast<int>(*score));
        else
            std::printf(" x");
    }
    std::printf("\n");
    return 0;
}
