/*
 * The component's side of the lifecycle: it turns changes of the enabled flag into activation or
 * OnDisable, and hands routines to the Engine, which runs them on the component's behalf.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeName.h"

namespace Platform {

Component::Component() = default;

// The derived part is already gone here, so a virtual call made from Unregister would reach only
// Component's own versions.
Component::~Component() { Engine::Instance().Unregister(*this); }

RectTransform& Component::Rect() const { return owner->Rect(); }

bool Component::IsActiveAndEnabled() const { return enabled && owner && owner->ActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Before Awake, or under an inactive object, only the flag changes and no hook runs.
    if (!awoken || !owner->ActiveInHierarchy()) return;
    if (value) {
        GameObject::ActivateComponent(*this);
    } else if (enableCalled) {
        // OnDisable runs only to match an earlier OnEnable, and clearing the flag first keeps the
        // pair from being closed twice.
        enableCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(RoutineStep step) {
    return Engine::Instance().StartRoutine(this, std::move(step));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Instance().StopRoutine(handle); }

void Component::StopAllRoutines() { Engine::Instance().StopRoutines(*this); }

RoutineHandle Component::Invoke(float seconds, std::function<void()> action) {
    bool waited = false;
    // The step runs twice: the first call returns the wait, the second runs the action and ends.
    // The lambda is mutable because its own copy of waited carries that state between the calls.
    return StartRoutine([seconds, waited, action = std::move(action)]() mutable {
        if (!waited) {
            waited = true;
            return Wait::Seconds(seconds);
        }
        action();
        return Wait::Done();
    });
}

std::string Component::TypeName() const { return QualifiedName(typeid(*this)); }

} // namespace Platform
