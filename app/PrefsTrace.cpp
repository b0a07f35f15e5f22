#include "app/PrefsTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/escape/EscapeControl.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

using Platform::PlayerPrefs;

nlohmann::ordered_json Typed(const PlayerPrefs::StoredValue& value) {
    if (const int* number = std::get_if<int>(&value)) return {{"i", *number}};
    if (const float* real = std::get_if<float>(&value)) return {{"f", *real}};
    return {{"s", std::get<std::string>(value)}};
}

std::string Line(bool committed, const PlayerPrefs::SaveRecord& record) {
    nlohmann::ordered_json set = nlohmann::ordered_json::object();
    nlohmann::ordered_json deleted = nlohmann::ordered_json::array();
    for (const auto& [key, value] : record.changes) {
        // A change that carries no value is a removed key, so it is listed under deleted instead
        // of set.
        if (value)
            set[key] = Typed(*value);
        else
            deleted.push_back(key);
    }
    const nlohmann::ordered_json line = {
        {"prefs", committed ? "commit" : "begin"}, {"clearsAll", record.clearsAll}, {"set", set}, {"deleted", deleted}};
    // Bytes that are not UTF-8 are replaced rather than ending the run; the trace is a diagnostic.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// One write() per line: a kill leaves the line whole or, rarely, cut at its end.
void WriteLine(int fd, const std::string& line) {
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t wrote = ::write(fd, data, left);
        if (wrote < 0 && errno == EINTR) continue;
        // Any other failure silently gives up the rest of the line, so a full disk costs trace
        // lines and not the run; a zero result ends the loop instead of spinning.
        if (wrote <= 0) return;
        data += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
}

struct TraceFile {
    int fd = -1;
    ~TraceFile() {
        if (fd >= 0) ::close(fd);
    }
};

std::shared_ptr<TraceFile>& Current() {
    static std::shared_ptr<TraceFile> file;
    return file;
}

} // namespace

std::string PrefsTrace::InstallFromEnvironment() {
    const char* path = std::getenv("FOURINROW_PREFS_TRACE");
    if (!path || !*path) return "";
    return Install(path);
}

std::string PrefsTrace::Install(const std::string& path) {
    auto file = std::make_shared<TraceFile>();
    file->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file->fd < 0)
        return "cannot open the preference trace file " + Platform::EscapeControl(path) + ": " + std::strerror(errno);
    // Reached only after a successful open, so a failed Install leaves an earlier trace in place.
    Current() = file;
    PlayerPrefs::SetSaveObserver([file](bool committed, const PlayerPrefs::SaveRecord& record) {
        WriteLine(file->fd, Line(committed, record));
    });
    return "";
}

void PrefsTrace::Uninstall() {
    // Two owners have to let go, the observer's captured copy and Current; the last one released
    // closes the descriptor.
    PlayerPrefs::SetSaveObserver(nullptr);
    Current().reset();
}
