#include "platform/storage/PrefsDamage.h"

#include <sqlite3.h>
#include <unistd.h>

#include <optional>

#include "platform/core/Debug.h"
#include "platform/storage/FileSystem.h"

namespace Platform::PrefsDamage {

bool IsDamaged(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void MoveAside(const std::string& path) {
    if (const std::optional<std::string> aside = FileSystem::MoveAside(path, {"-wal", "-shm", "-journal"})) {
        Debug::LogError(
            "PlayerPrefs: the store was damaged; the values that could be read start a fresh file, "
            "the old one is " +
            *aside);
        return;
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((path + suffix).c_str());
    const bool gone = !FileSystem::Exists(path);
    Debug::LogError(gone ? "PlayerPrefs: the store was damaged and could not be moved aside; it was removed, and "
                           "the values that could be read start a fresh file (" +
                               path + ")"
                         : "PlayerPrefs: the store is damaged and can be neither moved aside nor removed; changes "
                           "are kept for this session only (" +
                               path + ")");
}

} // namespace Platform::PrefsDamage
