#include "platform/storage/PrefsDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <utility>
#include <variant>

#include "platform/core/Debug.h"
#include "platform/storage/FileSystem.h"

namespace Platform {
namespace {

using Value = PrefsCache::Value;
constexpr int kTypeInt = PrefsCache::kTypeInt;
constexpr int kTypeFloat = PrefsCache::kTypeFloat;
constexpr int kTypeString = PrefsCache::kTypeString;

// SQLite URIs decode %HH; '?' and '#' would end the path.
std::string UriPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Byte for byte, so embedded NULs survive. An empty value comes back as a null pointer.
std::string ColumnBytes(sqlite3_stmt* row, int column) {
    const void* bytes = sqlite3_column_blob(row, column);
    std::size_t size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
    return bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
}

std::optional<Value> Decode(sqlite3_stmt* row) {
    const int type = sqlite3_column_int(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        std::int64_t stored = sqlite3_column_int64(row, 2);
        if (stored < INT_MIN || stored > INT_MAX) return std::nullopt;
        return Value(std::in_place_index<kTypeInt>, static_cast<int>(stored));
    }
    if (type == kTypeFloat && storage == SQLITE_INTEGER) {
        std::int64_t stored = sqlite3_column_int64(row, 2);
        if (stored < 0 || stored > UINT32_MAX) return std::nullopt;
        return Value(std::in_place_index<kTypeFloat>, std::bit_cast<float>(static_cast<std::uint32_t>(stored)));
    }
    if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
        return Value(std::in_place_index<kTypeString>, ColumnBytes(row, 2));
    }
    return std::nullopt;
}

// With an explicit length, so keys and values may hold any bytes, NULs included.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

int PrefsDatabase::OpenWritable(const std::string& path, int busyTimeoutMs, PlayerPrefs::Durability durability) {
    path_ = path;
    int code = Sqlite::OpenReadWrite(path_, "PlayerPrefs", db_);
    if (code != SQLITE_OK) return code;
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), busyTimeoutMs);

    // WAL: a committed transaction is in the log file as soon as COMMIT returns, so a killed
    // process loses nothing; the fsync per commit is only needed against power loss, which is
    // what the durability setting chooses. Another process may read while we write.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS prefs("
        " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;";
    if ((code = sqlite3_exec(db_.get(), setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return code;
    if (!ApplyDurability(durability)) return sqlite3_extended_errcode(db_.get());
    return SQLITE_OK;
}

// A store file in a folder that takes no new files (WAL needs two beside it) can still be
// read. Read-only WAL access needs those files, so without them the file is read as it stands:
// "immutable", allowed only when no WAL file with unmerged commits lies beside it.
bool PrefsDatabase::OpenReadOnly(const std::string& path, int busyTimeoutMs) {
    Release();
    path_ = path;
    if (!FileSystem::Exists(path_)) return false;
    for (bool immutable : {false, true}) {
        if (immutable && HasWalContent()) break;
        sqlite3* raw = nullptr;
        const std::string uri = "file:" + UriPath(path_) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
        int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        db_.reset(raw);
        if (code == SQLITE_OK) {
            sqlite3_extended_result_codes(db_.get(), 1);
            sqlite3_busy_timeout(db_.get(), busyTimeoutMs);
            if (sqlite3_exec(db_.get(), "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK)
                return true;
        }
        Release();
    }
    return false;
}

bool PrefsDatabase::HasWalContent() const {
    struct stat info {};
    return ::stat((path_ + "-wal").c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

int PrefsDatabase::Prepare() {
    struct {
        Sqlite::Statement& statement;
        const char* sql;
    } statements[] = {
        {select_, "SELECT key, type, value FROM prefs"},
        {upsert_,
         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
         " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {deleteOne_, "DELETE FROM prefs WHERE key = ?1"},
        {deleteAll_, "DELETE FROM prefs"},
        {begin_, "BEGIN IMMEDIATE"},
        {commit_, "COMMIT"},
        {rollback_, "ROLLBACK"},
    };
    for (auto& [statement, sql] : statements) {
        if (const int code = Sqlite::Prepare(db_.get(), sql, statement); code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
}

bool PrefsDatabase::IsWriteProtected() const { return sqlite3_db_readonly(db_.get(), "main") == 1; }

void PrefsDatabase::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_.get(), milliseconds); }

bool PrefsDatabase::ApplyDurability(PlayerPrefs::Durability durability) {
    const char* sql = durability == PlayerPrefs::Durability::SurvivesPowerLoss ? "PRAGMA synchronous=FULL"
                                                                               : "PRAGMA synchronous=NORMAL";
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string PrefsDatabase::ErrorMessage(int code) const {
    return db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
}

int PrefsDatabase::ReadAll(PrefsCache::Rows& rows) {
    sqlite3_stmt* row = select_.get();
    int code;
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        std::string key = ColumnBytes(row, 0);
        if (auto value = Decode(row)) {
            rows[std::move(key)] = std::move(*value);
        } else {
            Debug::LogWarning("PlayerPrefs: ignoring the unreadable value of key \"" + key + "\"");
        }
    }
    sqlite3_reset(row);
    return code;
}

// One row per problem found, or the single row "ok". quick_check skips the index cross-checks
// of integrity_check: linear in the file's size, which for this store is a few pages.
std::optional<int> PrefsDatabase::QuickCheck() { return Sqlite::QuickCheck(db_.get()); }

int PrefsDatabase::WriteChanges(const PrefsCache& changes, const PlayerPrefs::SaveObserver& observer) {
    int code = Run(begin_, "begin");
    if (code != SQLITE_OK) return code;
    // What the transaction being written holds, for the save observer; none without one.
    const std::optional<PlayerPrefs::SaveRecord> record =
        observer ? std::optional<PlayerPrefs::SaveRecord>(changes.Record()) : std::nullopt;
    if (record) observer(false, *record);
    if (changes.ClearsAll()) code = Run(deleteAll_, "delete all");
    const PrefsCache::Changes& pending = changes.Pending();
    for (auto it = pending.begin(); code == SQLITE_OK && it != pending.end(); ++it) {
        code = it->second ? Upsert(it->first, *it->second) : DeleteRow(it->first);
    }
    if (code == SQLITE_OK) code = Run(commit_, "commit");
    if (code != SQLITE_OK && sqlite3_get_autocommit(db_.get()) == 0) Run(rollback_, "rollback");
    if (code == SQLITE_OK && record) observer(true, *record);
    return code;
}

int PrefsDatabase::Upsert(const std::string& key, const Value& value) {
    sqlite3_stmt* statement = upsert_.get();
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (auto* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 3, *number);
    } else if (auto* real = std::get_if<float>(&value)) {
        // The bit pattern, not a REAL: SQLite stores NaN as NULL, and reading back must be exact.
        sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
    } else {
        BindText(statement, 3, std::get<std::string>(value));
    }
    return Run(upsert_, "write");
}

int PrefsDatabase::DeleteRow(const std::string& key) {
    BindText(deleteOne_.get(), 1, key);
    return Run(deleteOne_, "delete");
}

// SQLITE_OK when the statement ran to its end, else its (extended) error code.
int PrefsDatabase::Run(Sqlite::Statement& statement, const char* what) {
    int code = sqlite3_step(statement.get());
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    if (code == SQLITE_DONE || code == SQLITE_ROW) return SQLITE_OK;
    Debug::LogError(std::string("PlayerPrefs: ") + what + " failed: " + sqlite3_errmsg(db_.get()) + " (" + path_ + ")");
    return code;
}

void PrefsDatabase::Release() {
    // Statements before the connection that owns them.
    for (Sqlite::Statement* statement : {&select_, &upsert_, &deleteOne_, &deleteAll_, &begin_, &commit_, &rollback_}) {
        statement->reset();
    }
    db_.reset();
}

} // namespace Platform
