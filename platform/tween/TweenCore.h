#pragma once
// The state every running tween shares, whether it moves a value (Tweener) or
// plays other tweens on a timeline (SequenceCore).
//
// Owned by the TweenManager from creation until it is swept after its end; the
// Tween handles and parent sequences only observe it. Game code never sees this
// class: it talks to Tween / Sequence handles.
//
// Time model: `GoTo(t)` moves the tween to t seconds after it was started, delay
// included, and only ever forwards. The start value is read on the first GoTo
// that gets past the delay; the last loop ends with the exact end value.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"

namespace Platform {

class SequenceCore;

enum class TweenProgress { Running, Finished, TargetGone };

class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings ---
    std::uint64_t handle = 0;
    TweenId id;
    Ease ease;
    float delay = 0;
    bool snapping = false;
    bool unscaled = false;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // The object whose values the tween changes; the tween ends quietly once it is gone.
    // A component target also counts as a tween of its game object for ids.
    void SetTarget(const Object* object);
    bool TargetGone() const { return hasTarget && !target.Get(); }
    // Tagged with `tag`, or animating the object it names.
    virtual bool Matches(const TweenId& tag) const;

    // --- state ---
    SequenceCore* parent = nullptr; // set while the tween is a step of a sequence
    bool alive = true;              // false from the moment it ends
    bool advancing = false;         // inside GoTo, driven by the manager
    bool completeRequested = false; // Complete() came from one of its own callbacks

    double Elapsed() const { return elapsed; }
    bool HasStarted() const { return startedUp || elapsed > 0; }

    // One loop, in seconds.
    virtual double Duration() const = 0;
    // Delay plus every loop; infinity when looping forever.
    double FullDuration() const;
    // The loop `elapsed` falls in (0 before and during the first).
    int CurrentLoop() const;

    TweenProgress GoTo(double time);
    // Back to time 0 for the next loop of the parent sequence; start values are kept.
    virtual void Rewind() { elapsed = 0; }
    // Every step below this one (sequences), depth first.
    virtual void CollectSteps(std::vector<TweenCore*>&) {}

protected:
    explicit TweenCore(Ease defaultEase) : ease(defaultEase) {}
    // Reads the start values; false when the target is gone.
    virtual bool Startup() = 0;
    // Shows the state `loopTime` seconds into loop `loopIndex`; `final` marks the very end.
    // False when the target is gone.
    virtual bool Render(double loopTime, int loopIndex, bool final) = 0;

private:
    ObjectRef<Object> target;
    std::uint64_t targetOwner = 0;
    bool hasTarget = false;
    double elapsed = 0;
    bool startedUp = false;
};

} // namespace Platform
