#pragma once
// Where sounds go: the SDL mixer on a real audio device, or a silent backend when
// there is none (headless runs, tests, a machine without sound).
//
// Either way every request to play is written to a history (clip, volume, one-shot
// or loop, source, frame), so tests can check what would have sounded. The history
// keeps the latest kMaxHistory requests.
//
// A voice is one playing sound; its id stays unique across backends, so a voice of
// a backend that was replaced simply reads as not playing. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayRecord.h"

namespace Platform {

class AudioClip;

using VoiceId = std::uint64_t;

class AudioBackend {
public:
    static constexpr std::size_t kMaxHistory = 4096;

    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Chooses the backend, replacing the current one: the mixer when `allowDevice` is set
    // and an audio device opens, otherwise the silent one.
    static void Init(bool allowDevice);
    // As Init(true), with the device opened on a worker thread so that start-up does not wait
    // for it (opening, or failing to open, takes about a tenth of a second). Until it is open
    // the backend is the silent one: sounds asked for meanwhile are recorded and dropped, and
    // the first use of Current() once it is open takes it over. Init and Shutdown wait for it.
    static void InitInBackground();
    // The same with another way to open a device (tests: a device that opens when told).
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    static void InitInBackground(Opener open);
    // Back to a silent backend, closing the device.
    static void Shutdown();
    // The backend in use; a silent one until Init chooses.
    static AudioBackend& Current();
    static bool HasDevice() { return Current().IsDevice(); }

    static std::vector<AudioPlayRecord> History();
    static void ClearHistory();

    virtual const char* Name() const = 0;
    virtual bool IsDevice() const = 0;

    // Records the request and starts the clip at `volume` (0..1). Returns 0 when nothing
    // could start (undecodable file, no channel left).
    VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot, std::uint64_t sourceId);
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // The volume of a playing voice.
    virtual std::optional<float> VoiceVolume(VoiceId voice) const = 0;

protected:
    AudioBackend() = default;
    virtual bool Start(VoiceId voice, const AudioClip& clip, float volume, bool loop) = 0;
};

} // namespace Platform
