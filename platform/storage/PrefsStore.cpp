#include "platform/storage/PrefsStore.h"

#include <utility>

#include "platform/core/Debug.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PrefsDamage.h"
#include "platform/storage/PrefsReadOnly.h"

#include <sqlite3.h>

namespace Platform {
namespace {

constexpr const char* kFileName = "prefs.sqlite";
// How long a Save waits for another process that holds the write lock. Short, because it stalls
// the frame; a Save that times out keeps its changes for the next one.
constexpr int kBusyTimeoutMs = 250;
// Opening waits longer: a store locked for a moment at start is still read instead of being
// taken for empty. Once, at start, where a second does not stall play.
constexpr int kOpenBusyTimeoutMs = 1000;

using PrefsDamage::IsDamaged;

} // namespace

PrefsStore::PrefsStore() {
    // Statics die in reverse order of construction: touching the debug log first keeps it
    // alive for the final save in our destructor.
    (void)Debug::IsEnabled();
}

PrefsStore::~PrefsStore() {
    std::lock_guard lock(mutex);
    CloseLocked();
}

void PrefsStore::EnsureOpen() {
    if (!open_) OpenLocked(folder_.empty() ? Paths::PersistentDataPath() : folder_);
}

void PrefsStore::OpenLocked(const std::string& folder) {
    CloseLocked();
    folder_ = folder;
    path_ = folder + "/" + kFileName;
    open_ = true;
    reportedUnavailable_ = false;
    warnedReadOnly_ = false;
    reportedReadOnly_ = false;
    // Values saved from a store found damaged are written to its fresh file at once.
    if (Connect(kOpenBusyTimeoutMs) && cache_.HasChanges()) SaveLocked();
}

void PrefsStore::CloseLocked() {
    if (!open_) return;
    if (!SaveLocked() && cache_.HasChanges())
        Debug::LogError("PlayerPrefs: unsaved changes lost on close (" + path_ + ")");
    database_.Release();
    cache_.Reset();
    readOnly_ = false;
    open_ = false;
}

void PrefsStore::Set(const std::string& key, PrefsCache::Value value) {
    EnsureOpen();
    cache_.Set(key, std::move(value));
}

const PrefsCache::Value* PrefsStore::Find(const std::string& key) {
    EnsureOpen();
    return cache_.Find(key);
}

void PrefsStore::Delete(const std::string& key) {
    EnsureOpen();
    cache_.Delete(key);
}

void PrefsStore::DeleteAll() {
    EnsureOpen();
    cache_.DeleteAll();
}

bool PrefsStore::IsRead() {
    EnsureOpen();
    return cache_.IsRead();
}

bool PrefsStore::SaveLocked() {
    EnsureOpen();
    if (!cache_.HasChanges()) return true;
    // A store that could not be opened, or only for reading, tries again, so a folder that
    // comes back (or becomes writable) is used.
    if (!database_.IsOpen() || readOnly_) {
        database_.Release();
        if (!Connect(kBusyTimeoutMs)) return false;
    }
    if (readOnly_) {
        if (!reportedReadOnly_)
            Debug::LogError("PlayerPrefs: cannot save, " + readOnlyCause_ +
                            "; changes are kept in memory and saved once the disk takes them (" + path_ + ")");
        reportedReadOnly_ = true;
        return false;
    }
    int code = database_.WriteChanges(cache_, observer_);
    if (IsDamaged(code)) {
        // Damage that the check at open did not see (it appeared later, or lies where only a
        // write goes): recovered the same way, and everything this session knows is rewritten.
        MoveDamagedAside();
        bool damaged = false;
        if (!TryConnect(kBusyTimeoutMs, damaged)) return false;
        cache_.RewriteEverything();
        code = database_.WriteChanges(cache_, observer_);
    }
    if (code != SQLITE_OK) return false;
    cache_.Saved();
    return true;
}

void PrefsStore::SetDurability(PlayerPrefs::Durability durability) {
    durability_ = durability;
    if (database_.IsOpen()) database_.ApplyDurability(durability_);
}

bool PrefsStore::Connect(int busyTimeoutMs) {
    bool damaged = false;
    bool connected = TryConnect(busyTimeoutMs, damaged);
    if (!connected && damaged) {
        // The rows read before the damage showed stay in memory and go into the fresh file.
        MoveDamagedAside();
        connected = TryConnect(busyTimeoutMs, damaged);
        if (connected) cache_.RewriteEverything();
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

bool PrefsStore::TryConnect(int busyTimeoutMs, bool& damaged) {
    damaged = false;
    readOnly_ = false;
    if (!FileSystem::CreateDirectory(folder_)) {
        LogConnectError("cannot create the folder " + folder_);
        return false;
    }
    int code = database_.OpenWritable(path_, busyTimeoutMs, durability_);
    if (code != SQLITE_OK) {
        damaged = IsDamaged(code);
        const std::string reason = database_.ErrorMessage(code);
        if (damaged || !PrefsReadOnly::CannotWrite(code) || !database_.OpenReadOnly(path_, busyTimeoutMs)) {
            LogConnectError(std::string("open failed: ") + reason + " (" + path_ + ")");
            database_.Release();
            return false;
        }
        MarkReadOnly(reason);
    } else if (database_.IsWriteProtected()) {
        MarkReadOnly("the file is write-protected");
    }

    if ((code = database_.Prepare()) != SQLITE_OK) return Fail("prepare", code, damaged);
    // A store that cannot be written cannot be mended either: its readable rows are used as they are.
    const bool loaded = Load(damaged);
    if (loaded && !readOnly_ && !IsIntact(damaged)) {
        LogConnectError("the integrity check found damage (" + path_ + ")");
        database_.Release();
        return false;
    }
    if (!loaded) {
        database_.Release();
        return false;
    }
    cache_.MarkRead();
    database_.SetBusyTimeout(kBusyTimeoutMs);
    return true;
}

// Reads every row. On damage the rows read before it are kept (to be saved into a fresh file);
// on any other failure nothing is taken.
bool PrefsStore::Load(bool& damaged) {
    PrefsCache::Rows rows;
    const int code = database_.ReadAll(rows);
    if (code != SQLITE_DONE) {
        damaged = IsDamaged(code);
        LogConnectError("reading failed: " + database_.ErrorMessage(code) + " (" + path_ + ")");
        if (!damaged) return false;
    }
    cache_.Merge(std::move(rows));
    return code == SQLITE_DONE;
}

void PrefsStore::MarkReadOnly(const std::string& reason) {
    readOnly_ = true;
    readOnlyCause_ = PrefsReadOnly::Cause(folder_, path_, reason);
    if (!warnedReadOnly_) {
        warnedReadOnly_ = true;
        Debug::LogWarning("PlayerPrefs: " + readOnlyCause_ +
                          ": stored values are read, changes are saved once the disk takes them (" + path_ + ")");
    }
}

bool PrefsStore::IsIntact(bool& damaged) {
    const std::optional<int> code = database_.QuickCheck();
    if (!code) return true;
    damaged = IsDamaged(*code);
    return !damaged;
}

bool PrefsStore::Fail(const char* what, int code, bool& damaged) {
    damaged = IsDamaged(code);
    LogConnectError(std::string(what) + " failed: " + database_.ErrorMessage(code) + " (" + path_ + ")");
    database_.Release();
    return false;
}

// Once the store is known to be unavailable, each Save retries quietly instead of repeating the cause.
void PrefsStore::LogConnectError(const std::string& message) const {
    if (!reportedUnavailable_) Debug::LogError("PlayerPrefs: " + message);
}

// The damaged file and its journals keep their pairing under the new name, for a later look.
// The first free name is taken, so an older damaged copy (or anything else at that name) is
// never in the way.
void PrefsStore::MoveDamagedAside() {
    database_.Release();
    PrefsDamage::MoveAside(path_);
}

} // namespace Platform
