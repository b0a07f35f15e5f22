#pragma once
// The game's persistent key-value preference store: int, float and string values under string keys.
//
// Contract
// - A key holds one value of one type. Setting a value of another type replaces it; reading with
//   the wrong type, or a missing key, gives the caller's default.
// - A value read back is exactly the value written (floats bit for bit, NaN included; strings byte
//   for byte, embedded NULs included).
// - Changes live in memory until Save(). After Save() returns, killing the process (SIGKILL, a
//   crash) loses nothing, and a process that opens the same folder afterwards sees the values.
//   Unsaved changes are lost on a kill. Close() and a normal exit of the process save.
// - With the default Durability::SurvivesProcessKill, a power cut or kernel crash right after Save
//   may roll back the last saves (never corrupt the store). Durability::SurvivesPowerLoss flushes
//   to the disk on every Save, which costs a disk flush per Save.
// - Reads come from an in-memory copy loaded when the store opens; values another process saves
//   later are seen after a Reopen. Save writes only the keys this process changed.
// - Storage errors are logged through Platform::Debug and never thrown: if the database cannot be
//   opened the store keeps working in memory for the session; a failed Save keeps the changes and
//   a later Save tries again.
// - A store that was not read is never written over. Opening waits a second for a store another
//   process holds locked; if it still cannot be read, IsRead() stays false, and when a later Save
//   reaches the file, every value stored there wins over the changes made before it was read (they
//   rested on defaults), and a DeleteAll made then is dropped.
// - A damaged database (found by an integrity check at open, or by a write that fails with a
//   corruption code) is moved aside as "prefs.sqlite.corrupt" (or the first free
//   "prefs.sqlite.corrupt-N" when that name is taken; removed when it cannot be moved); the values
//   that could be read are written to a fresh file.
// - The file is never written through a symbolic link: a link in its place is moved aside.
// - A store file that can be read but not written (a read-only folder or file) is read; every Save
//   then returns false with a message naming the cause, and keeps the changes in memory.
//
// The store is the SQLite database "prefs.sqlite" in a folder: the persistent data folder
// (Platform::Paths) when first used without Open, or the folder given to Open. Meant for the main
// thread; calls from other threads are serialised by a lock and do not crash.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

class PlayerPrefs {
public:
    enum class Durability { SurvivesProcessKill, SurvivesPowerLoss };

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // True once the values on disk have been read since the store was opened (an empty or new
    // store counts); false while it could not be read, when every key reads as absent.
    static bool IsRead();
    // True while changes wait for a Save that worked (the last one failed: a full disk, a
    // read-only folder); the next Save tries them again.
    static bool HasUnsavedChanges();

    // Writes every change since the last Save in one transaction. False when it could not be
    // written (the changes are kept for the next Save).
    static bool Save();

    // Opens the store in the folder (created when missing), saving and closing a store that is
    // already open. Without an Open, the first use opens the persistent data folder.
    static void Open(const std::string& folder);
    // Saves and closes. A later use opens the last folder again.
    static void Close();
    // Close, then Open on the same folder: reads what is on disk, as a fresh process would.
    static void Reopen();

    // Applies to the open store and to stores opened later.
    static void SetDurability(Durability durability);

    // What one Save writes: whether it empties the store first, then each key with its new value
    // (int, float or string), or none for a key it deletes.
    using StoredValue = std::variant<int, float, std::string>;
    struct SaveRecord {
        bool clearsAll = false;
        std::vector<std::pair<std::string, std::optional<StoredValue>>> changes;
    };
    // Told of every Save that writes to the file: once as its transaction begins (`committed`
    // false) and once it has committed (true); a transaction that fails is not told again. For
    // a trace of what reached the disk (FOURINROW_PREFS_TRACE). Runs with the store's lock held,
    // on the saving thread: it must not use the store. Empty to remove.
    using SaveObserver = std::function<void(bool committed, const SaveRecord& record)>;
    static void SetSaveObserver(SaveObserver observer);
};

} // namespace Platform
