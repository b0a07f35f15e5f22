#include "platform/core/Debug.h"

#include <atomic>
#include <iostream>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::atomic<bool> enabled{true};
    std::atomic<int> minimum{static_cast<int>(LogType::Log)};
    int nextId = 1;
    std::vector<std::pair<int, Debug::Listener>> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Debug::Log(const std::string& message) { Write(LogType::Log, message); }
void Debug::LogWarning(const std::string& message) { Write(LogType::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, const std::string& message) {
    LogState& state = State();
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(state.mutex);
        if (state.enabled.load() && static_cast<int>(type) >= state.minimum.load()) {
            const char* prefix = type == LogType::Error ? "[error] " : type == LogType::Warning ? "[warning] " : "";
            std::cerr << prefix << message << '\n';
        }
        listeners = state.listeners;
    }
    // Outside the lock, so a listener may log or unsubscribe.
    for (auto& [id, listener] : listeners) listener(type, message);
}

void Debug::SetEnabled(bool enabled) { State().enabled.store(enabled); }
bool Debug::IsEnabled() { return State().enabled.load(); }
void Debug::SetMinimumOutput(LogType type) { State().minimum.store(static_cast<int>(type)); }

int Debug::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace Platform
