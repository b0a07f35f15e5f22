/*
 * Runs delayed jobs one at a time on a single background thread. Post files each job under its due
 * time and wakes Run, which sleeps until the earliest is due and executes it with the mutex
 * released. That mutex guards the job map, the flags and the thread handle; one condition wakes
 * the worker, the other those waiting for idleness. Once stopped, the worker accepts no more jobs.
 */
#include "platform/services/ServiceWorker.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/services/StandInSettings.h"

namespace Platform {
namespace {

using Clock = std::chrono::steady_clock;

class Worker {
public:
    ~Worker() { Stop(); }

    void Stop() {
        std::thread running;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            jobs.clear();
            // Taking the handle under the lock lets one caller join, while a later Stop finds
            // nothing to join. The join itself must come after the unlock, because Run needs the
            // mutex to leave its loop.
            running = std::move(thread);
        }
        wake.notify_all();
        idle.notify_all();
        if (running.joinable()) running.join();
    }

    void Post(int delayMs, std::function<void()> job) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            const auto due = Clock::now() + std::chrono::milliseconds(delayMs < 0 ? 0 : delayMs);
            // The serial breaks ties: two jobs due at the same instant get keys such as (t, 4) and
            // (t, 5) and run in that order.
            jobs.emplace(std::make_pair(due, nextSerial++), std::move(job));
            if (!thread.joinable()) thread = std::thread([this] { Run(); });
        }
        wake.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex);
        // An empty map is not enough, since a job leaves it before it runs. Stopping also ends the
        // wait.
        idle.wait(lock, [this] { return (jobs.empty() && !running) || stopping; });
    }

    std::thread::id Id() {
        std::lock_guard lock(mutex);
        return thread.get_id();
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (jobs.empty()) {
                idle.notify_all();
                wake.wait(lock);
                continue;
            }
            auto first = jobs.begin();
            // A copy: the job may be dropped (Stop) while this thread waits without the lock.
            const Clock::time_point due = first->first.first;
            if (due > Clock::now()) {
                // Waking early is harmless: the loop looks at the map again, so a newly posted job
                // with an earlier due time goes first.
                wake.wait_until(lock, due);
                continue;
            }
            std::function<void()> job = std::move(first->second);
            jobs.erase(first);
            running = true;
            // Unlocked so that the job can post further jobs without deadlock.
            lock.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                Debug::LogError(std::string("A stand-in service's answer failed: ") + e.what());
            } catch (...) {
                Debug::LogError("A stand-in service's answer failed.");
            }
            lock.lock();
            running = false;
            if (jobs.empty()) idle.notify_all();
        }
        idle.notify_all();
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::map<std::pair<Clock::time_point, unsigned long long>, std::function<void()>> jobs;
    unsigned long long nextSerial = 0;
    bool running = false;
    bool stopping = false;
    std::thread thread;
};

Worker& TheWorker() {
    // The debug log must outlive the worker, whose jobs may log while it stops.
    (void)Debug::IsEnabled();
    // Statics are destroyed in reverse order of construction, which is why the log is touched
    // first.
    static Worker worker;
    return worker;
}

} // namespace

void ServiceWorker::Post(std::function<void()> job) {
    PostAfter(StandInSettings::GetInt("delay.ms", 80), std::move(job));
}

void ServiceWorker::PostAfter(int delayMs, std::function<void()> job) { TheWorker().Post(delayMs, std::move(job)); }

void ServiceWorker::WaitIdle() { TheWorker().WaitIdle(); }

void ServiceWorker::Shutdown() { TheWorker().Stop(); }

// Before the first job the handle is empty, and its default id equals no running thread's.
bool ServiceWorker::IsWorkerThread() { return std::this_thread::get_id() == TheWorker().Id(); }

} // namespace Platform
