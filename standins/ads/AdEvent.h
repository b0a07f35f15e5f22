#pragma once
// An event of a stand-in ad or consent object (loaded, opened, closed, paid, ...):
// handlers are added from one thread and raised from another, so the list is guarded,
// and a raise calls a copy of it, in the order the handlers were added.
#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent& operator+=(Handler handler) {
        std::lock_guard<std::mutex> lock(mutex);
        handlers.push_back(std::move(handler));
        return *this;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex);
        handlers.clear();
    }
    std::size_t Count() const {
        std::lock_guard<std::mutex> lock(mutex);
        return handlers.size();
    }
    void Invoke(Args... args) const {
        std::vector<Handler> snapshot;
        {
            std::lock_guard<std::mutex> lock(mutex);
            snapshot = handlers;
        }
        for (const Handler& handler : snapshot) handler(args...);
    }

private:
    mutable std::mutex mutex;
    std::vector<Handler> handlers;
};

} // namespace Platform
