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
//
// Pacing: a window's loop asks after each frame how long it may wait before the next
// (SecondsUntilNextFrame). Frames run at the target rate while anything moves: a routine
// or a queued start, destruction or scene load, a tween, a component that asked with
// RequestFrame (it counts time or plays something), or a frame that drew anything new.
// After two frames in a row without any of that, the loop sleeps until input, a Wake()
// from another thread, or the earliest due time: a routine's, a delayed request's
// (RequestFrameIn) or a due source's (AddDueSource). The clock itself is untouched: the
// frame after a sleep is given the real time that passed.
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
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

    // --- pacing (see above); main thread unless said otherwise ---
    static constexpr double kNoFrameDue = std::numeric_limits<double>::infinity();
    // The next frame is wanted at the target rate (something moves or counts this frame).
    void RequestFrame() { frameRequested = true; }
    // The next frame is wanted no later than `seconds` of real time from now.
    void RequestFrameIn(double seconds);
    // `due` gives the real time (Time::UnscaledTimeSinceStart) of the next thing it has
    // due, or kNoFrameDue; asked after each frame. Returns an id for RemoveDueSource.
    int AddDueSource(std::function<double()> due);
    void RemoveDueSource(int id);
    // After a frame: real seconds the loop may wait for the next one; 0 means at the
    // target rate, kNoFrameDue until input or a Wake().
    double SecondsUntilNextFrame() const { return untilNextFrame; }
    // Any thread: a loop waiting for its next frame runs one now (work was handed to the
    // main thread). `waker` is the loop's way to stop waiting, safe from any thread.
    static void Wake();
    static void SetWaker(std::function<void()> waker);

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
    double NextDue() const; // real seconds from now until the earliest due time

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
    struct DueSource {
        int id;
        std::function<double()> due;
    };
    std::vector<DueSource> dueSources;
    int nextDueSourceId = 1;
    bool frameRequested = false;
    double requestedAt = kNoFrameDue; // real time, from RequestFrameIn
    int quietFrames = 0;
    double untilNextFrame = 0;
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
