#pragma once
// Recovery of a damaged preference store: which SQLite codes mean the file is damaged, and
// moving such a file out of the way so a fresh one takes its place.
#include <string>

namespace Platform::PrefsDamage {

// SQLITE_CORRUPT or SQLITE_NOTADB, extended codes included.
bool IsDamaged(int code);

// Moves the file at `path` and its journals ("-wal", "-shm", "-journal") aside under the first
// free "<path>.corrupt" or "<path>.corrupt-N" (FileSystem::MoveAside), keeping their pairing for a later look; when they
// cannot be moved they are removed (a damaged store left in place would lose every save of the
// session). Logs what was done. The connection to the file must be closed first.
void MoveAside(const std::string& path);

} // namespace Platform::PrefsDamage
