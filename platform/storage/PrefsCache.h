#pragma once
// The preference store's values in memory, the changes not yet saved, and how the rows read from
// the file merge with them.
//
// Every read comes from here. A change goes both into the values and into the pending changes
// (a value to write, or none for a key to delete) until a Save that worked (Saved). The merge
// policy: changes made before the file was first read rest on defaults, not on what it holds (the
// file was locked or unusable at open), so every row read wins over them and a DeleteAll made
// then is dropped: a store that was not read is never written over. Once the file has been read,
// the changes made since win over its rows (a later reconnection). Not locked: PrefsStore holds
// its lock around every call.
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/storage/PlayerPrefs.h"

namespace Platform {

class PrefsCache {
public:
    // The alternative's index is the type tag stored in the database: never reorder.
    using Value = PlayerPrefs::StoredValue;
    static constexpr int kTypeInt = 0;
    static constexpr int kTypeFloat = 1;
    static constexpr int kTypeString = 2;
    using Rows = std::unordered_map<std::string, Value>;
    // Changes since the last Save: a value to write, or nullopt for a key to delete.
    using Changes = std::unordered_map<std::string, std::optional<Value>>;

    void Set(const std::string& key, Value value);
    // Null for a key that holds nothing.
    const Value* Find(const std::string& key) const;
    // Recorded even for a key never loaded: another process may have saved it since.
    void Delete(const std::string& key);
    void DeleteAll();

    bool HasChanges() const { return clearAll_ || !pending_.empty(); }
    // Whether the next Save empties the file first, and what it then writes.
    bool ClearsAll() const { return clearAll_; }
    const Changes& Pending() const { return pending_; }
    // What the next Save writes, for the save observer.
    PlayerPrefs::SaveRecord Record() const;
    // The pending changes reached the file.
    void Saved();

    // The rows on disk have been read since the store was opened.
    bool IsRead() const { return read_; }
    void MarkRead() { read_ = true; }
    // Takes the rows read from the file, as the policy above says.
    void Merge(Rows rows);
    // After a damaged file was moved aside: the fresh file gets every value this session holds.
    void RewriteEverything();
    // Forgets everything (the store closed).
    void Reset();

private:
    Rows cache_;
    Changes pending_;
    bool clearAll_ = false;
    bool read_ = false;
};

} // namespace Platform
