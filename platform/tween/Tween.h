#pragma once
// A checked handle to a running tween, with chained settings:
//
//   DOMoveY(disc, y, 0.5f).SetSnapping(true).OnComplete([this] { Land(); });
//
// Tweens start by themselves; settings made in the same frame as the tween take
// effect before it first moves. Once the tween has ended the handle is stale and
// every call on it does nothing (IsActive() says false), so handles can be kept
// and used freely. Timing settings (delay, loops, update mode) are fixed once the
// tween has started or joined a sequence; a step of a sequence is driven by its
// sequence and cannot be completed or killed on its own.
#include <cstdint>
#include <functional>

#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"

namespace Platform {

class Object;
class TweenCore;

class Tween {
public:
    Tween() = default; // refers to nothing
    explicit Tween(std::uint64_t handle) : handle(handle) {}

    // Ignored by sequences, which run linear.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Rounds every value shown to whole units, half to even.
    Tween& SetSnapping(bool snap = true);
    Tween& SetId(TweenId id);
    // Ties a tween made with To() to the object its getter and setter touch.
    Tween& SetTarget(const Object* target);
    // True: advances by real time, ignoring the time scale.
    Tween& SetUpdate(bool unscaled);
    // -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops the tween where it is (kill callback only), or with `complete` jumps to the end first.
    void Kill(bool complete = false);
    // Jumps to the end: completion, then kill callback. A tween that loops forever ends its current loop.
    void Complete();

    bool IsActive() const;
    // Seconds since the tween started, delay included; 0 for a stale handle.
    float Elapsed() const;
    // One loop, in seconds, without the delay.
    float Duration() const;

    std::uint64_t Handle() const { return handle; }
    bool operator==(const Tween&) const = default;

protected:
    TweenCore* Core() const;
    // The tween's own timeline may still change: it is neither started nor a step.
    bool Unlocked() const;

    std::uint64_t handle = 0;
};

} // namespace Platform
