#pragma once
// What every fuzz target shares: a headless process set up once (a data folder of its own in
// the temporary folder, the shipped assets, a quiet debug log), and small helpers to read the
// fuzzer's bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"

namespace FuzzApp {

// The data folder of this fuzzing process; made on the first call, with the process set up.
inline const std::string& DataFolder() {
    // Never destroyed, so the clean-up at exit can still read it.
    static const std::string& folder = *new std::string([] {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // In memory where the machine has it: targets write files at every input.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "fiar-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        Platform::Debug::SetEnabled(false);
        Platform::Paths::SetPersistentDataPath(pattern);
        Platform::Paths::SetTemporaryCachePath(pattern + "/cache");
        Platform::PlayerPrefs::Open(pattern + "/prefs");
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        // The folder goes with the process.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(DataFolder(), ec);
        });
        return pattern;
    }());
    return folder;
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) { return {data, size}; }

// Splits the input at the first occurrence of `marker`: the part before and the part after
// (empty when the marker is absent), so one input can carry two files.
inline std::pair<std::string, std::string> Split(const std::string& text, std::string_view marker) {
    const auto at = text.find(marker);
    if (at == std::string::npos) return {text, std::string()};
    return {text.substr(0, at), text.substr(at + marker.size())};
}

// Replaces or removes (empty text, when `keepEmpty` is false) a file of the data folder.
inline void PutFile(const std::string& path, const std::string& text, bool keepEmpty = true) {
    std::error_code ec;
    if (text.empty() && !keepEmpty) {
        std::filesystem::remove(path, ec);
        return;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) std::abort();
}

} // namespace FuzzApp
