#pragma once
// The backend without a device: nothing is heard, but voices play for the clip's
// length in real time (unscaled), so sources report playing and stopping as they
// would with sound. A clip of unknown length plays during the frame it started in.
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace Platform {

class SilentAudioBackend final : public AudioBackend {
public:
    SilentAudioBackend() = default;

    const char* Name() const override { return "silent"; }
    bool IsDevice() const override { return false; }
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    std::optional<float> VoiceVolume(VoiceId voice) const override;

protected:
    bool Start(VoiceId voice, const AudioClip& clip, float volume, bool loop) override;

private:
    struct Voice {
        double start; // unscaled time
        double length;
        long long frame;
        bool loop;
        float volume;
    };
    std::unordered_map<VoiceId, Voice> voices;
    std::size_t pruneAt = 64;
};

} // namespace Platform
