#pragma once
// The stand-in SDKs' main-thread executor: actions handed over from any thread run on
// the main thread at the next frame.
//
// The SDK pump, one engine hook in the Input phase installed by the first SdkWorker,
// first brings every SdkWorker up to the frame's time (see SdkWorker), then runs the
// actions queued before it started; actions queued while it runs wait for the next
// frame. The thread that runs the pump is the main thread.
#include <functional>
#include <thread>

namespace Platform {

class MainThreadExecutor {
public:
    // Any thread.
    static void ExecuteInUpdate(std::function<void()> action);
    // True on the thread that runs the pump (before its first run: the thread that installed it).
    static bool IsMainThread();
    static std::thread::id MainThreadId();

    // Installs the pump once; later calls do nothing. Main thread.
    static void InstallPump();
    // What the pump does each frame; tests may call it between frames.
    static void Pump();
    // Drops the queued actions (tests).
    static void Clear();
};

} // namespace Platform
