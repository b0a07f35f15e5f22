/*
 * Copies of a task point at one mutex-guarded state, which goes from pending to completed once.
 * Complete and Fail both end in Finish, which wakes the threads blocked in Wait and then runs the
 * stored continuations on its own thread. A continuation added after completion goes through
 * SMainThreadQueue instead.
 */
#include "sdk/core/STask.h"

#include <stdexcept>
#include <utility>

#include "platform/core/MainThread.h"
#include "sdk/core/SMainThreadQueue.h"

namespace InHouseSDK {

STask::STask() : state(std::make_shared<State>()) {}

bool STask::IsCompleted() const {
    std::lock_guard guard(state->lock);
    return state->completed;
}

bool STask::IsFaulted() const {
    std::lock_guard guard(state->lock);
    return state->completed && state->error;
}

bool STask::Wait() const {
    std::unique_lock guard(state->lock);
    // Tested under the lock and only while pending, so the main thread may still call Wait on a
    // completed task to collect its result or error.
    if (!state->completed && Platform::MainThread::IsCurrent())
        throw std::logic_error(
            "STask::Wait on the main thread would never return: the task completes in the main thread's queue "
            "drain. Continue from it with ContinueWith instead.");
    state->done.wait(guard, [this] { return state->completed; });
    if (state->error) std::rethrow_exception(state->error);
    return true;
}

void STask::ContinueWith(Continuation continuation) const {
    if (!continuation) return;
    {
        std::lock_guard guard(state->lock);
        if (!state->completed) {
            state->continuations.push_back(std::move(continuation));
            return;
        }
    }
    // The copy keeps the shared state alive until the queued call runs.
    STask self = *this;
    SMainThreadQueue::Push([self, continuation = std::move(continuation)] { continuation(self); });
}

void STask::Complete() const { Finish(nullptr); }

void STask::Fail(std::exception_ptr error) const {
    Finish(error ? error : std::make_exception_ptr(std::runtime_error("failed")));
}

void STask::Finish(std::exception_ptr error) const {
    std::vector<Continuation> continuations;
    {
        std::lock_guard guard(state->lock);
        // The first outcome wins; later calls change nothing.
        if (state->completed) return;
        state->completed = true;
        state->error = std::move(error);
        // Taken out under the lock but called after its release, so a continuation can query this
        // task or add another without deadlock.
        continuations.swap(state->continuations);
    }
    state->done.notify_all();
    for (const Continuation& c : continuations) c(*this);
}

} // namespace InHouseSDK
