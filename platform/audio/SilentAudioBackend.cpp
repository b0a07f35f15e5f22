/*
 * Imitates playback by bookkeeping: Start notes the time, frame and clip length, and IsPlaying
 * works out from them whether the voice would still sound. No event marks the end of a voice, so
 * ended entries stay in the map until Stop or a later pruning removes them.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace Platform {

bool SilentAudioBackend::Start(VoiceId voice, const AudioClip& clip, float volume, bool loop) {
    // Ended voices are dropped now and then, not on every start: many voices at once stay cheap.
    if (voices.size() >= pruneAt) {
        std::erase_if(voices, [this](const auto& entry) { return !IsPlaying(entry.first); });
        // The limit follows the survivors: 10 left give 64, 50 left give 100. Pruning therefore
        // waits until the map has grown well again, even when many voices loop.
        pruneAt = std::max<std::size_t>(64, voices.size() * 2);
    }
    voices[voice] = {Time::UnscaledTimeSinceStart(), clip.Length(), Time::FrameCount(), loop, volume};
    return true;
}

void SilentAudioBackend::Stop(VoiceId voice) { voices.erase(voice); }

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return false;
    const Voice& v = it->second;
    // The frame test keeps a clip of length 0 playing for the frame it started in; a looping voice
    // lasts until Stop.
    return v.loop || v.frame == Time::FrameCount() || Time::UnscaledTimeSinceStart() < v.start + v.length;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

std::optional<float> SilentAudioBackend::VoiceVolume(VoiceId voice) const {
    if (!IsPlaying(voice)) return std::nullopt;
    return voices.at(voice).volume;
}

} // namespace Platform
