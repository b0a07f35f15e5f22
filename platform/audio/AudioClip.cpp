#include "platform/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <unordered_map>

#include "platform/storage/Resources.h"

namespace Platform {
namespace {

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// The length of a WAV file from its header and data size; SDL reads it without an audio device.
float WavLength(const std::string& file) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &bytes)) return 0;
    SDL_FreeWAV(buffer);
    const int frameBytes = wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
    if (wav.freq <= 0 || frameBytes <= 0) return 0;
    return static_cast<float>(static_cast<double>(bytes) / (static_cast<double>(wav.freq) * frameBytes));
}

} // namespace

AudioClip::AudioClip(std::string path, std::string filePath, float length)
    : path(std::move(path)), filePath(std::move(filePath)), length(length) {
    name = std::filesystem::path(this->filePath).stem().string();
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const auto file = Resources::FindFile(path, {".wav", ".ogg", ".mp3"});
    if (!file) return nullptr;
    const bool wav = std::filesystem::path(*file).extension() == ".wav";
    // A WAV file's length is read when first asked: loading a clip opens nothing.
    auto clip = std::make_shared<AudioClip>(path, *file, wav ? -1.0f : 0.0f);
    cache.emplace(path, clip);
    return clip;
}

float AudioClip::Length() const {
    if (length < 0) length = WavLength(filePath);
    return length;
}

void AudioClip::ClearCache() { Cache().clear(); }

} // namespace Platform
