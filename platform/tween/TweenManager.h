#pragma once
// Runs every tween, once per frame, in the engine's "after update" phase.
//
// A tween advances in every tween update that begins after it was created: made
// between frames or during a frame's per-frame hooks, it moves in that frame's
// update; made by a tween callback, in the next one. Game-time tweens advance by
// Time::DeltaTime(), unscaled ones by Time::UnscaledDeltaTime().
//
// Ending a tween, whatever the reason, runs its callbacks once:
//   natural end or Complete()  -> completion, then kill;
//   Kill() without completing  -> kill only;
//   target gone                -> kill only, quietly.
// Callbacks may start, complete and kill tweens: new tweens are only appended to
// the list being walked, and ended ones are swept once no walk is in progress.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenId.h"

namespace Platform {

class TweenManager {
public:
    // Hooks the manager into the frame loop; later calls do nothing. Making a tween installs it too.
    static void Install();
    // One tween update; the frame hook passes the frame's deltas (benchmarks call it directly).
    static void Update(float deltaTime, float unscaledDeltaTime);

    // Stops every tween tagged `id` or animating the object it names (a component's tween
    // counts for its game object); a sequence goes when any of its steps matches. Returns
    // how many were stopped.
    static int Kill(const TweenId& id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const TweenId& id);
    // Running tweens, sequences counted once with their steps inside them.
    static int ActiveCount();
    // Forgets every tween without running any callback (tests start from a clean slate).
    static void Clear();

    // --- used by tween builders and handles ---
    static Tween Add(std::unique_ptr<TweenCore> core);
    // The live tween with this handle, or nullptr.
    static TweenCore* Find(std::uint64_t handle);
    static void Complete(TweenCore& core);
    static void End(TweenCore& core, bool completed);

private:
    static void Advance(TweenCore& core, double delta);
};

} // namespace Platform
