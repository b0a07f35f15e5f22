#pragma once
// The app's first-in first-out queue of actions for the main thread, drained once per frame
// by SManager.
//
// Contract:
//   - Any thread may Push; actions from one thread run in the order that thread pushed them.
//   - A pusher never waits for queued actions to run: the lock is held only to add or take
//     one action, never while an action runs. (Holding it for the whole drain would deadlock
//     a main-thread action that waits for a worker which is itself pushing.)
//   - Actions pushed during a drain, from the main thread or any other, run in that drain:
//     it runs until the queue is empty. (The platform stand-ins' Platform::MainThreadDispatcher
//     differs here: it runs, at the frame's start, only what was posted before, and leaves
//     what is posted meanwhile for the next frame.)
//   - An action that throws is logged; the others still run.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace InHouseSDK {

class SMainThreadQueue {
public:
    using Action = std::function<void()>;

    static void Push(Action action);
    // Main thread: runs queued actions until the queue is empty; returns how many ran.
    static std::size_t Drain();
    static std::size_t Pending();
    // Forgets every queued action (a fresh app in tests).
    static void Clear();
};

} // namespace InHouseSDK
