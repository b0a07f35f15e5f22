#include "platform/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Platform {
namespace {

struct PendingLoad {
    std::string name;
    bool additive;
};

struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;
    // Kept out of `scenes`, so the unload loop in Load can't reach it.
    std::unique_ptr<Scene> survivors = std::make_unique<Scene>("DontDestroyOnLoad");
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<PendingLoad> pending;
    std::vector<std::pair<int, SceneManager::Listener>> loaded, unloaded;
    // One counter serves both listener lists, so an id names a single listener across the two.
    int nextListener = 1;
};

SceneState& State() {
    static SceneState state;
    return state;
}

void Notify(const std::vector<std::pair<int, SceneManager::Listener>>& listeners, Scene& scene) {
    // Iterating a copy lets a listener add or remove listeners; one removed during the round is
    // still called in it.
    auto copy = listeners;
    for (auto& [id, listener] : copy) listener(scene);
}

void DestroyRoots(Scene& scene) {
    // Handles are gathered before anything is destroyed, because destruction may change the root
    // list. A root that an earlier teardown already took away gives null here, not a dangling
    // pointer.
    std::vector<ObjectRef<GameObject>> roots;
    for (auto& root : scene.Roots()) roots.emplace_back(root.get());
    for (auto& ref : roots) GameObject::DestroyImmediate(ref.Get());
}

// The survivors' roots as they stand, to tell afterwards which ones a build added.
std::vector<const GameObject*> SurvivorRoots() {
    std::vector<const GameObject*> roots;
    for (auto& root : State().survivors->Roots()) roots.push_back(root.get());
    return roots;
}

// Destroys what a failed build made, the objects its hooks moved to the survivors' scene
// included (those not in `survivorsBefore`), and forgets the scene.
void DropScene(Scene& scene, const std::vector<const GameObject*>& survivorsBefore) {
    DestroyRoots(scene);
    std::vector<ObjectRef<GameObject>> added;
    for (auto& root : State().survivors->Roots())
        if (std::find(survivorsBefore.begin(), survivorsBefore.end(), root.get()) == survivorsBefore.end())
            added.emplace_back(root.get());
    for (auto& ref : added) GameObject::DestroyImmediate(ref.Get());
    // Frees the scene itself, so `scene` must not be used after this line.
    std::erase_if(State().scenes, [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

} // namespace

void SceneManager::Load(const std::string& name, bool additive) {
    SceneState& state = State();
    auto builder = state.builders.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the current scenes in place.
    if (builder == state.builders.end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered.");
        return;
    }
    if (!additive) {
        // Tested again after each unload, so a scene added during teardown, such as ActiveScene's
        // "Untitled", is unloaded as well.
        while (!state.scenes.empty()) {
            // Taken off the list first, so code run by the teardown doesn't find this scene
            // through LoadedScenes; `old` keeps it alive until the listeners have seen it.
            std::unique_ptr<Scene> old = std::move(state.scenes.front());
            state.scenes.erase(state.scenes.begin());
            DestroyRoots(*old);
            old->loaded = false;
            Notify(state.unloaded, *old);
        }
    }
    // Added before the builder runs, because ActiveScene returns the last entry and new root
    // objects must land in this scene.
    state.scenes.push_back(std::make_unique<Scene>(name));
    Scene& scene = *state.scenes.back();
    const std::vector<const GameObject*> survivorsBefore = SurvivorRoots();
    try {
        ConstructionScope scope;
        builder->second(scene);
        scope.Complete();
    } catch (const std::exception& e) {
        // A builder or creation hook that throws leaves no half-built scene behind; the
        // error is reported like a throwing hook inside a frame, and the app goes on.
        Debug::LogError("Scene '" + name + "' couldn't be loaded: " + e.what());
        DropScene(scene, survivorsBefore);
        return;
    }
    // Reached only after a successful build; a failed one tells no listener.
    Notify(state.loaded, scene);
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    State().builders[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name) {
    // Loading at once would destroy objects while the frame is still working on them.
    if (Engine::Instance().InFrame())
        State().pending.push_back({name, false});
    else
        Load(name, false);
}

void SceneManager::LoadSceneAdditive(const std::string& name) {
    if (Engine::Instance().InFrame())
        State().pending.push_back({name, true});
    else
        Load(name, true);
}

void SceneManager::ApplyPendingLoads() {
    SceneState& state = State();
    while (!state.pending.empty()) {
        // Copied and removed before Load, since code that Load runs may append to the queue; the
        // loop picks up such additions too.
        PendingLoad next = state.pending.front();
        state.pending.erase(state.pending.begin());
        Load(next.name, next.additive);
    }
}

bool SceneManager::HasPendingLoads() { return !State().pending.empty(); }

Scene& SceneManager::ActiveScene() {
    SceneState& state = State();
    // Makes an empty scene on demand, with no builder and no notification, so the reference
    // returned is valid even before the first load.
    if (state.scenes.empty()) state.scenes.push_back(std::make_unique<Scene>("Untitled"));
    return *state.scenes.back();
}

Scene& SceneManager::Survivors() { return *State().survivors; }

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& scene : State().scenes) out.push_back(scene.get());
    // Added last, so Walk reaches the survivors after all other scenes, and a search prefers a
    // match in those.
    if (!State().survivors->Roots().empty()) out.push_back(State().survivors.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Comes before the move because a scene's list holds roots only.
    if (object->Parent()) object->SetParent(nullptr, true);
    if (object->scene == State().survivors.get()) return;
    // `owned` holds the object between leaving its old owner and joining the survivors' roots.
    std::unique_ptr<GameObject> owned = object->Detach();
    object->scene = State().survivors.get();
    State().survivors->roots.push_back(std::move(owned));
}

int SceneManager::OnSceneLoaded(Listener listener) {
    int id = State().nextListener++;
    State().loaded.emplace_back(id, std::move(listener));
    return id;
}

int SceneManager::OnSceneUnloaded(Listener listener) {
    int id = State().nextListener++;
    State().unloaded.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveListener(int id) {
    // Both lists are searched because the id doesn't tell which one it belongs to; an unknown id
    // changes nothing.
    std::erase_if(State().loaded, [id](auto& e) { return e.first == id; });
    std::erase_if(State().unloaded, [id](auto& e) { return e.first == id; });
}

namespace {

bool WalkObject(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    // Skips the whole subtree of an inactive or dying object, but returns true so that its
    // siblings are still visited. False means that the visitor asked to stop, and it passes up
    // through every level.
    if (!object.ActiveSelf() || object.IsDestroying()) return true;
    if (!visit(object)) return false;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (!WalkObject(*object.Child(i), visit)) return false;
    return true;
}

} // namespace

void SceneManager::Walk(const std::function<bool(GameObject&)>& visit) {
    // Roots are reached by index and the size is read again at each step, so a visitor may add
    // roots to the scene being walked.
    for (Scene* scene : LoadedScenes())
        for (std::size_t i = 0; i < scene->Roots().size(); ++i)
            if (!WalkObject(*scene->Roots()[i], visit)) return;
}

GameObject* SceneManager::Find(const std::string& name) {
    GameObject* found = nullptr;
    Walk([&](GameObject& object) {
        if (object.Name() == name) found = &object;
        // Stops at the first match, so among objects with the same name the earliest in walk order
        // wins.
        return found == nullptr;
    });
    return found;
}

// Unlike a replacing load, this calls no unloaded listeners. nextListener keeps counting, so an id
// from before a reset can't remove a listener added later.
void SceneManager::Reset() {
    SceneState& state = State();
    state.pending.clear();
    for (auto& scene : state.scenes) DestroyRoots(*scene);
    state.scenes.clear();
    DestroyRoots(*state.survivors);
    // A fresh scene is needed at once, since Survivors and LoadedScenes dereference this pointer
    // unchecked.
    state.survivors = std::make_unique<Scene>("DontDestroyOnLoad");
    state.builders.clear();
    state.loaded.clear();
    state.unloaded.clear();
}

} // namespace Platform
