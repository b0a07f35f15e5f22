/*
 * Plays voices on SDL_mixer channels. Start decodes the clip or takes it from the cache, finds an
 * idle channel, and links voice and channel in both directions through voiceChannel and
 * channelVoice. The other calls go through ChannelOf, which checks both links, so a voice whose
 * channel has since been given to another sound cannot touch that sound. Open must succeed before
 * anything else, and the destructor undoes its steps in reverse.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"

namespace Platform {
namespace {

int ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No audio: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3); // WAV needs no decoder; a missing one only loses that format
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("No audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // Sized by the count the mixer reports, with 0 meaning that the channel has had no voice yet.
    backend->channelVoice.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    chunks.clear(); // freed only once nothing plays them
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const AudioClip& clip) {
    auto it = chunks.find(clip.FilePath());
    if (it == chunks.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.FilePath().c_str());
        if (!chunk) Debug::LogWarning("Audio clip '" + clip.Path() + "' could not be decoded: " + Mix_GetError());
        // A failed decode is stored too, as null, so the file is neither read nor reported again.
        it = chunks.emplace(clip.FilePath(), std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)).first;
    }
    return it->second.get();
}

int MixerAudioBackend::FreeChannel() {
    // Only this thread starts channels, so a channel seen idle here stays idle until we use it.
    for (std::size_t ch = 0; ch < channelVoice.size(); ++ch)
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    // All channels are busy, so 32 more are requested: 32 becomes 64, and so on up to 256. The
    // first new channel has the old count as its index, so it is returned without another search.
    const int before = static_cast<int>(channelVoice.size());
    if (before >= kMaxChannels) return -1;
    const int now = Mix_AllocateChannels(std::min(kMaxChannels, before + kChannels));
    channelVoice.resize(static_cast<std::size_t>(now), 0);
    return now > before ? before : -1;
}

bool MixerAudioBackend::Start(VoiceId voice, const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return false;
    const int ch = FreeChannel();
    if (ch < 0) return false;
    // The volume goes on before the sound starts, so no sample is mixed at the channel's old volume.
    Mix_Volume(ch, ToMixerVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return false;
    // The channel's last voice has ended, and its entry goes now. This keeps voiceChannel to at
    // most one entry per channel, however many sounds are played.
    if (VoiceId previous = channelVoice[static_cast<std::size_t>(ch)]) voiceChannel.erase(previous);
    channelVoice[static_cast<std::size_t>(ch)] = voice;
    voiceChannel[voice] = ch;
    return true;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = voiceChannel.find(voice);
    if (it == voiceChannel.end()) return -1;
    const int ch = it->second;
    // An entry outlives its sound, since nothing is removed when playback ends or is stopped. It
    // counts only while the channel still belongs to this voice and is sounding.
    if (channelVoice[static_cast<std::size_t>(ch)] != voice || !Mix_Playing(ch)) return -1;
    return ch;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const { return ChannelOf(voice) >= 0; }

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixerVolume(volume));
}

std::optional<float> MixerAudioBackend::VoiceVolume(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    if (ch < 0) return std::nullopt;
    // Passing -1 reads the volume without changing it. The result carries the rounding: a voice
    // set to 0.3 reads as 38/128, about 0.297.
    return static_cast<float>(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME;
}

} // namespace Platform
