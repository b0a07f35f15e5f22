/*
 * Turns a resource path into a file on disk, or into its text. LoadText goes through FindFile,
 * which checks the path, asks AssetsRoot for the folder and probes the extensions in turn. The
 * root is worked out again on each lookup, so a changed override takes effect at the next one.
 * That override is the only state kept here, and its mutex is released before the disk is touched.
 */
#include "platform/storage/Resources.h"

#include "platform/storage/FileSystem.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace Platform {
namespace {

namespace fs = std::filesystem;

struct RootOverride {
    std::mutex mutex;
    std::string dir;
};

// Built on first use, so code that runs during static initialisation can already set or read the
// override.
RootOverride& State() {
    static RootOverride state;
    return state;
}

// The size check keeps the root folder: "/" stays "/", while "/srv/a//" becomes "/srv/a".
std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<fs::path> ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return exe.parent_path();
}

// Resource paths come from data (configuration, templates), so they must not reach outside the root.
bool StaysInsideRoot(std::string_view path) {
    // An embedded NUL is refused because stat() takes a C string and would test a shorter name
    // than the one checked here.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Walks whole components, so "a/../b" is refused but "a..b" passes. The last component sets
    // end to size(), which makes start size() + 1 and ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace

void Resources::SetAssetsRoot(const std::string& dir) {
    std::lock_guard lock(State().mutex);
    State().dir = WithoutTrailingSlash(dir);
}

std::string Resources::AssetsRoot() {
    {
        std::lock_guard lock(State().mutex);
        // The returned string is copied while the lock is still held, so a concurrent
        // SetAssetsRoot cannot change it midway.
        if (!State().dir.empty()) return State().dir;
    }
    const char* env = std::getenv("FOURINROW_ASSETS");
    if (env != nullptr && *env != '\0') return WithoutTrailingSlash(env);
    const std::optional<fs::path> folder = ExecutableFolder();
    if (!folder) return std::string("/usr/") + INSTALLED_FOLDER;
    const std::string beside = (*folder / "assets").string();
    if (IsDirectory(beside)) return beside;
    // Installed: games/fourinrow (or bin/) beside share/fourinrow, whatever the prefix.
    return (*folder / ".." / INSTALLED_FOLDER).lexically_normal().string();
}

std::optional<std::string> Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    if (!StaysInsideRoot(path)) return std::nullopt;
    const std::string base = AssetsRoot() + "/" + std::string(path);
    for (const std::string& extension : extensions) {
        // The extension is appended after the path was checked, so one with a slash could add
        // components that were never looked at.
        if (extension.find('/') != std::string::npos) continue;
        std::string candidate = base + extension;
        if (IsRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FindFile(path, {".txt", ".json", ".bytes", ""});
    if (!file) return std::nullopt;
    return FileSystem::ReadAllText(*file);
}

} // namespace Platform
