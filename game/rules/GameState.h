#pragma once
#include <cstdint>

// The match state, held by the match controller and read and written by the board (so it
// lives with the rules, below the screens).
enum class GameState : std::int32_t {
    None = 0,
    Freezing = 1, // a move is animating: drops, lifts and cell taps are refused
    Ready = 2,    // waiting for a move
    Finished = 3,
};
