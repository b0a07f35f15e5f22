/*
 * Plays a timeline of steps and callbacks. Building appends items and stretches the duration,
 * Startup sorts them, and Render then finishes the loops that were passed before Play shows the
 * current one. shownLoop and shownTime remember how far playback has got, and the done flags keep
 * an item from finishing twice in one loop.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>

#include "platform/tween/TweenCallback.h"

namespace Platform {

bool SequenceCore::Matches(const TweenId& tag) const {
    if (TweenCore::Matches(tag)) return true;
    return std::any_of(items.begin(), items.end(),
                       [&](const Item& item) { return item.step && item.step->Matches(tag); });
}

void SequenceCore::Insert(double time, TweenCore& step) {
    items.push_back({time, &step, {}});
    duration = std::max(duration, time + step.FullDuration());
}

void SequenceCore::InsertCallback(double time, std::function<void()> callback) {
    items.push_back({time, nullptr, std::move(callback)});
    duration = std::max(duration, time);
}

// A nested sequence is listed before its own steps.
void SequenceCore::CollectSteps(std::vector<TweenCore*>& out) {
    for (Item& item : items) {
        if (!item.step) continue;
        out.push_back(item.step);
        item.step->CollectSteps(out);
    }
}

bool SequenceCore::Startup() {
    // Play stops at the first item that starts too late, so it relies on this order. The sort is
    // stable to keep ties in the order they were added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    return true;
}

void SequenceCore::RewindItems() {
    for (Item& item : items) {
        item.done = false;
        if (item.step) item.step->Rewind();
    }
    // Lies before time 0, so items that start at 0 count as crossed again.
    shownTime = -1;
}

void SequenceCore::Rewind() {
    TweenCore::Rewind();
    RewindItems();
    shownLoop = 0;
}

bool SequenceCore::Render(double loopTime, int loopIndex, bool final) {
    if (final) loopTime = duration;
    // Going from loop 0 to loop 2 in one frame plays the rest of loop 0 and all of loop 1,
    // rewinding after each, before the current loop is shown.
    while (shownLoop < loopIndex) {
        Play(duration);
        if (!alive) return true;
        RewindItems();
        ++shownLoop;
    }
    Play(loopTime);
    return true;
}

void SequenceCore::Play(double to) {
    // The moments this frame crosses, in order; each is shown in turn.
    std::vector<double> moments{to};
    for (const Item& item : items) {
        if (item.done || item.start > to) continue;
        if (item.start > shownTime) moments.push_back(item.start);
        if (item.step) {
            const double end = item.start + item.step->FullDuration();
            // With steps at 0..1 and 1..2, a frame from 0.9 to 1.2 visits 1 and then 1.2, so the
            // first step settles before the second moves on.
            if (end > shownTime && end < to) moments.push_back(end);
        }
    }
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());

    for (double moment : moments) {
        for (Item& item : items) {
            if (item.start > moment) break; // sorted by start
            if (item.done) continue;
            if (!item.step) {
                // Set before the call, so a callback that leads back into Play does not fire
                // again.
                item.done = true;
                RunTweenCallback(item.callback);
            } else {
                const TweenProgress progress = item.step->GoTo(moment - item.start);
                if (progress != TweenProgress::Running) {
                    item.done = true;
                    if (progress == TweenProgress::Finished) RunTweenCallback(item.step->onComplete);
                }
            }
            // The callback or step may have ended this sequence, and the items must not be used
            // after that.
            if (!alive) return;
        }
    }
    shownTime = to;
}

} // namespace Platform
