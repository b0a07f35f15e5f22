#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Time.h"

namespace Platform {
namespace {

struct State {
    std::unique_ptr<AudioBackend> backend;
    std::future<std::unique_ptr<AudioBackend>> opening; // a device being opened
    std::deque<AudioPlayRecord> history;
    VoiceId nextVoice = 1;
};

State& S() {
    static State state;
    return state;
}

// Takes the device the worker opened, once it is there.
void FinishOpening(State& s) {
    if (!s.opening.valid()) return;
    std::unique_ptr<AudioBackend> opened = s.opening.get();
    if (opened) s.backend = std::move(opened);
}

} // namespace

void AudioBackend::Init(bool allowDevice) {
    State& s = S();
    // An opening still under way is collected first, so that its device is closed by the reset
    // below.
    FinishOpening(s);
    s.backend.reset(); // the device, if any, closes before a new one opens
    if (allowDevice) s.backend = MixerAudioBackend::Open();
    if (!s.backend) s.backend = std::make_unique<SilentAudioBackend>();
}

void AudioBackend::InitInBackground() {
    InitInBackground([]() -> std::unique_ptr<AudioBackend> { return MixerAudioBackend::Open(); });
}

void AudioBackend::InitInBackground(Opener open) {
    State& s = S();
    FinishOpening(s);
    s.backend = std::make_unique<SilentAudioBackend>();
    s.opening = std::async(std::launch::async, std::move(open));
}

void AudioBackend::Shutdown() {
    FinishOpening(S());
    S().backend.reset();
    S().backend = std::make_unique<SilentAudioBackend>();
}

AudioBackend& AudioBackend::Current() {
    State& s = S();
    // Never waits: until the worker has the device, sounds go to the silent backend (they are
    // recorded, and dropped), so no frame waits for a slow or missing sound card.
    if (s.opening.valid() && s.opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishOpening(s);
    if (!s.backend) s.backend = std::make_unique<SilentAudioBackend>();
    return *s.backend;
}

std::vector<AudioPlayRecord> AudioBackend::History() { return {S().history.begin(), S().history.end()}; }

void AudioBackend::ClearHistory() { S().history.clear(); }

VoiceId AudioBackend::Play(const AudioClip& clip, float volume, bool loop, bool oneShot, std::uint64_t sourceId) {
    State& s = S();
    volume = std::clamp(volume, 0.0f, 1.0f);
    VoiceId voice = s.nextVoice++;
    // The id is used up even when Start fails, and the request is still recorded, with voice 0.
    if (!Start(voice, clip, volume, loop)) voice = 0;
    s.history.push_back({clip.Path(), volume, oneShot, loop, sourceId, Time::FrameCount(), voice});
    if (s.history.size() > kMaxHistory) s.history.pop_front();
    return voice;
}

} // namespace Platform
