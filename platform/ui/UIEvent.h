#pragma once
// A widget's event (a button's onClick, a slider's onValueChanged): a list of
// listeners called in the order they were added.
//
// The list is copied before the call, so a listener may add or remove listeners
// (or destroy the widget's object, which only takes effect after the frame)
// without disturbing the call in progress.
#include <functional>
#include <vector>

namespace Platform {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners;
        for (const Listener& listener : snapshot) listener(args...);
    }

private:
    std::vector<Listener> listeners;
};

} // namespace Platform
