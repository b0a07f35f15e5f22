#include "platform/storage/PrefsReadOnly.h"

#include <sqlite3.h>
#include <unistd.h>

namespace Platform::PrefsReadOnly {

bool CannotWrite(int code) {
    const int primary = code & 0xff;
    // A full disk fails the journal files with an I/O error (their shared-memory file cannot grow).
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

std::string Cause(const std::string& folder, const std::string& path, const std::string& reason) {
    if (::access(folder.c_str(), W_OK) != 0) return "the folder " + folder + " is read-only";
    if (::access(path.c_str(), W_OK) != 0) return "the store file is read-only";
    return "the journal files a write needs beside the store cannot be made (" + reason + ")";
}

} // namespace Platform::PrefsReadOnly
