#pragma once
// Diagnosis of a preference store that can be read but not written: whether a failed open may
// still read the file, and what stops the writes, in words for the log and for every Save's
// refusal.
#include <string>

namespace Platform::PrefsReadOnly {

// An open for writing that failed with `code` (read-only, cannot open, no permission, a full
// disk or another I/O error) may still read the file.
bool CannotWrite(int code);

// Why a store opened for reading only cannot be written: the folder is read-only, the file is,
// or the journal files a write needs beside it cannot be made (`reason`: SQLite's message).
std::string Cause(const std::string& folder, const std::string& path, const std::string& reason);

} // namespace Platform::PrefsReadOnly
