#pragma once
// The analytics event named after a one-player difficulty: "easy", "medium",
// "hard" or "expert"; none for LevelAI::None. Sent when a match against the computer starts and
// when a match ends in a win (the one-player setting's level, after a two-player match too); a
// draw sends nothing.
#include "game/play/root/SdkHooks.h"
#include "game/search/LevelAI.h"

inline void RecordLevelEvent(LevelAI level) {
    switch (level) {
    case LevelAI::Easy: SdkHooks::Current().Record("easy"); break;
    case LevelAI::Medium: SdkHooks::Current().Record("medium"); break;
    case LevelAI::Hard: SdkHooks::Current().Record("hard"); break;
    case LevelAI::Expert: SdkHooks::Current().Record("expert"); break;
    default: break;
    }
}
