/*
 * Picks the folder for each kind of app file and has it created. A getter copies the override
 * under the mutex, then tries the possible sources in order and stops at the first one present.
 * Whichever source wins, the path goes through one last step that makes it absolute, tidies it and
 * creates the folder. Only the two override strings are kept between calls.
 */
#include "platform/storage/Paths.h"

#include "platform/core/Debug.h"
#include "platform/storage/FileSystem.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "fourinrow";

struct Overrides {
    std::mutex mutex;
    std::string data;
    std::string cache;
};

Overrides& State() {
    static Overrides overrides;
    return overrides;
}

// A variable set to an empty string counts as unset, so the search moves on to the next source.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// Relative XDG values are invalid by the base-directory rules and must be ignored.
std::optional<fs::path> XdgBase(const char* name) {
    auto value = Env(name);
    if (!value || !fs::path(*value).is_absolute()) return std::nullopt;
    return fs::path(*value);
}

std::optional<fs::path> HomeFolder() {
    if (auto home = Env("HOME")) return fs::path(*home);
    // No HOME (a service or a stripped environment): ask the user database.
    std::vector<char> buffer(16384);
    // The strings in entry point into buffer, so the folder is copied into a path before both go
    // away.
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && *result->pw_dir != '\0') {
        return fs::path(result->pw_dir);
    }
    return std::nullopt;
}

// For user id 1000 and leaf "cache" this gives /tmp/fourinrow-1000/cache when the temporary folder
// is /tmp.
fs::path TempFallback(const char* leaf) {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    // Per user, so two accounts on one machine never share or fight over a folder.
    return temp / (std::string(kAppFolder) + "-" + std::to_string(getuid())) / leaf;
}

std::string Finish(const fs::path& chosen) {
    std::error_code ec;
    fs::path absolute = fs::absolute(chosen, ec);
    if (ec) absolute = chosen;
    // Purely textual: with /srv as the current folder, "a/../b/" becomes "/srv/b/" and the loop
    // below trims it to "/srv/b". The root "/" keeps its slash.
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    if (!FileSystem::CreateDirectory(text)) Debug::LogError("Paths: cannot create the folder " + text);
    return text;
}

// Holds the setter by reference, so that string must outlive the Choice. A null envName skips the
// environment step.
struct Choice {
    const std::string& setter;
    const char* envName;
    const char* xdgName;
    const char* homeRelative;
    const char* tempLeaf;
};

std::string Resolve(const Choice& choice) {
    // The setter and the app's own variable name the final folder, so /x stays /x; an XDG base of
    // /x becomes /x/fourinrow.
    if (!choice.setter.empty()) return Finish(choice.setter);
    if (choice.envName != nullptr) {
        if (auto env = Env(choice.envName)) return Finish(*env);
    }
    if (auto xdg = XdgBase(choice.xdgName)) return Finish(*xdg / kAppFolder);
    if (auto home = HomeFolder()) return Finish(*home / choice.homeRelative / kAppFolder);
    return Finish(TempFallback(choice.tempLeaf));
}

} // namespace

std::string Paths::PersistentDataPath() {
    std::string setter;
    {
        // The lock covers only the copy, so folder creation and logging run without it.
        std::lock_guard lock(State().mutex);
        setter = State().data;
    }
    return Resolve({setter, "FOURINROW_DATA_DIR", "XDG_DATA_HOME", ".local/share", "data"});
}

std::string Paths::TemporaryCachePath() {
    std::string setter;
    {
        std::lock_guard lock(State().mutex);
        setter = State().cache;
    }
    return Resolve({setter, "FOURINROW_CACHE_DIR", "XDG_CACHE_HOME", ".cache", "cache"});
}

namespace {

// The data folder, when the setter or the environment names one.
std::optional<std::string> ChosenDataFolder() {
    std::string setter;
    {
        std::lock_guard lock(State().mutex);
        setter = State().data;
    }
    // Same order as in Resolve, so settings and state land in the same folder as the data.
    if (!setter.empty()) return setter;
    return Env("FOURINROW_DATA_DIR");
}

} // namespace

std::string Paths::SettingsPath() {
    if (auto chosen = ChosenDataFolder()) return Finish(*chosen);
    const std::string none;
    return Resolve({none, nullptr, "XDG_CONFIG_HOME", ".config", "config"});
}

std::string Paths::StatePath() {
    if (auto chosen = ChosenDataFolder()) return Finish(*chosen);
    const std::string none;
    return Resolve({none, nullptr, "XDG_STATE_HOME", ".local/state", "state"});
}

void Paths::SetPersistentDataPath(const std::string& dir) {
    std::lock_guard lock(State().mutex);
    // Stored as given: a relative folder is resolved against the current directory on each later
    // call.
    State().data = dir;
}

void Paths::SetTemporaryCachePath(const std::string& dir) {
    std::lock_guard lock(State().mutex);
    State().cache = dir;
}

} // namespace Platform
