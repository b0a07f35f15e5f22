#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenCallback.h"

namespace Platform {
namespace {

struct State {
    std::vector<std::unique_ptr<TweenCore>> cores; // creation order; roots and steps
    // Points into `cores`; an entry is removed when its tween ends, before the memory is freed, so
    // a handle to an ended tween finds nothing.
    std::unordered_map<std::uint64_t, TweenCore*> live;
    std::uint64_t nextHandle = 1;
    int hookId = 0;
    int depth = 0; // open walks and callback chains; sweeping waits for 0
    bool dirty = false;
};

State& S() {
    static State state;
    return state;
}

// Keeps ended tweens in memory while anything up the stack may still look at them.
class Busy {
public:
    Busy() { ++S().depth; }
    ~Busy() {
        // Erasing earlier would shift the indices of a walk in progress and free tweens it still
        // refers to.
        if (--S().depth == 0 && S().dirty) {
            S().dirty = false;
            std::erase_if(S().cores, [](const std::unique_ptr<TweenCore>& c) { return !c->alive; });
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

} // namespace

void TweenManager::Install() {
    if (S().hookId != 0) return;
    S().hookId = Engine::Instance().AddHook(FramePhase::AfterUpdate,
                                            [] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

Tween TweenManager::Add(std::unique_ptr<TweenCore> core) {
    Install();
    State& s = S();
    // Numbering starts at 1 and leaves 0 to mean no tween, as Find expects.
    core->handle = s.nextHandle++;
    s.live.emplace(core->handle, core.get());
    const Tween handle(core->handle);
    s.cores.push_back(std::move(core));
    return handle;
}

TweenCore* TweenManager::Find(std::uint64_t handle) {
    if (handle == 0) return nullptr;
    auto& live = S().live;
    auto it = live.find(handle);
    return it == live.end() ? nullptr : it->second;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Busy busy;
    auto& cores = S().cores;
    // Tweens made by callbacks during this walk land past `count` and wait for the next update.
    const std::size_t count = cores.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& core = *cores[i];
        if (!core.alive || core.parent) continue;
        Advance(core, core.unscaled ? unscaledDeltaTime : deltaTime);
    }
    // Anything still running (or waiting out its delay) wants the next frame.
    for (const auto& core : cores)
        if (core->alive && !core->parent) {
            Engine::Instance().RequestFrame();
            break;
        }
}

void TweenManager::Advance(TweenCore& core, double delta) {
    // While this is set, Complete only records a request, so a setter or callback that completes
    // its own tween does not re-enter GoTo.
    core.advancing = true;
    const TweenProgress progress = core.GoTo(core.Elapsed() + std::max(0.0, delta));
    core.advancing = false;
    // A callback inside GoTo may already have ended this tween; the Busy in Update keeps it
    // readable here.
    if (!core.alive) return;
    if (core.completeRequested) {
        core.completeRequested = false;
        Complete(core);
        return;
    }
    if (progress != TweenProgress::Running) End(core, progress == TweenProgress::Finished);
}

void TweenManager::Complete(TweenCore& core) {
    if (!core.alive || core.parent) return;
    if (core.advancing) {
        core.completeRequested = true;
        return;
    }
    Busy busy;
    // A tween that loops forever finishes the loop it is in.
    if (core.loops < 0) core.loops = core.CurrentLoop() + 1;
    core.advancing = true;
    // An endless tween with no delay and 1 s loops, completed at 2.5 s, now has loops = 3 and goes
    // to 3 s. The max keeps time from running backwards when the tween is already past its end.
    const TweenProgress progress = core.GoTo(std::max(core.Elapsed(), core.FullDuration()));
    core.advancing = false;
    if (!core.alive) return;
    // Drops a request made during the GoTo above, since the tween is ending anyway.
    core.completeRequested = false;
    End(core, progress != TweenProgress::TargetGone);
}

// Unless the caller holds a Busy of its own, `core` may be freed by the time this returns.
void TweenManager::End(TweenCore& core, bool completed) {
    if (!core.alive) return;
    Busy busy;
    State& s = S();
    std::vector<TweenCore*> steps;
    core.CollectSteps(steps);
    // Set before any callback runs, so a callback that kills or completes this tween again returns
    // at once and nothing fires twice.
    core.alive = false;
    s.live.erase(core.handle);
    for (TweenCore* step : steps) {
        step->alive = false;
        s.live.erase(step->handle);
    }
    s.dirty = true;
    // Taken out first so that captured state is released with the tween, even if a callback throws.
    auto onComplete = std::move(core.onComplete);
    auto onKill = std::move(core.onKill);
    core.onComplete = nullptr;
    core.onKill = nullptr;
    if (completed) RunTweenCallback(onComplete);
    for (TweenCore* step : steps) {
        auto stepKill = std::move(step->onKill);
        step->onKill = nullptr;
        // A step's completion callback is discarded here, even when the sequence completes; only
        // its kill callback runs.
        step->onComplete = nullptr;
        RunTweenCallback(stepKill);
    }
    RunTweenCallback(onKill);
}

namespace {

// Stops every running top-level tween that `matches` accepts, completing it first when asked;
// returns how many were stopped. Tweens started by callbacks meanwhile are left alone.
template <class Matches>
int StopWhere(const Matches& matches, bool complete) {
    Busy busy;
    auto& cores = S().cores;
    int stopped = 0;
    const std::size_t count = cores.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& core = *cores[i];
        // Tested afresh for each tween, because an earlier callback may have ended a later one;
        // that one is then not counted.
        if (!core.alive || core.parent || !matches(core)) continue;
        ++stopped;
        if (complete)
            TweenManager::Complete(core);
        else
            TweenManager::End(core, false);
    }
    return stopped;
}

} // namespace

int TweenManager::Kill(const TweenId& id, bool complete) {
    if (id.IsEmpty()) return 0;
    return StopWhere([&id](const TweenCore& core) { return core.Matches(id); }, complete);
}

int TweenManager::KillAll(bool complete) {
    return StopWhere([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const TweenId& id) {
    if (id.IsEmpty()) return false;
    return std::any_of(S().cores.begin(), S().cores.end(),
                       [&](const std::unique_ptr<TweenCore>& c) { return c->alive && !c->parent && c->Matches(id); });
}

// Ended tweens can still be in the list before a sweep, hence the test of `alive`.
int TweenManager::ActiveCount() {
    return static_cast<int>(std::count_if(S().cores.begin(), S().cores.end(),
                                          [](const std::unique_ptr<TweenCore>& c) { return c->alive && !c->parent; }));
}

void TweenManager::Clear() {
    // The sweep happens when this scope closes, or later if Clear was called from inside a walk or
    // a callback.
    Busy busy;
    State& s = S();
    for (auto& core : s.cores) core->alive = false;
    s.live.clear();
    s.dirty = true;
}

} // namespace Platform
