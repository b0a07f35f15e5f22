#include "standins/services/ServiceWorker.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/core/Debug.h"
#include "standins/ads/SdkWorker.h"
#include "standins/services/StandInSettings.h"

namespace Platform {
namespace {

struct State {
    // Guards `worker` and `stopped`; never held while the worker is destroyed, since a job
    // that is running may post (and so take this lock) before the worker joins it.
    std::mutex mutex;
    std::unique_ptr<SdkWorker> worker;
    bool stopped = false;
};

State& TheState() {
    // The debug log must outlive the worker, whose jobs may log while it stops.
    (void)Debug::IsEnabled();
    static State state;
    return state;
}

std::function<void()> Guarded(std::function<void()> job) {
    return [job = std::move(job)] {
        try {
            job();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("A stand-in service's answer failed: ") + e.what());
        } catch (...) {
            Debug::LogError("A stand-in service's answer failed.");
        }
    };
}

} // namespace

void ServiceWorker::Post(std::function<void()> job) {
    PostAfter(StandInSettings::GetInt("delay.ms", 80), std::move(job));
}

void ServiceWorker::PostAfter(int delayMs, std::function<void()> job) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    if (state.stopped) return;
    if (!state.worker) state.worker = std::make_unique<SdkWorker>("services");
    state.worker->Post(delayMs < 0 ? 0.0 : delayMs / 1000.0, Guarded(std::move(job)));
}

void ServiceWorker::WaitIdle() {
    State& state = TheState();
    SdkWorker* worker = nullptr;
    {
        std::lock_guard lock(state.mutex);
        worker = state.worker.get();
    }
    // Only the main thread destroys the worker (Shutdown), and tests wait from it.
    if (worker) worker->WaitIdle();
}

void ServiceWorker::Shutdown() {
    State& state = TheState();
    std::unique_ptr<SdkWorker> stopping;
    {
        std::lock_guard lock(state.mutex);
        state.stopped = true;
        stopping = std::move(state.worker);
    }
    stopping.reset();
}

bool ServiceWorker::IsWorkerThread() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.worker && state.worker->IsCurrentThread();
}

} // namespace Platform
