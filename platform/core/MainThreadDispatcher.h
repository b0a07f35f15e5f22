#pragma once
// The platform stand-ins' own main-thread executor: their background threads Post work here,
// and the frame loop runs it at the start of the next frame, before the per-frame hooks.
// (The SDK has its own queue, SManager's; this one serves the platform layer below it.)
//
// Its drain rule differs from that queue's: each frame runs a batch, what was posted before
// the frame began; an action posted while the batch runs (by an action or another thread)
// waits for the next frame. InHouseSDK::SMainThreadQueue instead drains until it is empty, in
// SManager's update, so what is pushed during its drain runs in the same frame.
//
// Post is safe from any thread; actions run in posting order; an action that throws is logged
// and the others still run. Install (main thread, idempotent) adds the frame hook; the stand-ins
// call it before they start background work.
#include <cstddef>
#include <functional>

namespace Platform {

class MainThreadDispatcher {
public:
    static void Install();
    static void Post(std::function<void()> action);
    // Runs what has been posted so far (the frame hook calls it); returns how many ran.
    static std::size_t RunPending();
    static void Clear();
};

} // namespace Platform
