#pragma once
// Ids of the game's sound effects and music, played through AudioManager.
//
// The numbers are stable: they index the clip table in AudioManager. Sound_Unbox_Reward
// has no clip. No music id is defined; the music channel exists for completeness.
#include <cstdint>

enum class SoundGame : std::int32_t {
    Sound_Button = 0,
    Sound_Noti = 1,
    Sound_Switch_Turn = 2,
    Sound_Cell_Fall = 3,
    Sound_Cell_Blow = 4,
    Sound_Win = 5,
    Sound_GetReward = 6,
    Sound_Ready = 7,
    Sound_Complete = 8,
    Sound_Unbox_Reward = 9,
};

enum class MusicGame : std::int32_t {};
