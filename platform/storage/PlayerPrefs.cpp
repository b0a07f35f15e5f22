#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Debug.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"

#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <variant>

namespace Platform {
namespace {

// The alternative's index is the type tag stored in the database: never reorder.
using Value = std::variant<int, float, std::string>;
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

constexpr const char* kFileName = "prefs.sqlite";
// How long a Save waits for another process that holds the write lock. Short, because it stalls
// the frame; a Save that times out keeps its changes for the next one.
constexpr int kBusyTimeoutMs = 250;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool IsDamaged(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

class Store {
public:
    Store() {
        // Statics die in reverse order of construction: touching the debug log first keeps it
        // alive for the final save in our destructor.
        (void)Debug::IsEnabled();
    }
    ~Store() {
        std::lock_guard lock(mutex);
        CloseLocked();
    }

    std::mutex mutex;

    void EnsureOpen() {
        if (!open_) OpenLocked(folder_.empty() ? Paths::PersistentDataPath() : folder_);
    }

    void OpenLocked(const std::string& folder) {
        CloseLocked();
        folder_ = folder;
        path_ = folder + "/" + kFileName;
        open_ = true;
        reportedUnavailable_ = false;
        Connect();
    }

    void CloseLocked() {
        if (!open_) return;
        if (!SaveLocked() && HasChanges()) Debug::LogError("PlayerPrefs: unsaved changes lost on close (" + path_ + ")");
        ReleaseDatabase();
        cache_.clear();
        pending_.clear();
        clearAll_ = false;
        open_ = false;
    }

    void Set(const std::string& key, Value value) {
        EnsureOpen();
        cache_[key] = value;
        pending_[key] = std::move(value);
    }

    const Value* Find(const std::string& key) {
        EnsureOpen();
        auto found = cache_.find(key);
        return found == cache_.end() ? nullptr : &found->second;
    }

    void Delete(const std::string& key) {
        EnsureOpen();
        cache_.erase(key);
        // Recorded even for a key we never loaded: another process may have saved it since.
        pending_[key] = std::nullopt;
    }

    void DeleteAll() {
        EnsureOpen();
        cache_.clear();
        pending_.clear();
        clearAll_ = true;
    }

    bool SaveLocked() {
        EnsureOpen();
        if (!HasChanges()) return true;
        // A store that could not be opened tries again, so a folder that comes back is used.
        if (!db_ && !Connect()) return false;
        if (!Run(begin_, "begin")) return false;
        bool ok = !clearAll_ || Run(deleteAll_, "delete all");
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            ok = it->second ? Upsert(it->first, *it->second) : DeleteRow(it->first);
        }
        ok = ok && Run(commit_, "commit");
        if (!ok) {
            if (sqlite3_get_autocommit(db_.get()) == 0) Run(rollback_, "rollback");
            return false;
        }
        pending_.clear();
        clearAll_ = false;
        return true;
    }

    void SetDurability(PlayerPrefs::Durability durability) {
        durability_ = durability;
        if (db_) ApplyDurability();
    }

private:
    bool HasChanges() const { return clearAll_ || !pending_.empty(); }

    bool Connect() {
        bool damaged = false;
        bool connected = TryConnect(damaged);
        if (!connected && damaged) {
            MoveDamagedAside();
            connected = TryConnect(damaged);
        }
        if (connected) {
            if (reportedUnavailable_) Debug::Log("PlayerPrefs: the store is available again (" + path_ + ")");
            reportedUnavailable_ = false;
            return true;
        }
        if (!reportedUnavailable_) {
            reportedUnavailable_ = true;
            Debug::LogError("PlayerPrefs: the store is not available, values are kept in memory only (" + path_ + ")");
        }
        return false;
    }

    bool TryConnect(bool& damaged) {
        damaged = false;
        if (!FileSystem::CreateDirectory(folder_)) {
            LogConnectError("cannot create the folder " + folder_);
            return false;
        }
        sqlite3* raw = nullptr;
        int code = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);  // owned even when opening failed: the handle still has to be closed
        if (code != SQLITE_OK) return Fail("open", code, damaged);
        sqlite3_extended_result_codes(db_.get(), 1);
        sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);

        // WAL: a committed transaction is in the log file as soon as COMMIT returns, so a killed
        // process loses nothing; the fsync per commit is only needed against power loss, which is
        // what the durability setting chooses. Another process may read while we write.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "CREATE TABLE IF NOT EXISTS prefs("
            " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;";
        if ((code = sqlite3_exec(db_.get(), setup, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return Fail("set-up", code, damaged);
        }
        if (!ApplyDurability()) return Fail("set-up", sqlite3_extended_errcode(db_.get()), damaged);

        struct {
            Statement& statement;
            const char* sql;
        } statements[] = {
            {select_, "SELECT key, type, value FROM prefs"},
            {upsert_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {deleteOne_, "DELETE FROM prefs WHERE key = ?1"},
            {deleteAll_, "DELETE FROM prefs"},
            {begin_, "BEGIN IMMEDIATE"},
            {commit_, "COMMIT"},
            {rollback_, "ROLLBACK"},
        };
        for (auto& [statement, sql] : statements) {
            sqlite3_stmt* prepared = nullptr;
            code = sqlite3_prepare_v2(db_.get(), sql, -1, &prepared, nullptr);
            statement.reset(prepared);
            if (code != SQLITE_OK) return Fail("prepare", code, damaged);
        }
        if (!Load(damaged)) {
            ReleaseDatabase();
            return false;
        }
        return true;
    }

    bool Fail(const char* what, int code, bool& damaged) {
        damaged = IsDamaged(code);
        LogConnectError(std::string(what) + " failed: " + (db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code)) +
                        " (" + path_ + ")");
        ReleaseDatabase();
        return false;
    }

    // Once the store is known to be unavailable, each Save retries quietly instead of repeating the cause.
    void LogConnectError(const std::string& message) const {
        if (!reportedUnavailable_) Debug::LogError("PlayerPrefs: " + message);
    }

    bool ApplyDurability() {
        const char* sql = durability_ == PlayerPrefs::Durability::SurvivesPowerLoss ? "PRAGMA synchronous=FULL"
                                                                                     : "PRAGMA synchronous=NORMAL";
        return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Rows merge under the changes made in memory: a key changed or deleted since (possible when
    // the store was unavailable at first) keeps its in-memory state.
    bool Load(bool& damaged) {
        sqlite3_stmt* row = select_.get();
        int code;
        while ((code = sqlite3_step(row)) == SQLITE_ROW) {
            std::string key = ColumnBytes(row, 0);
            if (clearAll_ || pending_.contains(key)) continue;
            if (auto value = Decode(row)) {
                cache_[std::move(key)] = std::move(*value);
            } else {
                Debug::LogWarning("PlayerPrefs: ignoring the unreadable value of key \"" + key + "\"");
            }
        }
        sqlite3_reset(row);
        if (code != SQLITE_DONE) {
            damaged = IsDamaged(code);
            LogConnectError(std::string("reading failed: ") + sqlite3_errmsg(db_.get()) + " (" + path_ + ")");
            cache_.clear();
            return false;
        }
        return true;
    }

    // Byte for byte, so embedded NULs survive. An empty value comes back as a null pointer.
    static std::string ColumnBytes(sqlite3_stmt* row, int column) {
        const void* bytes = sqlite3_column_blob(row, column);
        std::size_t size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
        return bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
    }

    static std::optional<Value> Decode(sqlite3_stmt* row) {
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

    bool Upsert(const std::string& key, const Value& value) {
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

    bool DeleteRow(const std::string& key) {
        BindText(deleteOne_.get(), 1, key);
        return Run(deleteOne_, "delete");
    }

    // With an explicit length, so keys and values may hold any bytes, NULs included.
    static void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    bool Run(Statement& statement, const char* what) {
        int code = sqlite3_step(statement.get());
        sqlite3_reset(statement.get());
        sqlite3_clear_bindings(statement.get());
        if (code == SQLITE_DONE || code == SQLITE_ROW) return true;
        Debug::LogError(std::string("PlayerPrefs: ") + what + " failed: " + sqlite3_errmsg(db_.get()) + " (" + path_ + ")");
        return false;
    }

    // The damaged file and its journals keep their pairing under the new name, for a later look.
    void MoveDamagedAside() {
        ReleaseDatabase();
        const std::string aside = path_ + ".corrupt";
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::string from = path_ + suffix;
            if (FileSystem::Exists(from)) std::rename(from.c_str(), (aside + suffix).c_str());
        }
        Debug::LogError("PlayerPrefs: the store was damaged and starts empty; the old file is " + aside);
    }

    void ReleaseDatabase() {
        // Statements before the connection that owns them.
        for (Statement* statement : {&select_, &upsert_, &deleteOne_, &deleteAll_, &begin_, &commit_, &rollback_}) {
            statement->reset();
        }
        db_.reset();
    }

    std::string folder_;
    std::string path_;
    bool open_ = false;
    bool reportedUnavailable_ = false;
    PlayerPrefs::Durability durability_ = PlayerPrefs::Durability::SurvivesProcessKill;

    std::unordered_map<std::string, Value> cache_;
    // Changes since the last Save: a value to write, or nullopt for a key to delete.
    std::unordered_map<std::string, std::optional<Value>> pending_;
    bool clearAll_ = false;

    Database db_;
    Statement select_, upsert_, deleteOne_, deleteAll_, begin_, commit_, rollback_;
};

Store& TheStore() {
    static Store store;
    return store;
}

template <typename T>
T Get(const std::string& key, T defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const Value* value = store.Find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : std::move(defaultValue);
}

void Set(const std::string& key, Value value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Set(key, std::move(value));
}

} // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, Value(std::in_place_index<kTypeInt>, value)); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, Value(std::in_place_index<kTypeFloat>, value));
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, Value(std::in_place_index<kTypeString>, value));
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Delete(key);
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.DeleteAll();
}

bool PlayerPrefs::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.SaveLocked();
}

void PlayerPrefs::Open(const std::string& folder) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.OpenLocked(folder);
}

void PlayerPrefs::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.CloseLocked();
}

void PlayerPrefs::Reopen() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.CloseLocked();
    store.EnsureOpen();
}

void PlayerPrefs::SetDurability(Durability durability) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.SetDurability(durability);
}

} // namespace Platform
