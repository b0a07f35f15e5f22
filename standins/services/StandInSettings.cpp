#include "standins/services/StandInSettings.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>

namespace Platform {
namespace {

std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::string>& Overrides() {
    static std::map<std::string, std::string> values;
    return values;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Read on every call, so a changed environment takes effect (tests set it).
std::string FromEnvironment(const std::string& key) {
    const char* raw = std::getenv("FOURINROW_STANDIN");
    if (!raw) return "";
    const std::string list = raw;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string pair = list.substr(start, end - start);
        const auto eq = pair.find('=');
        if (eq != std::string::npos && Trim(pair.substr(0, eq)) == key) return Trim(pair.substr(eq + 1));
        start = end + 1;
    }
    return "";
}

} // namespace

std::string StandInSettings::Get(const std::string& key, const std::string& fallback) {
    {
        std::lock_guard lock(Lock());
        auto it = Overrides().find(key);
        if (it != Overrides().end()) return it->second;
    }
    std::string value = FromEnvironment(key);
    return value.empty() ? fallback : value;
}

int StandInSettings::GetInt(const std::string& key, int fallback) {
    const std::string text = Get(key, "");
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (error == std::errc() && end == text.data() + text.size() && !text.empty()) ? value : fallback;
}

bool StandInSettings::Is(const std::string& key, const std::string& value, const std::string& fallback) {
    return Get(key, fallback) == value;
}

void StandInSettings::Set(const std::string& key, const std::string& value) {
    std::lock_guard lock(Lock());
    if (value.empty())
        Overrides().erase(key);
    else
        Overrides()[key] = value;
}

void StandInSettings::ResetOverrides() {
    std::lock_guard lock(Lock());
    Overrides().clear();
}

} // namespace Platform
