#pragma once
// Where the app keeps its files, after the XDG base folders: a persistent data folder, a
// temporary cache folder, a settings folder (the stand-ins' settings) and a state folder (logs).
//
// The data and cache folders are chosen, highest priority first, by
//   1. the setter (the app calls it for --data-dir DIR / --cache-dir DIR),
//   2. the environment (FOURINROW_DATA_DIR / FOURINROW_CACHE_DIR),
//   3. the XDG base folders: $XDG_DATA_HOME/fourinrow or ~/.local/share/fourinrow, and
//      $XDG_CACHE_HOME/fourinrow or ~/.cache/fourinrow; a temporary folder when there is no home.
// The settings and state folders are the data folder itself when 1 or 2 names one, so that a run
// given a data folder keeps everything it reads and writes there (tests, parallel runs); else
// $XDG_CONFIG_HOME/fourinrow or ~/.config/fourinrow, and $XDG_STATE_HOME/fourinrow or
// ~/.local/state/fourinrow.
// The choice is made on every call, so a later setter or environment change takes effect.
// Returned paths are absolute, without a trailing slash, and the folder exists (it is created
// when needed; a failure to create it is logged and the path is returned anyway, so callers
// see ordinary file errors instead of a crash). Safe to call from any thread.
#include <string>

namespace Platform {

class Paths {
public:
    static std::string PersistentDataPath();
    static std::string TemporaryCachePath();
    // Settings a person edits by hand (the stand-in ads SDK's ads-settings.json).
    static std::string SettingsPath();
    // What the app records as it runs (the analytics event log).
    static std::string StatePath();

    // An empty string removes the override.
    static void SetPersistentDataPath(const std::string& dir);
    static void SetTemporaryCachePath(const std::string& dir);
};

} // namespace Platform
