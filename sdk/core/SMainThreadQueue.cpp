#include "sdk/core/SMainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/SLogger.h"
#include "platform/core/Engine.h"

namespace InHouseSDK {

namespace {

struct Queue {
    std::mutex lock;
    std::deque<SMainThreadQueue::Action> actions;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Queue& Shared() {
    static Queue queue;
    return queue;
}

void ReportFailure(const std::string& what) {
    SLogger::Log(SLogger::Channel::InHouseSDK, SLogger::Priority::Error, "A main-thread action failed: " + what);
}

} // namespace

void SMainThreadQueue::Push(Action action) {
    if (!action) return;
    Queue& q = Shared();
    {
        std::lock_guard guard(q.lock);
        q.actions.push_back(std::move(action));
    }
    Platform::Engine::Wake(); // a window waiting for input runs the next frame now
}

std::size_t SMainThreadQueue::Drain() {
    Queue& q = Shared();
    std::size_t ran = 0;
    for (;;) {
        Action next;
        {
            std::lock_guard guard(q.lock);
            if (q.actions.empty()) break;
            next = std::move(q.actions.front());
            q.actions.pop_front();
        }
        ++ran;
        try {
            next();
        } catch (const std::exception& e) {
            ReportFailure(e.what());
        } catch (...) {
            ReportFailure("an exception that is not a std::exception");
        }
    }
    return ran;
}

std::size_t SMainThreadQueue::Pending() {
    Queue& q = Shared();
    std::lock_guard guard(q.lock);
    return q.actions.size();
}

void SMainThreadQueue::Clear() {
    Queue& q = Shared();
    std::deque<Action> dropped;
    {
        // Only the swap happens under the lock. The dropped actions are destroyed after it is
        // released, so a destructor of something they captured may push without deadlocking.
        std::lock_guard guard(q.lock);
        dropped.swap(q.actions);
    }
}

} // namespace InHouseSDK
