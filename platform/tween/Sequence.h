#pragma once
// A handle to a timeline of tweens and callbacks that plays as one tween.
//
//   auto seq = Sequence::Create();
//   seq.Append(DOScale(copy, 1.5f, 1)).Append(DOLocalMove(copy, {0, 0, 0}, 1));
//   seq.OnComplete(landed);
//
// Append places a step at the current end; Join at the start time of the step
// added last (a step, an interval or an Insert); Insert at a given time. Steps must
// be fresh tweens (not started, not in another sequence); the sequence is built
// before it starts, so additions made after its first update, or to a sequence
// that is itself a step, are ignored. The sequence runs linear and each step keeps
// its own easing; stopping the sequence stops its steps (their kill callbacks run
// before the sequence's own), completing it plays every remaining step and
// callback to the end in order.
#include <functional>

#include "platform/tween/Tween.h"

namespace Platform {

class SequenceCore;

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(Tween step);
    Sequence& Join(Tween step);
    Sequence& Insert(float time, Tween step);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    explicit Sequence(Tween handle) : Tween(handle) {}
    // The sequence when it can still be built.
    SequenceCore* Building() const;
    // `step` when it may be placed in this sequence.
    TweenCore* Placeable(const Tween& step) const;
    Sequence& Place(double time, const Tween& step);
};

} // namespace Platform
