#pragma once

#include <cstdint>

// Difficulty of the computer opponent. None plays like Hard; Expert plays perfectly (ExactSolver).
enum class LevelAI : std::int32_t {
    None = 0,
    Easy = 1,
    Medium = 2,
    Hard = 3,
    Expert = 4,
};
