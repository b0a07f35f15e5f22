#include "platform/storage/Sqlite.h"

#include "platform/storage/FileSystem.h"

namespace Platform::Sqlite {

int OpenReadWrite(const std::string& path, const char* owner, Database& db) {
    FileSystem::ReplaceLinkWithOwnFile(path, owner);
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    db.reset(raw);
    return code;
}

int Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    return code;
}

std::optional<int> QuickCheck(sqlite3* db) {
    Statement check;
    if (Prepare(db, "PRAGMA quick_check(1)", check) != SQLITE_OK) return std::nullopt;
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return code;
    const void* bytes = sqlite3_column_blob(check.get(), 0);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(check.get(), 0));
    const std::string verdict = bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
    return verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

} // namespace Platform::Sqlite
