/*
 * Holds the background flag and the listeners, and tells the listeners when the flag really
 * changes. Both notifiers go through Change, which works from a list of ids and not from the live
 * vector, because listeners may alter that vector while being told.
 */
#include "platform/core/AppFocus.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Platform {

namespace {

struct Subscription {
    int id;
    AppFocus::Listener listener;
};

struct State {
    std::vector<Subscription> listeners;
    int nextId = 1;
    bool inBackground = false;
};

State& Focus() {
    static State state;
    return state;
}

} // namespace

int AppFocus::Subscribe(Listener listener) {
    State& s = Focus();
    const int id = s.nextId++;
    s.listeners.push_back({id, std::move(listener)});
    return id;
}

void AppFocus::Unsubscribe(int id) {
    auto& list = Focus().listeners;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Subscription& s) { return s.id == id; }),
               list.end());
}

bool AppFocus::IsInBackground() { return Focus().inBackground; }

void AppFocus::WentToBackground() { Change(true); }

void AppFocus::CameBack() { Change(false); }

void AppFocus::Change(bool inBackground) {
    State& s = Focus();
    if (s.inBackground == inBackground) return;
    // Set before anyone is told, so a listener that asks IsInBackground gets the new state.
    s.inBackground = inBackground;
    std::vector<int> ids;
    ids.reserve(s.listeners.size());
    for (const Subscription& sub : s.listeners) ids.push_back(sub.id);
    for (int id : ids) {
        // Looked up again each time: an earlier listener may have removed this one.
        auto it = std::find_if(s.listeners.begin(), s.listeners.end(),
                               [id](const Subscription& sub) { return sub.id == id; });
        if (it == s.listeners.end()) continue;
        // The call runs on a copy: a listener that unsubscribes itself, or subscribes another and
        // makes the vector reallocate, would otherwise destroy the function being run.
        Listener copy = it->listener;
        copy(inBackground);
    }
}

void AppFocus::Reset() {
    State& s = Focus();
    s.listeners.clear();
    // nextId is not reset, so an id from before cannot remove a listener added later.
    s.inBackground = false;
}

} // namespace Platform
