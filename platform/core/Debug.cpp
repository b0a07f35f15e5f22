#include "platform/core/Debug.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {
namespace {

// A listener and how many calls of it are running now, on any thread (guarded by LogState::mutex).
struct Entry {
    int id = 0;
    Debug::Listener listener;
    int running = 0;
};

struct LogState {
    std::mutex mutex;
    std::condition_variable finished; // a listener call returned
    std::atomic<bool> enabled{true};
    std::atomic<int> minimum{static_cast<int>(LogType::Log)};
    int nextId = 1;
    std::vector<std::shared_ptr<Entry>> listeners;
};

// The listener calls this thread is inside now (a listener that logs, or removes a listener).
thread_local std::vector<const Entry*> callsHere;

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
    std::vector<std::shared_ptr<Entry>> listeners;
    {
        std::lock_guard lock(state.mutex);
        if (state.enabled.load() && static_cast<int>(type) >= state.minimum.load()) {
            const char* prefix = type == LogType::Error ? "[error] " : type == LogType::Warning ? "[warning] " : "";
            std::cerr << prefix << message << '\n';
        }
        listeners = state.listeners;
        for (const auto& entry : listeners) ++entry->running;
    }
    // Outside the lock, so a listener may log or unsubscribe. RemoveListener waits for the calls
    // counted here, so a listener is never entered after its removal returned.
    for (const auto& entry : listeners) {
        callsHere.push_back(entry.get());
        try {
            entry->listener(type, message);
        } catch (...) {
            // A listener's failure is its own; the others still hear the line.
        }
        callsHere.pop_back();
        std::lock_guard lock(state.mutex);
        --entry->running;
        state.finished.notify_all();
    }
}

void Debug::SetEnabled(bool enabled) { State().enabled.store(enabled); }
bool Debug::IsEnabled() { return State().enabled.load(); }
void Debug::SetMinimumOutput(LogType type) { State().minimum.store(static_cast<int>(type)); }

int Debug::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    auto entry = std::make_shared<Entry>();
    entry->id = state.nextId++;
    entry->listener = std::move(listener);
    state.listeners.push_back(entry);
    return entry->id;
}

void Debug::RemoveListener(int id) {
    LogState& state = State();
    std::unique_lock lock(state.mutex);
    const auto found = std::find_if(state.listeners.begin(), state.listeners.end(),
                                    [id](const auto& entry) { return entry->id == id; });
    if (found == state.listeners.end()) return;
    const std::shared_ptr<Entry> entry = *found;
    state.listeners.erase(found);
    // Calls of it on this thread (it removes itself) cannot end before this returns.
    const int own = static_cast<int>(std::count(callsHere.begin(), callsHere.end(), entry.get()));
    state.finished.wait(lock, [&] { return entry->running <= own; });
}

} // namespace Platform
