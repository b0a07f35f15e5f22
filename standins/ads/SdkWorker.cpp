#include "standins/ads/SdkWorker.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/core/Engine.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/Time.h"

namespace Platform {

namespace {

// Never destroyed: a worker owned by another static may be destroyed after these at exit.
std::mutex& RegistryMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::vector<SdkWorker*>& Registry() {
    static auto* workers = new std::vector<SdkWorker*>;
    return *workers;
}

// The time of the last advance, so a worker made between frames starts at it.
std::atomic<double> lastAdvance{0};

// The SDK pump, one Input-phase hook: the workers catch up with the frame's time, then the
// main-thread actions run, those the workers just handed over included.
void InstallPump() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        MainThreadDispatcher::Install();
        Engine::Instance().AddHook(FramePhase::Input, [] {
            SdkWorker::AdvanceAll(Time::UnscaledTimeSinceStart());
            MainThreadDispatcher::RunPending();
        });
        Engine::Instance().AddDueSource([] { return SdkWorker::NextDueAll(); });
    });
}

} // namespace

SdkWorker::SdkWorker(std::string name) : name(std::move(name)), clock(lastAdvance.load()) {
    InstallPump();
    thread = std::thread([this] { Loop(); });
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().push_back(this);
}

SdkWorker::~SdkWorker() {
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        auto& workers = Registry();
        workers.erase(std::remove(workers.begin(), workers.end(), this), workers.end());
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void SdkWorker::Post(double delaySeconds, std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        tasks.push_back({clock + std::max(0.0, delaySeconds), nextOrder++, std::move(task)});
    }
    wake.notify_all();
    Engine::Wake(); // a window asleep until the last due time learns of this one
}

double SdkWorker::NextDue() const {
    std::lock_guard<std::mutex> lock(mutex);
    double due = Engine::kNoFrameDue;
    for (const Task& task : tasks) due = std::min(due, task.due);
    return due;
}

double SdkWorker::NextDueAll() {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    double due = Engine::kNoFrameDue;
    for (const SdkWorker* worker : Registry()) due = std::min(due, worker->NextDue());
    return due;
}

std::size_t SdkWorker::Pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return tasks.size();
}

bool SdkWorker::HasDueTask() const {
    return std::any_of(tasks.begin(), tasks.end(), [this](const Task& t) { return t.due <= clock; });
}

void SdkWorker::Loop() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || HasDueTask(); });
        if (stopping) return;
        // The earliest due task first; posting order breaks ties.
        auto next = std::min_element(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        std::function<void()> run = std::move(next->run);
        tasks.erase(next);
        running = true;
        lock.unlock();
        run();
        run = nullptr; // captured state dies on this thread, before the main thread goes on
        lock.lock();
        running = false;
        idle.notify_all();
    }
}

void SdkWorker::SetClock(double now) {
    bool due = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (now < clock)
            for (Task& task : tasks) task.due -= clock - now;
        clock = now;
        due = HasDueTask();
    }
    // A worker with nothing due stays asleep: waking it every frame costs a thread switch.
    if (due) wake.notify_all();
}

bool SdkWorker::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!running && !HasDueTask()) return false;
    idle.wait(lock, [this] { return stopping || (!running && !HasDueTask()); });
    return true;
}

void SdkWorker::AdvanceAll(double now) {
    lastAdvance.store(now);
    // Workers are destroyed on the main thread only, so the copy stays valid; one made
    // by a task meanwhile starts at `now` and is waited for in the next pass.
    auto workers = [] {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        return Registry();
    };
    for (SdkWorker* worker : workers()) worker->SetClock(now);
    // A task of one worker may post work for another: go round until a whole pass is quiet.
    for (bool waited = true; waited;) {
        waited = false;
        for (SdkWorker* worker : workers()) waited = worker->WaitIdle() || waited;
    }
}

} // namespace Platform
