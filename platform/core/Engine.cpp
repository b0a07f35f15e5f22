/*
 * Runs the frame loop over lists of components, routines, hooks and pending work, with Frame
 * fixing the order in which they are served. Code called during a frame may create, stop or
 * destroy the very things being walked, so a component's slot is nulled or a routine marked
 * stopped first, and the list is compacted later. Pending awakes, starts and destroys are held as
 * ObjectRefs and taken in batches, so an object that died while waiting is passed over. GameObject
 * fills these queues and is called back to activate or destroy.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace Platform {
namespace {

// A hook that throws is reported and the frame goes on, as the platform does.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Exception: unknown error");
    }
}

// Slack for rounding in summed frame times: a wait due at 1.5 resumes when the clock reads
// 1.4999999999 instead of slipping a whole frame.
constexpr double kTimeEpsilon = 1e-9;

} // namespace

struct Engine::Routine {
    RoutineHandle id;
    ObjectRef<Component> owner;
    // Tells a routine begun without an owner from one whose owner has died, since the reference
    // gives null in both cases.
    bool owned;
    RoutineStep step;
    Wait wait;
    long long startFrame; // a routine never resumes in the frame it last ran in
    double resumeAt;
    bool stopped = false;
    // Set while the step is on the call stack; RunRoutines neither resumes nor erases such a
    // routine.
    bool running = false;
};

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

void Engine::Frame(double realDelta) {
    inFrame = true;
    Time::BeginFrame(realDelta);
    RunHooks(FramePhase::Input);
    RunPendingStarts();
    RunUpdates();
    RunRoutines();
    RunHooks(FramePhase::AfterUpdate);
    ApplyDestroys();
    SceneManager::ApplyPendingLoads();
    RunPendingStarts(); // objects made by scene loads start before anything is drawn
    // Unregister leaves null slots so that the indexes RunUpdates walks by stay put. Once they are
    // squeezed out here, each survivor needs its new slot number, or a later Unregister would miss
    // it.
    if (std::find(components.begin(), components.end(), nullptr) != components.end()) {
        std::erase(components, nullptr);
        for (std::size_t i = 0; i < components.size(); ++i) components[i]->updateSlot = i;
    }
    RunHooks(FramePhase::Render);
    inFrame = false;
}

void Engine::StepFrame() { Frame(1.0 / Time::TargetFrameRate()); }

int Engine::Advance(double seconds) {
    const double step = 1.0 / Time::TargetFrameRate();
    // The small addition keeps a quotient such as 5.9999999 from truncating to 5 when six frames
    // fit. A remainder shorter than a frame is dropped.
    int frames = static_cast<int>(seconds / step + 1e-6);
    for (int i = 0; i < frames; ++i) StepFrame();
    return frames;
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    int id = nextHookId++;
    hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    // Works on copies, so a hook may add or remove hooks while the phase runs: one removed midway
    // still runs this time, one added waits for the next run of the phase.
    std::vector<std::function<void()>> due;
    for (auto& hook : hooks)
        if (hook.phase == phase) due.push_back(hook.fn);
    for (auto& fn : due) Guarded(fn);
}

void Engine::Register(Component& component) {
    component.updateSlot = components.size();
    components.push_back(&component);
}

void Engine::Unregister(Component& component) {
    if (component.updateSlot < components.size() && components[component.updateSlot] == &component)
        components[component.updateSlot] = nullptr;
    StopRoutines(component);
}

void Engine::QueueStart(Component& component) {
    component.startQueued = true;
    pendingStarts.emplace_back(&component);
}

void Engine::QueueAwake(Component& component) {
    component.awaitingConstruction = true;
    pendingAwakes.emplace_back(&component);
}

void Engine::BeginConstruction() { ++constructionDepth; }

void Engine::EndConstruction(bool runHooks) {
    if (constructionDepth == 0 || --constructionDepth > 0) return;
    // Nested scopes opened by the hooks below handle their own components.
    std::vector<ObjectRef<Component>> batch = std::move(pendingAwakes);
    pendingAwakes.clear();
    // Cleared for the whole batch before any hook runs, because ActivateComponent ignores a
    // waiting component and a hook may activate a later one of the batch.
    for (auto& ref : batch)
        if (Component* c = ref.Get()) c->awaitingConstruction = false;
    if (!runHooks) return;
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (c && c->owner->ActiveInHierarchy() && !c->owner->IsDestroying()) GameObject::ActivateComponent(*c);
    }
}

void Engine::RunPendingStarts() {
    while (!pendingStarts.empty()) {
        std::vector<ObjectRef<Component>> batch = std::move(pendingStarts);
        pendingStarts.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the test below, so a component found inactive leaves the queue and
            // ActivateComponent can queue it again later.
            c->startQueued = false;
            if (c->started || !c->IsActiveAndEnabled()) continue;
            c->started = true;
            Guarded([c] { c->Start(); });
        }
    }
}

void Engine::RunUpdates() {
    // Taken once: components registered by an Update lie past the count and are left for a later
    // frame.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (!c || !c->started || !c->IsActiveAndEnabled() || c->owner->IsDestroying()) continue;
        Guarded([c] { c->Update(); });
    }
}

RoutineHandle Engine::StartRoutine(Component* owner, RoutineStep step) {
    if (owner && !owner->gameObject().ActiveInHierarchy()) {
        Debug::LogWarning("Routine couldn't be started because the object '" + owner->gameObject().Name() +
                          "' is inactive.");
        return 0;
    }
    auto routine = std::make_unique<Routine>(Routine{nextRoutine++, ObjectRef<Component>(owner), owner != nullptr,
                                                     std::move(step), Wait::NextFrame(), Time::FrameCount(), 0});
    Routine& r = *routine;
    const RoutineHandle id = r.id;
    routines.push_back(std::move(routine));
    // The first step runs at once, inside this call.
    if (!Resume(r)) StopRoutine(id);
    return id;
}

bool Engine::Resume(Routine& routine) {
    routine.running = true;
    Wait wait = Wait::Done();
    bool failed = false;
    try {
        wait = routine.step();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception: ") + e.what());
        failed = true;
    }
    routine.running = false;
    if (failed || routine.stopped || wait.kind == Wait::Kind::Done) return false;
    routine.wait = wait;
    // Even a wait of zero seconds resumes no sooner than the next frame, as RunRoutines requires a
    // higher frame count than this one.
    routine.startFrame = Time::FrameCount();
    routine.resumeAt = wait.kind == Wait::Kind::RealtimeSeconds ? Time::UnscaledTimeSinceStart() + wait.seconds
                                                                : Time::TimeSinceStart() + wait.seconds;
    return true;
}

// Only marks the routine; erasing is left to RunRoutines, since the caller may be a step that is
// being resumed from that very list.
void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines)
        if (r->id == handle) r->stopped = true;
}

void Engine::StopRoutines(const Component& owner) {
    const std::uint64_t id = owner.InstanceId();
    for (auto& r : routines)
        if (r->owned && r->owner.Id() == id) r->stopped = true;
}

void Engine::RunRoutines() {
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& r = *routines[i];
        if (r.stopped || r.running) continue;
        if (r.owned) {
            Component* owner = r.owner.Get();
            if (!owner || !owner->gameObject().ActiveInHierarchy()) {
                r.stopped = true;
                continue;
            }
        }
        if (Time::FrameCount() <= r.startFrame) continue;
        const bool due =
            r.wait.kind == Wait::Kind::NextFrame ||
            (r.wait.kind == Wait::Kind::Seconds && Time::TimeSinceStart() + kTimeEpsilon >= r.resumeAt) ||
            (r.wait.kind == Wait::Kind::RealtimeSeconds && Time::UnscaledTimeSinceStart() + kTimeEpsilon >= r.resumeAt);
        if (!due) continue;
        if (!Resume(*routines[i])) routines[i]->stopped = true;
    }
    std::erase_if(routines, [](const std::unique_ptr<Routine>& r) { return r->stopped && !r->running; });
}

void Engine::QueueDestroy(GameObject& object) { pendingDestroys.emplace_back(&object); }

void Engine::ApplyDestroys() {
    // Loops because a destroy hook may queue further objects. A child queued along with its parent
    // is gone by its turn, and DestroyImmediate ignores the null its reference then gives.
    while (!pendingDestroys.empty()) {
        std::vector<ObjectRef<GameObject>> batch = std::move(pendingDestroys);
        pendingDestroys.clear();
        for (auto& ref : batch) GameObject::DestroyImmediate(ref.Get());
    }
}

void Engine::Reset() {
    pendingStarts.clear();
    pendingAwakes.clear();
    pendingDestroys.clear();
    constructionDepth = 0;
    SceneManager::Reset();
    // Cleared after the scenes, so a routine begun during their teardown goes too. The handle
    // counter is kept, so an old handle never matches a later routine.
    routines.clear();
    Time::Reset();
}

} // namespace Platform
