#pragma once
// A background thread of a stand-in platform SDK: it runs the SDK's asynchronous work
// (starts, loads, callbacks) the way a real SDK's own threads do, on a timetable in
// the engine's real (unscaled) time.
//
// The main thread tells every worker the time once per frame (the SDK pump, an Input
// phase hook that the first worker installs; so the first worker is made on the main
// thread) and waits there until each worker has run the tasks due by then, including
// what those tasks post for the same moment. The pump then runs what was handed to the
// main thread (Platform::MainThreadDispatcher), so an answer handed over reaches the
// main thread in the same frame.
// So an answer arrives on the worker's thread, yet a headless run that steps its clock
// frame by frame sees it at the same frame on every run. A task must never wait for
// the main thread: the main thread is waiting for it.
//
// Post() may be called from any thread. Destruction stops the thread and drops the
// tasks still queued.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

class SdkWorker {
public:
    explicit SdkWorker(std::string name);
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Runs `task` on this worker's thread once `delaySeconds` of real time have passed.
    void Post(double delaySeconds, std::function<void()> task);
    bool IsCurrentThread() const { return std::this_thread::get_id() == thread.get_id(); }
    std::thread::id ThreadId() const { return thread.get_id(); }
    const std::string& Name() const { return name; }
    // Tasks waiting, due or not.
    std::size_t Pending() const;

    // Main thread: moves every worker's clock to `now` and waits until none has a task
    // due. A clock that went back (the engine was reset) moves the queued tasks with it.
    static void AdvanceAll(double now);
    // The earliest due time of any worker's task (real time), or infinity when none waits.
    static double NextDueAll();
    // Waits until nothing is due and no task runs; true when it had to wait. Never from a task.
    bool WaitIdle();

private:
    struct Task {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };
    void Loop();
    void SetClock(double now);
    bool HasDueTask() const;
    double NextDue() const;

    std::string name;
    mutable std::mutex mutex;
    std::condition_variable wake; // tasks or the clock changed, or stopping
    std::condition_variable idle; // a task finished
    std::vector<Task> tasks;
    double clock = 0;
    std::uint64_t nextOrder = 0;
    bool running = false;
    bool stopping = false;
    std::thread thread;
};

} // namespace Platform
