/*
 * Builds a timeline through a handle. Each call looks up the core again and checks that it can
 * still be built; a refused call changes nothing and returns the same sequence, so a chain carries
 * on. Append, Join and Insert differ only in the time they hand to Place, which claims the step
 * and adds it.
 */
#include "platform/tween/Sequence.h"

#include <memory>

#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"

namespace Platform {

Sequence Sequence::Create() { return Sequence(TweenManager::Add(std::make_unique<SequenceCore>())); }

SequenceCore* Sequence::Building() const {
    TweenCore* core = Core();
    if (!core || core->parent || core->HasStarted()) return nullptr;
    return dynamic_cast<SequenceCore*>(core);
}

TweenCore* Sequence::Placeable(const Tween& step) const {
    TweenCore* core = TweenManager::Find(step.Handle());
    if (!core || core->parent || core->HasStarted()) return nullptr;
    // A sequence cannot hold itself, nor a sequence that holds it.
    for (const TweenCore* up = Core(); up; up = up->parent)
        if (up == core) return nullptr;
    return core;
}

Sequence& Sequence::Append(Tween step) {
    SequenceCore* seq = Building();
    if (!seq) return *this;
    return Place(seq->End(), step);
}

// After appending steps of 1 s and 2 s the last start is 1, so a joined step also begins at 1.
Sequence& Sequence::Join(Tween step) {
    SequenceCore* seq = Building();
    if (!seq) return *this;
    return Place(seq->LastStepStart(), step);
}

Sequence& Sequence::Insert(float time, Tween step) { return Place(time > 0 ? time : 0, step); }

Sequence& Sequence::Place(double time, const Tween& step) {
    SequenceCore* seq = Building();
    TweenCore* core = seq ? Placeable(step) : nullptr;
    if (!core) return *this;
    // A step that looped forever would never let the sequence end.
    if (core->loops < 0) core->loops = 1;
    // The parent marks the step as taken: Placeable then refuses it elsewhere, and its own timing
    // settings and Kill are ignored.
    core->parent = seq;
    // Insert reads the step's full duration to stretch the sequence, so the loop count has to be
    // settled before this.
    seq->Insert(time, *core);
    seq->SetLastStepStart(time);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* seq = Building()) {
        // Recorded before Extend moves the end. A 2 s interval after a 1 s step leaves the last
        // start at 1 and the end at 3.
        seq->SetLastStepStart(seq->End());
        seq->Extend(seq->End() + (seconds > 0 ? seconds : 0));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The last step start is left alone, so a Join after a callback still lines up with the step
    // or interval before it.
    if (SequenceCore* seq = Building()) seq->InsertCallback(seq->End(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (SequenceCore* seq = Building()) seq->InsertCallback(time > 0 ? time : 0, std::move(callback));
    return *this;
}

} // namespace Platform
