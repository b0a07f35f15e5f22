/*
 * Keeps the newest debug-log lines in a bounded queue filled by a listener on Debug. One mutex
 * guards the lines, the serial and the listener id, and Lines returns a copy, so readers can work
 * on it without the lock. The serial rises with each added line and each Clear.
 */
#include "platform/diagnostics/LogHistory.h"

#include <deque>
#include <mutex>

namespace Platform {
namespace {

struct History {
    std::mutex mutex;
    std::deque<LogHistory::Line> lines;
    unsigned long long serial = 0;
    int listener = 0;
};

History& Kept() {
    (void)Debug::IsEnabled(); // the debug log outlives the history
    static History history;
    return history;
}

} // namespace

void LogHistory::Start() {
    History& history = Kept();
    {
        std::lock_guard lock(history.mutex);
        if (history.listener) return;
        // -1 claims the slot while the lock is released for AddListener, so a second Start returns
        // instead of registering twice.
        history.listener = -1;
    }
    const int id = Debug::AddListener([](LogType type, const std::string& text) {
        History& h = Kept();
        std::lock_guard lock(h.mutex);
        h.lines.push_back({type, text});
        if (h.lines.size() > CAPACITY) h.lines.pop_front();
        ++h.serial;
    });
    std::lock_guard lock(history.mutex);
    history.listener = id;
}

std::vector<LogHistory::Line> LogHistory::Lines() {
    History& history = Kept();
    std::lock_guard lock(history.mutex);
    return {history.lines.begin(), history.lines.end()};
}

unsigned long long LogHistory::Serial() {
    History& history = Kept();
    std::lock_guard lock(history.mutex);
    return history.serial;
}

void LogHistory::Clear() {
    History& history = Kept();
    std::lock_guard lock(history.mutex);
    history.lines.clear();
    ++history.serial;
}

} // namespace Platform
