#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Debug.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Sqlite.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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
using Value = PlayerPrefs::StoredValue;
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

constexpr const char* kFileName = "prefs.sqlite";
// How long a Save waits for another process that holds the write lock. Short, because it stalls
// the frame; a Save that times out keeps its changes for the next one.
constexpr int kBusyTimeoutMs = 250;
// Opening waits longer: a store locked for a moment at start is still read instead of being
// taken for empty. Once, at start, where a second does not stall play.
constexpr int kOpenBusyTimeoutMs = 1000;

using Sqlite::Database;
using Sqlite::Statement;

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
    PlayerPrefs::SaveObserver observer_;

    void EnsureOpen() {
        if (!open_) OpenLocked(folder_.empty() ? Paths::PersistentDataPath() : folder_);
    }

    void OpenLocked(const std::string& folder) {
        CloseLocked();
        folder_ = folder;
        path_ = folder + "/" + kFileName;
        open_ = true;
        read_ = false;
        reportedUnavailable_ = false;
        warnedReadOnly_ = false;
        reportedReadOnly_ = false;
        // Values saved from a store found damaged are written to its fresh file at once.
        if (Connect(kOpenBusyTimeoutMs) && HasChanges()) SaveLocked();
    }

    void CloseLocked() {
        if (!open_) return;
        if (!SaveLocked() && HasChanges())
            Debug::LogError("PlayerPrefs: unsaved changes lost on close (" + path_ + ")");
        ReleaseDatabase();
        cache_.clear();
        pending_.clear();
        clearAll_ = false;
        read_ = false;
        readOnly_ = false;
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

    bool IsRead() {
        EnsureOpen();
        return read_;
    }

    bool SaveLocked() {
        EnsureOpen();
        if (!HasChanges()) return true;
        // A store that could not be opened, or only for reading, tries again, so a folder that
        // comes back (or becomes writable) is used.
        if (!db_ || readOnly_) {
            ReleaseDatabase();
            if (!Connect(kBusyTimeoutMs)) return false;
        }
        if (readOnly_) {
            if (!reportedReadOnly_)
                Debug::LogError("PlayerPrefs: cannot save, " + readOnlyCause_ +
                                "; changes are kept for this session only (" + path_ + ")");
            reportedReadOnly_ = true;
            return false;
        }
        int code = WriteChanges();
        if (IsDamaged(code)) {
            // Damage that the check at open did not see (it appeared later, or lies where only a
            // write goes): recovered the same way, and everything this session knows is rewritten.
            MoveDamagedAside();
            bool damaged = false;
            if (!TryConnect(kBusyTimeoutMs, damaged)) return false;
            RewriteEverything();
            code = WriteChanges();
        }
        if (code != SQLITE_OK) return false;
        pending_.clear();
        clearAll_ = false;
        return true;
    }

    void SetDurability(PlayerPrefs::Durability durability) {
        durability_ = durability;
        if (db_) ApplyDurability();
    }

    bool HasUnsavedChanges() const { return HasChanges(); }

private:
    bool HasChanges() const { return clearAll_ || !pending_.empty(); }

    bool Connect(int busyTimeoutMs) {
        bool damaged = false;
        bool connected = TryConnect(busyTimeoutMs, damaged);
        if (!connected && damaged) {
            // The rows read before the damage showed stay in memory and go into the fresh file.
            MoveDamagedAside();
            connected = TryConnect(busyTimeoutMs, damaged);
            if (connected) RewriteEverything();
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

    bool TryConnect(int busyTimeoutMs, bool& damaged) {
        damaged = false;
        readOnly_ = false;
        if (!FileSystem::CreateDirectory(folder_)) {
            LogConnectError("cannot create the folder " + folder_);
            return false;
        }
        int code = OpenWritable(busyTimeoutMs);
        if (code != SQLITE_OK) {
            damaged = IsDamaged(code);
            const std::string reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
            if (damaged || !CannotWrite(code) || !OpenReadOnly(busyTimeoutMs)) {
                LogConnectError(std::string("open failed: ") + reason + " (" + path_ + ")");
                ReleaseDatabase();
                return false;
            }
            MarkReadOnly(reason);
        } else if (sqlite3_db_readonly(db_.get(), "main") == 1) {
            MarkReadOnly("the file is write-protected");
        }

        struct {
            Statement& statement;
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
            if ((code = Sqlite::Prepare(db_.get(), sql, statement)) != SQLITE_OK) return Fail("prepare", code, damaged);
        }
        // A store that cannot be written cannot be mended either: its readable rows are used as they are.
        const bool loaded = Load(damaged);
        if (loaded && !readOnly_ && !IsIntact(damaged)) {
            LogConnectError("the integrity check found damage (" + path_ + ")");
            ReleaseDatabase();
            return false;
        }
        if (!loaded) {
            ReleaseDatabase();
            return false;
        }
        read_ = true;
        sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
        return true;
    }

    // The connection for reading and writing, in WAL mode, with its table.
    int OpenWritable(int busyTimeoutMs) {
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
        if (!ApplyDurability()) return sqlite3_extended_errcode(db_.get());
        return SQLITE_OK;
    }

    // A store file in a folder that takes no new files (WAL needs two beside it) can still be
    // read. Read-only WAL access needs those files, so without them the file is read as it stands:
    // "immutable", allowed only when no WAL file with unmerged commits lies beside it.
    bool OpenReadOnly(int busyTimeoutMs) {
        ReleaseDatabase();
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
            ReleaseDatabase();
        }
        return false;
    }

    bool HasWalContent() const {
        struct stat info {};
        return ::stat((path_ + "-wal").c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    }

    // SQLite URIs decode %HH; '?' and '#' would end the path.
    static std::string UriPath(const std::string& path) {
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

    static bool CannotWrite(int code) {
        const int primary = code & 0xff;
        return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
    }

    void MarkReadOnly(const std::string& reason) {
        readOnly_ = true;
        if (::access(folder_.c_str(), W_OK) != 0) {
            readOnlyCause_ = "the folder " + folder_ + " is read-only";
        } else if (::access(path_.c_str(), W_OK) != 0) {
            readOnlyCause_ = "the store file is read-only";
        } else {
            readOnlyCause_ = "the journal files a write needs beside the store cannot be made (" + reason + ")";
        }
        if (!warnedReadOnly_) {
            warnedReadOnly_ = true;
            Debug::LogWarning("PlayerPrefs: " + readOnlyCause_ +
                              ": stored values are read, changes will not be saved (" + path_ + ")");
        }
    }

    // One row per problem found, or the single row "ok". quick_check skips the index cross-checks
    // of integrity_check: linear in the file's size, which for this store is a few pages.
    bool IsIntact(bool& damaged) {
        const std::optional<int> code = Sqlite::QuickCheck(db_.get());
        if (!code) return true;
        damaged = IsDamaged(*code);
        return !damaged;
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

    // Reads every row. On damage the rows read before it are kept (to be saved into a fresh file);
    // on any other failure nothing is taken.
    bool Load(bool& damaged) {
        std::unordered_map<std::string, Value> rows;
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
        if (code != SQLITE_DONE) {
            damaged = IsDamaged(code);
            LogConnectError(std::string("reading failed: ") + sqlite3_errmsg(db_.get()) + " (" + path_ + ")");
            if (!damaged) return false;
        }
        Merge(std::move(rows));
        return code == SQLITE_DONE;
    }

    // Changes made before the store was first read rest on defaults, not on what it holds (the
    // store was locked or unusable at open): every stored row wins over them, and a DeleteAll made
    // then is dropped, so a store that was not read is never written over. Once the store has been
    // read, the changes made since win over the rows (a later reconnection).
    void Merge(std::unordered_map<std::string, Value> rows) {
        if (!read_) {
            clearAll_ = false;
            for (auto& [key, value] : rows) {
                pending_.erase(key);
                cache_[key] = std::move(value);
            }
            return;
        }
        for (auto& [key, value] : rows) {
            if (clearAll_ || pending_.contains(key)) continue;
            cache_[key] = std::move(value);
        }
    }

    // After a damaged file was moved aside: the fresh file gets every value this session holds.
    void RewriteEverything() {
        for (const auto& [key, value] : cache_) pending_[key] = value;
        clearAll_ = false;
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

    // Every change since the last Save in one transaction; SQLITE_OK, or the code of the step that
    // failed (the transaction is then rolled back).
    int WriteChanges() {
        int code = Run(begin_, "begin");
        if (code != SQLITE_OK) return code;
        const std::optional<PlayerPrefs::SaveRecord> record = Record();
        if (record) observer_(false, *record);
        if (clearAll_) code = Run(deleteAll_, "delete all");
        for (auto it = pending_.begin(); code == SQLITE_OK && it != pending_.end(); ++it) {
            code = it->second ? Upsert(it->first, *it->second) : DeleteRow(it->first);
        }
        if (code == SQLITE_OK) code = Run(commit_, "commit");
        if (code != SQLITE_OK && sqlite3_get_autocommit(db_.get()) == 0) Run(rollback_, "rollback");
        if (code == SQLITE_OK && record) observer_(true, *record);
        return code;
    }

    // What the transaction being written holds, for the save observer; none without one.
    std::optional<PlayerPrefs::SaveRecord> Record() const {
        if (!observer_) return std::nullopt;
        PlayerPrefs::SaveRecord record;
        record.clearsAll = clearAll_;
        for (const auto& [key, value] : pending_) record.changes.emplace_back(key, value);
        return record;
    }

    int Upsert(const std::string& key, const Value& value) {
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

    int DeleteRow(const std::string& key) {
        BindText(deleteOne_.get(), 1, key);
        return Run(deleteOne_, "delete");
    }

    // With an explicit length, so keys and values may hold any bytes, NULs included.
    static void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    // SQLITE_OK when the statement ran to its end, else its (extended) error code.
    int Run(Statement& statement, const char* what) {
        int code = sqlite3_step(statement.get());
        sqlite3_reset(statement.get());
        sqlite3_clear_bindings(statement.get());
        if (code == SQLITE_DONE || code == SQLITE_ROW) return SQLITE_OK;
        Debug::LogError(std::string("PlayerPrefs: ") + what + " failed: " + sqlite3_errmsg(db_.get()) + " (" + path_ +
                        ")");
        return code;
    }

    // The damaged file and its journals keep their pairing under the new name, for a later look.
    // The first free name is taken, so an older damaged copy (or anything else at that name) is
    // never in the way. When the file cannot be moved, it is removed: a damaged store left in
    // place would lose every save of the session.
    void MoveDamagedAside() {
        ReleaseDatabase();
        if (const std::optional<std::string> aside = FileSystem::MoveAside(path_, {"-wal", "-shm", "-journal"})) {
            Debug::LogError(
                "PlayerPrefs: the store was damaged; the values that could be read start a fresh file, "
                "the old one is " +
                *aside);
            return;
        }
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((path_ + suffix).c_str());
        const bool gone = !FileSystem::Exists(path_);
        Debug::LogError(gone ? "PlayerPrefs: the store was damaged and could not be moved aside; it was removed, and "
                               "the values that could be read start a fresh file (" +
                                   path_ + ")"
                             : "PlayerPrefs: the store is damaged and can be neither moved aside nor removed; changes "
                               "are kept for this session only (" +
                                   path_ + ")");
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
    // The rows on disk have been read since the store was opened.
    bool read_ = false;
    // Connected for reading only: Save fails with readOnlyCause_ and keeps the changes.
    bool readOnly_ = false;
    std::string readOnlyCause_;
    bool reportedUnavailable_ = false;
    bool warnedReadOnly_ = false;
    bool reportedReadOnly_ = false;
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

bool PlayerPrefs::HasUnsavedChanges() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.HasUnsavedChanges();
}

bool PlayerPrefs::IsRead() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.IsRead();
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

void PlayerPrefs::SetSaveObserver(SaveObserver observer) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.observer_ = std::move(observer);
}

} // namespace Platform
