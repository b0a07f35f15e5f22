#pragma once
// Plain file access for the app's own files (configuration copies, downloaded media, shares).
//
// Nothing here throws: failures are false / std::nullopt, so a full disk or a missing file never
// takes the game down. Reads return std::nullopt for a missing path and for anything that is not a
// regular file. Whole-file replacements rename over the path, so a symbolic link there is replaced,
// never written through. Safe to call from any thread (download completions write files off the main thread).
#include <cstddef>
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
    // True when the path itself is a symbolic link (whatever it points at, if anything).
    static bool IsSymbolicLink(const std::string& path);
    // A store the game writes in place (an SQLite file) is never written through a link: a link
    // at `path` is moved aside (what it points at is left alone) so a fresh file takes its place.
    // `owner` names the store in the warning.
    static void ReplaceLinkWithOwnFile(const std::string& path, const std::string& owner);
    // Creates the folder and its missing parents. True when the folder exists afterwards.
    static bool CreateDirectory(const std::string& path);
    // Creates `relative` (such as "data/image") inside `root`, the folders of `relative` being the
    // game's own: a symbolic link in place of one is replaced by a real folder, with a warning (what
    // it pointed at is left alone), so nothing the game writes there lands outside through it.
    // `root` itself may be a link (the player's choice). True when the folder exists afterwards.
    static bool CreateOwnDirectory(const std::string& root, const std::string& relative);

    // What a read takes at most unless the caller says less: no file of the game's comes near it.
    static constexpr std::size_t READ_CAP = std::size_t{64} << 20;
    // A FIFO, device or socket in place of the file is skipped with a warning, without blocking;
    // so is a file larger than `maxBytes` (without reading it).
    static std::optional<std::string> ReadAllText(const std::string& path, std::size_t maxBytes = READ_CAP);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path,
                                                                 std::size_t maxBytes = READ_CAP);

    // Opens (creating it) a file the game writes in place, such as a lock or a log, with `flags`
    // (O_RDWR, O_APPEND...): never through a symbolic link (a link at the path is replaced by a
    // file of the game's own, and what it pointed at is left alone), and never a FIFO or a device
    // (skipped with a warning, without blocking). The descriptor, or -1.
    static int OpenOwnFile(const std::string& path, int flags);

    // Replaces the file as a whole: the data goes to a temporary file beside the target, is flushed
    // to disk, then renamed over the target and the folder entry is flushed too. Readers and a crash
    // at any point see either the old file or the complete new one, never a mix. Missing parent
    // folders are created. On failure the old file is untouched and no temporary file stays behind;
    // temporaries that killed processes left beside the target are removed by its next write.
    // With `why`, the reason of a failure goes there instead of the log.
    static bool WriteAllTextAtomic(const std::string& path, std::string_view data, std::string* why = nullptr);
    static bool WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> data,
                                    std::string* why = nullptr);

    // Moves a damaged file out of the way for a later look, with its companions (the same path
    // plus each suffix, such as "-wal", "-journal"), under the first free name of
    // "<path>.corrupt", "<path>.corrupt-2", "<path>.corrupt-3"... where neither the file nor a
    // companion would land on anything (a file, a folder, a link). The name used, or std::nullopt
    // when the file could not be moved (then nothing was).
    static std::optional<std::string> MoveAside(const std::string& path, const std::vector<std::string>& suffixes = {});

    // Removes a file or an empty folder. True when nothing is left at the path (missing counts).
    static bool Delete(const std::string& path);
};

} // namespace Platform
