#include "platform/core/MainThreadDispatcher.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Platform {

namespace {

struct State {
    std::mutex lock;
    std::deque<std::function<void()>> actions;
    bool installed = false;
};

State& Shared() {
    static State state;
    return state;
}

} // namespace

void MainThreadDispatcher::Install() {
    State& s = Shared();
    if (s.installed) return;
    s.installed = true;
    Engine::Instance().AddHook(FramePhase::Input, [] { RunPending(); });
}

void MainThreadDispatcher::Post(std::function<void()> action) {
    if (!action) return;
    State& s = Shared();
    {
        std::lock_guard guard(s.lock);
        s.actions.push_back(std::move(action));
    }
    Engine::Wake(); // a window waiting for input runs the next frame now
}

std::size_t MainThreadDispatcher::RunPending() {
    State& s = Shared();
    std::deque<std::function<void()>> batch;
    {
        // The lock covers only the swap, so an action may call Post without deadlocking; what it
        // posts waits for the next call.
        std::lock_guard guard(s.lock);
        batch.swap(s.actions);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("A main-thread action of a platform service failed: ") + e.what());
        } catch (...) {
            Debug::LogError("A main-thread action of a platform service failed.");
        }
    }
    return batch.size();
}

void MainThreadDispatcher::Clear() {
    State& s = Shared();
    // Declared before the guard, so the lock is released before the dropped actions and their
    // captures are destroyed.
    std::deque<std::function<void()>> dropped;
    std::lock_guard guard(s.lock);
    dropped.swap(s.actions);
}

} // namespace Platform
