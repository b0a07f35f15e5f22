#pragma once
#include <cstdint>
#include <string>

namespace Platform {

// One request to play a sound, as the audio backend received it.
struct AudioPlayRecord {
    std::string clip;     // the clip's resource path, e.g. "Audios/sound_win"
    float volume = 1;     // as heard: the source's volume times the one-shot scale
    bool oneShot = false; // PlayOneShot rather than Play
    bool loop = false;
    std::uint64_t sourceId = 0; // instance id of the AudioSource that asked
    long long frame = 0;        // Time::FrameCount() at the request
    std::uint64_t voice = 0;    // the voice that started; 0 when nothing could start
};

} // namespace Platform
