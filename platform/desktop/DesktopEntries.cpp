#include "platform/desktop/DesktopEntries.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Platform {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string> ApplicationFolders() {
    std::vector<std::string> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome)
        folders.push_back(std::string(dataHome) + "/applications");
    else if (home && *home)
        folders.push_back(std::string(home) + "/.local/share/applications");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (end > start) folders.push_back(dirs.substr(start, end - start) + "/applications");
        start = end + 1;
    }
    return folders;
}

// An entry that is an application the desktop would show or start.
bool IsLaunchable(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    bool inMain = false, application = false, hidden = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inMain = line == "[Desktop Entry]";
            continue;
        }
        if (!inMain) continue;
        if (line == "Type=Application") application = true;
        if (line == "Hidden=true") hidden = true;
    }
    return application && !hidden;
}

} // namespace

bool DesktopEntries::IsReverseDnsId(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    bool atPartStart = true;
    for (char c : id) {
        if (atPartStart) {
            if (!IsLetter(c)) return false;
            atPartStart = false;
            ++parts;
        } else if (c == '.') {
            atPartStart = true;
        } else if (!IsLetter(c) && !IsDigit(c) && c != '_') {
            return false;
        }
    }
    return !atPartStart && parts >= 2;
}

std::optional<std::string> DesktopEntries::Find(const std::string& id) {
    if (!IsReverseDnsId(id)) return std::nullopt;
    for (const std::string& folder : ApplicationFolders()) {
        std::error_code ec;
        const std::filesystem::path path = std::filesystem::path(folder) / (id + ".desktop");
        if (std::filesystem::is_regular_file(path, ec) && IsLaunchable(path)) return path.string();
    }
    return std::nullopt;
}

} // namespace Platform
