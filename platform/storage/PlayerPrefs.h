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
//   a later Save tries again. A damaged database file is moved aside as "prefs.sqlite.corrupt".
//
// The store is the SQLite database "prefs.sqlite" in a folder: the persistent data folder
// (Platform::Paths) when first used without Open, or the folder given to Open. Meant for the main
// thread; calls from other threads are serialised by a lock and do not crash.
#include <string>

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
};

} // namespace Platform
