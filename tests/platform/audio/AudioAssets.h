#pragma once
// Sound files written on the fly into a temporary assets root, so audio tests need no
// shipped assets.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"

class AudioAssets {
public:
    AudioAssets() { Platform::Resources::SetAssetsRoot(folder.Path()); }
    ~AudioAssets() {
        Platform::AudioClip::ClearCache();
        Platform::Resources::SetAssetsRoot("");
    }
    AudioAssets(const AudioAssets&) = delete;
    AudioAssets& operator=(const AudioAssets&) = delete;

    // A silent mono 16-bit PCM WAV of `seconds` at `relative` (with its extension).
    void Wav(const std::string& relative, double seconds) {
        constexpr std::uint32_t rate = 8000;
        const auto samples = static_cast<std::uint32_t>(seconds * rate);
        std::string data;
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        auto u16 = [&](std::uint16_t v) {
            data.push_back(static_cast<char>(v & 0xFF));
            data.push_back(static_cast<char>(v >> 8));
        };
        data += "RIFF";
        u32(36 + samples * 2);
        data += "WAVEfmt ";
        u32(16);
        u16(1); // PCM
        u16(1); // mono
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        data += "data";
        u32(samples * 2);
        data.append(samples * 2, '\0');
        Put(relative, data);
    }
    void Put(const std::string& relative, const std::string& bytes) {
        ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(folder / relative, bytes));
    }

private:
    TempFolder folder;
};
