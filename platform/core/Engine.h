#pragma once
// The frame loop.
//
// One frame: time advances; pending first-frame hooks run; per-frame hooks of every
// active component run in creation order; routines and delayed tasks resume; the
// "after update" hooks run (tweens); destructions and scene loads queued during the
// frame are applied; the render hooks draw.
//
// Headless runs and tests step the deterministic clock: StepFrame() advances one
// frame of 1 / TargetFrameRate seconds, Advance(s) as many frames as fit in s.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Platform {

enum class FramePhase {
    Input,       // before the per-frame hooks: input dispatch
    AfterUpdate, // after routines: tweens
    Render,      // after destructions: layout and drawing
};

class Engine {
public:
    static Engine& Instance();

    // One frame with the given real elapsed time (game time = real * time scale).
    void Frame(double realDelta);
    // One frame of the deterministic clock.
    void StepFrame();
    // Frames of the deterministic clock until `seconds` of real time have passed; returns frames run.
    int Advance(double seconds);
    bool InFrame() const { return inFrame; }

    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // Destroys every scene object and routine and resets the clock (tests). Frame hooks
    // stay installed: the systems that own them (tweens, input, drawing) live on.
    void Reset();

    // --- used by GameObject / Component ---
    void Register(Component& component);
    void Unregister(Component& component);
    void QueueDestroy(GameObject& object);
    RoutineHandle StartRoutine(Component* owner, RoutineStep step);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& owner);
    // Creation hooks wait while a construction scope is open (template or scene building).
    // Closing the outermost scope with `runHooks` runs them; an exception from a hook
    // leaves at once (the hooks after it do not run). Closing it without runs none: the
    // builder is on its way out with an error and destroys what it made.
    void BeginConstruction();
    void EndConstruction(bool runHooks);
    bool Constructing() const { return constructionDepth > 0; }
    void QueueAwake(Component& component);
    void QueueStart(Component& component);

private:
    Engine() = default;
    struct Routine;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    void RunPendingStarts();
    void RunUpdates();
    void RunRoutines();
    void RunHooks(FramePhase phase);
    void ApplyDestroys();
    bool Resume(Routine& routine);

    std::vector<Component*> components; // creation order; null slots compacted each frame
    std::vector<ObjectRef<Component>> pendingStarts;
    std::vector<ObjectRef<Component>> pendingAwakes;
    std::vector<ObjectRef<GameObject>> pendingDestroys;
    std::vector<std::unique_ptr<Routine>> routines;
    std::vector<Hook> hooks;
    int nextHookId = 1;
    RoutineHandle nextRoutine = 1;
    int constructionDepth = 0;
    bool inFrame = false;
};

// A construction scope, open from construction until Complete() or destruction.
//
//   ConstructionScope scope;
//   ... build objects and components ...
//   scope.Complete();   // the waiting creation hooks run here and may throw
//
// Complete() runs the hooks (outermost scope only), so a hook's exception reaches the
// builder's caller like any other error. A scope destroyed without Complete() (the
// builder threw) runs no hooks: hooks never run from a destructor, where an exception
// would end the process, and never on a half-built tree.
class ConstructionScope {
public:
    ConstructionScope() { Engine::Instance().BeginConstruction(); }
    ~ConstructionScope() {
        if (open) Engine::Instance().EndConstruction(false);
    }
    void Complete() {
        if (!open) return;
        open = false;
        Engine::Instance().EndConstruction(true);
    }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    bool open = true;
};

} // namespace Platform
