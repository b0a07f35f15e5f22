/*
 * Forwards calls on a handle to the core that TweenManager finds for it. The lookup is repeated on
 * each call and no pointer is kept, so a stale handle turns the call into a no-op. Ease, snapping,
 * id, target and callbacks can change while the tween lives; delay, loops and update mode also
 * need Unlocked.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"

namespace Platform {

TweenCore* Tween::Core() const { return TweenManager::Find(handle); }

// A sequence measures a step's full duration once, when it is placed, so a later timing change
// would leave the sequence with the wrong length.
bool Tween::Unlocked() const {
    TweenCore* core = Core();
    return core && !core->parent && !core->HasStarted();
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* core = Core()) core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Core() cannot be null here, since Unlocked has just found it. A negative delay becomes 0.
    if (Unlocked()) Core()->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetSnapping(bool snap) {
    if (TweenCore* core = Core()) core->snapping = snap;
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    if (TweenCore* core = Core()) core->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenCore* core = Core()) core->SetTarget(target);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (Unlocked()) Core()->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Unlocked()) {
        // Any negative count is stored as -1, so -5 also loops forever.
        Core()->loops = loops < 0 ? -1 : loops;
        Core()->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    TweenCore* core = Core();
    // The parent sequence holds a plain pointer to its step, so the step must not end on its own.
    if (!core || core->parent) return;
    if (complete)
        TweenManager::Complete(*core);
    else
        TweenManager::End(*core, false);
}

void Tween::Complete() {
    if (TweenCore* core = Core()) TweenManager::Complete(*core);
}

bool Tween::IsActive() const { return Core() != nullptr; }

float Tween::Elapsed() const {
    TweenCore* core = Core();
    // A stale handle reads the same as a tween that has just begun; IsActive tells them apart.
    return core ? static_cast<float>(core->Elapsed()) : 0.0f;
}

float Tween::Duration() const {
    TweenCore* core = Core();
    return core ? static_cast<float>(core->Duration()) : 0.0f;
}

} // namespace Platform
