#pragma once
// A timeline of steps (tweens placed at a time) and callbacks.
//
// The sequence runs linear; each step keeps its own easing. Steps are played in
// time order: when one frame crosses several moments (a step's start or end, a
// callback), they are visited one after the other, so a step that follows another
// reads its start value only after the earlier one has settled. Ties go by start
// time, then by the order the steps were added. A step whose target is gone is
// skipped quietly; the rest of the timeline plays on. Loops restart from the
// beginning (a yoyo loop also restarts).
#include <functional>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace Platform {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(Ease::Linear) {}

    double Duration() const override { return duration; }
    bool Matches(const TweenId& tag) const override;
    void Rewind() override;
    void CollectSteps(std::vector<TweenCore*>& out) override;

    // --- building, before the sequence starts ---
    void Insert(double time, TweenCore& step);
    void InsertCallback(double time, std::function<void()> callback);
    void Extend(double until) { duration = std::max(duration, until); }
    double End() const { return duration; }
    double LastStepStart() const { return lastStepStart; }
    void SetLastStepStart(double time) { lastStepStart = time; }

protected:
    bool Startup() override;
    bool Render(double loopTime, int loopIndex, bool final) override;

private:
    struct Item {
        double start;
        TweenCore* step; // observer; the manager owns it until this sequence ends
        std::function<void()> callback;
        bool done = false; // finished (or fired) in the current loop
    };
    // Plays the current loop from the last time shown up to `to`.
    void Play(double to);
    void RewindItems();

    std::vector<Item> items;
    double duration = 0;
    double lastStepStart = 0;
    int shownLoop = 0;
    double shownTime = -1;
};

} // namespace Platform
