#pragma once
// The task of SManager::EnqueueAsync: completes with true once its callable has run on the
// main thread, or with the error the callable threw.
//
// Other threads may Wait() for it. The main thread must not: the callable runs in the main
// thread's queue drain, so a main-thread wait would never end. Wait() on the main thread
// before completion therefore throws std::logic_error at once; the main thread continues
// from a task with ContinueWith instead. Copies share one state. Thread-safe.
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace InHouseSDK {

class STask {
public:
    using Continuation = std::function<void(const STask&)>;

    STask();

    bool IsCompleted() const;
    // Completed with an error.
    bool IsFaulted() const;

    // Blocks until completed; true, or the callable's error rethrown. See above for the
    // main thread.
    bool Wait() const;

    // Runs `continuation` on the main thread after completion: in the drain that completes
    // the task, or, when it has already completed, in the next drain of the main-thread queue.
    void ContinueWith(Continuation continuation) const;

    // --- the completing side (SManager) ---
    void Complete() const;
    void Fail(std::exception_ptr error) const;

private:
    struct State {
        mutable std::mutex lock;
        std::condition_variable done;
        bool completed = false;
        std::exception_ptr error;
        std::vector<Continuation> continuations;
    };
    void Finish(std::exception_ptr error) const;

    std::shared_ptr<State> state;
};

} // namespace InHouseSDK
