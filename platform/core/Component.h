#pragma once
// A behaviour attached to a GameObject.
//
// Lifecycle contract, in order:
//   Awake     - creation; runs at once inside the call that creates the component
//               (or, for objects built from a template or a scene, once the whole
//               tree is built), or on the first activation of an inactive object.
//   OnEnable  - each time the component becomes active and enabled.
//   Start     - once, deferred to just before the component's first Update.
//   Update    - every frame while active and enabled.
//   OnDisable - each time it stops being active and enabled (also before OnDestroy).
//   OnDestroy - when the object is destroyed, only if Awake ran; also after an Awake that
//               threw, so it must not rely on what such an Awake left unset.
// In a freshly loaded scene every Awake/OnEnable runs before any Start, and every
// Start before any Update. Deactivating the object ends its routines.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Platform {

class GameObject;
class RectTransform;
class Engine;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    RectTransform& Rect() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool HasAwoken() const { return awoken; }

    // Runs `step` now, then again whenever the Wait it returned has passed, until it
    // returns Wait::Done(). Ends quietly when this component is destroyed or its
    // object deactivated.
    RoutineHandle StartRoutine(RoutineStep step);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // A delayed task: waits `seconds` of game time, then runs `action` once.
    RoutineHandle Invoke(float seconds, std::function<void()> action);

    // The component's class name for diagnostics and lookup by name.
    virtual std::string TypeName() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false; // OnEnable ran without a matching OnDisable
    bool startQueued = false;
    bool awaitingConstruction = false; // creation hooks wait for the end of a construction scope
    std::size_t updateSlot = static_cast<std::size_t>(-1);
};

} // namespace Platform
