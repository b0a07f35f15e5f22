/*
 * Hands actions from any thread to the one that pumps, through a single queue guarded by a mutex.
 * Pump records its thread, advances the SDK workers, then takes the whole queue and runs it in
 * posting order.
 */
#include "platform/ads/MainThreadExecutor.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/ads/SdkWorker.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Platform {

namespace {

struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    // The default id matches no running thread, so IsMainThread is false until InstallPump or Pump
    // stores one.
    std::atomic<std::thread::id> mainThread{};
    std::once_flag pumpInstalled;
};

// Never destroyed: the SDK threads may still hand work over while the program exits.
State& Shared() {
    static auto* state = new State;
    return *state;
}

} // namespace

void MainThreadExecutor::ExecuteInUpdate(std::function<void()> action) {
    if (!action) return;
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.queue.push_back(std::move(action));
}

std::thread::id MainThreadExecutor::MainThreadId() { return Shared().mainThread.load(); }

bool MainThreadExecutor::IsMainThread() { return std::this_thread::get_id() == Shared().mainThread.load(); }

void MainThreadExecutor::InstallPump() {
    State& state = Shared();
    std::call_once(state.pumpInstalled, [&state] {
        state.mainThread.store(std::this_thread::get_id());
        Engine::Instance().AddHook(FramePhase::Input, [] { Pump(); });
    });
}

void MainThreadExecutor::Pump() {
    State& state = Shared();
    state.mainThread.store(std::this_thread::get_id());
    // Done before the queue is taken, so actions the workers add while catching up run in this
    // same call.
    SdkWorker::AdvanceAll(Time::UnscaledTimeSinceStart());
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        // Taken out so the actions run unlocked; one that calls ExecuteInUpdate would otherwise
        // deadlock.
        due.swap(state.queue);
    }
    for (auto& action : due) action();
}

void MainThreadExecutor::Clear() {
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.queue.clear();
}

} // namespace Platform
