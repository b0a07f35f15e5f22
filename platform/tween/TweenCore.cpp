/*
 * Maps a time since start onto a loop and a position within it, which the subclass then renders.
 * GoTo stores the time, waits out the delay, checks the target, runs Startup once and only then
 * calls Render. Its result tells the caller whether to keep the tween running, complete it or drop
 * it quietly.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Platform {
namespace {

// Frame deltas are floats; a tween that is due within this margin ends now rather
// than one frame late.
constexpr double kTimeEpsilon = 1e-6;

} // namespace

void TweenCore::SetTarget(const Object* object) {
    target = ObjectRef<Object>(const_cast<Object*>(object));
    hasTarget = object != nullptr;
    // Cleared first, so a tween retargeted from a component stops matching the old owner.
    targetOwner = 0;
    if (auto* component = dynamic_cast<const Component*>(object)) targetOwner = component->gameObject().InstanceId();
}

bool TweenCore::Matches(const TweenId& tag) const {
    if (tag.IsEmpty()) return false;
    if (id == tag) return true;
    const auto instance = tag.Instance();
    return instance && hasTarget && (*instance == target.Id() || *instance == targetOwner);
}

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + Duration() * std::max(loops, 1);
}

int TweenCore::CurrentLoop() const {
    const double d = Duration();
    const double t = elapsed - delay;
    if (d <= kTimeEpsilon || t <= 0) return 0;
    return static_cast<int>(std::floor(t / d));
}

TweenProgress TweenCore::GoTo(double time) {
    // Stored even while the delay runs, because the next step adds its delta to it.
    elapsed = time;
    const double t = time - delay;
    if (t < 0) return TweenProgress::Running;
    if (TargetGone()) return TweenProgress::TargetGone;
    if (!startedUp) {
        if (!Startup()) return TweenProgress::TargetGone;
        startedUp = true;
    }
    const double d = Duration();
    const int count = std::max(loops, 1);
    // With no delay, 0.5 s loops and loops = 3, time 1.5 ends in loop 2 at 0.5 s, while time 1.2
    // is loop 2 at 0.2 s.
    const bool ends = d <= kTimeEpsilon || (loops >= 0 && t >= d * count - kTimeEpsilon);
    if (ends) {
        const int last = d <= kTimeEpsilon ? 0 : count - 1;
        return Render(d, last, true) ? TweenProgress::Finished : TweenProgress::TargetGone;
    }
    const double loop = std::floor(t / d);
    const double local = std::clamp(t - loop * d, 0.0, d);
    return Render(local, static_cast<int>(loop), false) ? TweenProgress::Running : TweenProgress::TargetGone;
}

} // namespace Platform
