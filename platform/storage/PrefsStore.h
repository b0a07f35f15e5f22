#pragma once
// The preference store behind PlayerPrefs: opening and closing the file, connecting (for writing,
// else for reading only), saving, and what to do when the file is damaged, locked or read-only.
//
// PlayerPrefs.h states the contract. The parts: PrefsCache holds the values and the merge policy,
// PrefsDatabase the SQLite connection, PrefsDamage the recovery of a damaged file, PrefsReadOnly
// the diagnosis of a file that cannot be written. Every member but the constructor and destructor
// expects `mutex` held; PlayerPrefs keeps one PrefsStore for the process.
#include <mutex>
#include <string>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsCache.h"
#include "platform/storage/PrefsDatabase.h"

namespace Platform {

class PrefsStore {
public:
    PrefsStore();
    // Saves and closes.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::mutex mutex;
    PlayerPrefs::SaveObserver observer_;

    // Opens the last folder (or the persistent data folder) unless the store is open.
    void EnsureOpen();
    void OpenLocked(const std::string& folder);
    void CloseLocked();

    void Set(const std::string& key, PrefsCache::Value value);
    const PrefsCache::Value* Find(const std::string& key);
    void Delete(const std::string& key);
    void DeleteAll();
    bool IsRead();
    bool SaveLocked();
    void SetDurability(PlayerPrefs::Durability durability);
    bool HasUnsavedChanges() const { return cache_.HasChanges(); }

private:
    bool Connect(int busyTimeoutMs);
    bool TryConnect(int busyTimeoutMs, bool& damaged);
    bool Load(bool& damaged);
    void MarkReadOnly(const std::string& reason);
    bool IsIntact(bool& damaged);
    bool Fail(const char* what, int code, bool& damaged);
    void LogConnectError(const std::string& message) const;
    void MoveDamagedAside();

    std::string folder_;
    std::string path_;
    bool open_ = false;
    // Connected for reading only: Save fails with readOnlyCause_ and keeps the changes.
    bool readOnly_ = false;
    std::string readOnlyCause_;
    bool reportedUnavailable_ = false;
    bool warnedReadOnly_ = false;
    bool reportedReadOnly_ = false;
    PlayerPrefs::Durability durability_ = PlayerPrefs::Durability::SurvivesProcessKill;

    PrefsCache cache_;
    PrefsDatabase database_;
};

} // namespace Platform
