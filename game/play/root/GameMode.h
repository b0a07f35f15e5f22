#pragma once
#include <cstdint>

#include "game/search/LevelAI.h"

// The kind of match the next opening of the match screen sets up.
enum class GameMode : std::int32_t { One = 0, Two = 1, Online = 2 };

// The one-player choices for the next match against the computer.
struct OnePlayerModel {
    LevelAI lvAI = LevelAI::None;
    bool isPlayFirst = false;
};
