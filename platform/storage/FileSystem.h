#pragma once
// Plain file access for the app's own files (configuration copies, downloaded media, shares).
//
// Nothing here throws: failures are false / std::nullopt, so a full disk or a missing file never
// takes the game down. Reads return std::nullopt for a missing path and for anything that is not a
// regular file. Safe to call from any thread (download completions write files off the main thread).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class FileSystem {
public:
    // True for any existing entry (file, folder, ...).
    static bool Exists(const std::string& path);
    // Creates the folder and its missing parents. True when the folder exists afterwards.
    static bool CreateDirectory(const std::string& path);

    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);

    // Replaces the file as a whole: the data goes to a temporary file beside the target, is flushed
    // to disk, then renamed over the target and the folder entry is flushed too. Readers and a crash
    // at any point see either the old file or the complete new one, never a mix. Missing parent
    // folders are created. On failure the old file is untouched and no temporary file stays behind;
    // temporaries that killed processes left beside the target are removed by its next write.
    static bool WriteAllTextAtomic(const std::string& path, std::string_view data);
    static bool WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> data);

    // Removes a file or an empty folder. True when nothing is left at the path (missing counts).
    static bool Delete(const std::string& path);
};

} // namespace Platform
