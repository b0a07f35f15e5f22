#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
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

// The loop's way to stop waiting; set once by the window loop, called from any thread.
std::mutex wakerLock;
std::function<void()>& Waker() {
    static std::function<void()> waker;
    return waker;
}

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
    frameRequested = false;
    Time::BeginFrame(realDelta);
    RunHooks(FramePhase::Input);
    RunPendingStarts();
    RunUpdates();
    RunRoutines();
    RunHooks(FramePhase::AfterUpdate);
    ApplyDestroys();
    SceneManager::ApplyPendingLoads();
    RunPendingStarts(); // objects made by scene loads start before anything is drawn
    if (std::find(components.begin(), components.end(), nullptr) != components.end()) {
        std::erase(components, nullptr);
        for (std::size_t i = 0; i < components.size(); ++i) components[i]->updateSlot = i;
    }
    RunHooks(FramePhase::Render);
    inFrame = false;
    const double due = NextDue();
    quietFrames = due > 0 ? quietFrames + 1 : 0;
    // One quiet frame is not enough: a change made late in a frame (after the per-frame
    // hooks) shows only in the next one.
    untilNextFrame = quietFrames >= 2 ? due : 0;
}

double Engine::NextDue() const {
    if (frameRequested || !pendingStarts.empty() || !pendingDestroys.empty() || SceneManager::HasPendingLoads())
        return 0;
    const double now = Time::UnscaledTimeSinceStart();
    double at = requestedAt;
    for (const auto& r : routines) {
        if (r->stopped) continue;
        if (r->wait.kind == Wait::Kind::NextFrame) return 0;
        if (r->wait.kind == Wait::Kind::RealtimeSeconds) at = std::min(at, r->resumeAt);
        if (r->wait.kind == Wait::Kind::Seconds && Time::TimeScale() > 0)
            at = std::min(at, now + (r->resumeAt - Time::TimeSinceStart()) / Time::TimeScale());
    }
    for (const auto& source : dueSources) at = std::min(at, source.due());
    return at <= now ? 0 : at - now;
}

void Engine::RequestFrameIn(double seconds) {
    if (seconds <= 0) {
        frameRequested = true;
        return;
    }
    const double at = Time::UnscaledTimeSinceStart() + seconds;
    // A request from an earlier frame that is past its time is spent.
    if (requestedAt <= Time::UnscaledTimeSinceStart() || at < requestedAt) requestedAt = at;
}

int Engine::AddDueSource(std::function<double()> due) {
    const int id = nextDueSourceId++;
    dueSources.push_back({id, std::move(due)});
    return id;
}

void Engine::RemoveDueSource(int id) {
    std::erase_if(dueSources, [id](const DueSource& s) { return s.id == id; });
}

void Engine::Wake() {
    // Work handed over inside a frame is seen after it without a wake-up.
    if (MainThread::IsCurrent() && Instance().InFrame()) return;
    std::lock_guard guard(wakerLock);
    if (Waker()) Waker()();
}

void Engine::SetWaker(std::function<void()> waker) {
    std::lock_guard guard(wakerLock);
    Waker() = std::move(waker);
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
    routines.clear();
    frameRequested = false;
    requestedAt = kNoFrameDue;
    quietFrames = 0;
    untilNextFrame = 0;
    Time::Reset();
}

} // namespace Platform
