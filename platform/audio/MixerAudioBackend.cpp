#include "platform/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/SharedLibrary.h"

namespace Platform {
namespace {

// SDL_mixer is loaded when the device opens (on the opening thread), not linked: its decoders
// bring some thirty shared libraries (FluidSynth, JACK, GLib, FLAC, Opus...) whose loading would
// otherwise come before the first frame of every start.
struct Mixer {
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    std::string error; // why it is not there; empty once loaded
};

using SharedLibrary::Bind;

// The loaded library, or nullptr with the reason in `why`. It stays loaded to the end of the run.
const Mixer* LoadMixer(std::string& why) {
    static Mixer m;
    static std::once_flag once;
    std::call_once(once, [] {
#ifdef __ANDROID__
        const std::string file = "libSDL2_mixer.so"; // packaged with the app
#else
        const std::string file = "libSDL2_mixer-2.0.so.0"; // the library's own name (soname)
#endif
        void* library = SharedLibrary::Open(file, m.error);
        if (!library) return;
        bool ok = true;
        ok = Bind(m.Init, library, "Mix_Init") && ok;
        ok = Bind(m.Quit, library, "Mix_Quit") && ok;
        ok = Bind(m.OpenAudio, library, "Mix_OpenAudio") && ok;
        ok = Bind(m.CloseAudio, library, "Mix_CloseAudio") && ok;
        ok = Bind(m.AllocateChannels, library, "Mix_AllocateChannels") && ok;
        ok = Bind(m.LoadWAV_RW, library, "Mix_LoadWAV_RW") && ok;
        ok = Bind(m.FreeChunk, library, "Mix_FreeChunk") && ok;
        ok = Bind(m.PlayChannel, library, "Mix_PlayChannel") && ok;
        ok = Bind(m.HaltChannel, library, "Mix_HaltChannel") && ok;
        ok = Bind(m.Playing, library, "Mix_Playing") && ok;
        ok = Bind(m.Volume, library, "Mix_Volume") && ok;
        if (!ok) m.error = file + " lacks a function this build uses";
    });
    why = m.error;
    return m.error.empty() ? &m : nullptr;
}

// The library once Open has loaded it: every backend is made by Open.
const Mixer& Mix() {
    std::string unused;
    return *LoadMixer(unused);
}

int ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix().FreeChunk(chunk); }

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    std::string why;
    const Mixer* mixer = LoadMixer(why);
    if (!mixer) {
        Debug::LogWarning("No audio: " + why);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No audio: ") + SDL_GetError());
        return nullptr;
    }
    mixer->Init(MIX_INIT_OGG | MIX_INIT_MP3); // WAV needs no decoder; a missing one only loses that format
    if (mixer->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("No audio device: ") + Mix_GetError());
        mixer->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->channelVoice.assign(static_cast<std::size_t>(mixer->AllocateChannels(kChannels)), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix().HaltChannel(-1);
    chunks.clear(); // freed only once nothing plays them
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const AudioClip& clip) {
    auto it = chunks.find(clip.FilePath());
    if (it == chunks.end()) {
        Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromFile(clip.FilePath().c_str(), "rb"), 1);
        if (!chunk) Debug::LogWarning("Audio clip '" + clip.Path() + "' could not be decoded: " + Mix_GetError());
        it = chunks.emplace(clip.FilePath(), std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)).first;
    }
    return it->second.get();
}

int MixerAudioBackend::FreeChannel() {
    // Only this thread starts channels, so a channel seen idle here stays idle until we use it.
    for (std::size_t ch = 0; ch < channelVoice.size(); ++ch)
        if (!Mix().Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    const int before = static_cast<int>(channelVoice.size());
    if (before >= kMaxChannels) return -1;
    const int now = Mix().AllocateChannels(std::min(kMaxChannels, before + kChannels));
    channelVoice.resize(static_cast<std::size_t>(now), 0);
    return now > before ? before : -1;
}

bool MixerAudioBackend::Start(VoiceId voice, const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return false;
    const int ch = FreeChannel();
    if (ch < 0) return false;
    // The volume goes on before the sound starts, so no sample is mixed at the channel's old volume.
    Mix().Volume(ch, ToMixerVolume(volume));
    if (Mix().PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return false;
    if (VoiceId previous = channelVoice[static_cast<std::size_t>(ch)]) voiceChannel.erase(previous);
    channelVoice[static_cast<std::size_t>(ch)] = voice;
    voiceChannel[voice] = ch;
    return true;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = voiceChannel.find(voice);
    if (it == voiceChannel.end()) return -1;
    const int ch = it->second;
    if (channelVoice[static_cast<std::size_t>(ch)] != voice || !Mix().Playing(ch)) return -1;
    return ch;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix().HaltChannel(ch);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const { return ChannelOf(voice) >= 0; }

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix().Volume(ch, ToMixerVolume(volume));
}

std::optional<float> MixerAudioBackend::VoiceVolume(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    if (ch < 0) return std::nullopt;
    return static_cast<float>(Mix().Volume(ch, -1)) / MIX_MAX_VOLUME;
}

} // namespace Platform
