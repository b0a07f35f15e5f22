#pragma once
// The backend on an audio device, through SDL2_mixer: each voice gets a mixer
// channel of its own, so one-shots overlap. Channels are allocated generously and
// more are added when every one is busy. Decoded clips are kept for the backend's
// lifetime; a file that fails to decode is reported once and then plays nothing.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace Platform {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMaxChannels = 256;

    // Opens the default device; nullptr when there is none (the reason is logged).
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    const char* Name() const override { return "mixer"; }
    bool IsDevice() const override { return true; }
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    std::optional<float> VoiceVolume(VoiceId voice) const override;

protected:
    bool Start(VoiceId voice, const AudioClip& clip, float volume, bool loop) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    MixerAudioBackend() = default;
    Mix_Chunk* Chunk(const AudioClip& clip);
    int FreeChannel();
    // The channel still playing `voice`, or -1.
    int ChannelOf(VoiceId voice) const;

    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks; // by file; null: undecodable
    std::vector<VoiceId> channelVoice; // the voice each channel was last given
    std::unordered_map<VoiceId, int> voiceChannel;
};

} // namespace Platform
