#pragma once
// The loaded scenes, scene loading, and finding objects by component type.
//
// A scene is built by a builder function registered under its name (the app
// registers builders that instantiate scene assets). Loading a scene unloads the
// others, except the objects marked to survive scene changes, which live in a
// scene of their own. While a builder runs, creation hooks wait; they run for
// the whole scene once it is built, before any first-frame hook. A builder or a
// creation hook that throws is reported with Debug::LogError and takes the scene
// down with it: what it built is destroyed and the scene is not loaded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Platform {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using Listener = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    // Unloads every scene but the survivors' and builds `name`. Called during a
    // frame, it takes effect at the end of that frame. Unknown names log an error.
    static void LoadScene(const std::string& name);
    static void LoadSceneAdditive(const std::string& name);

    // The scene new root objects go to.
    static Scene& ActiveScene();
    static std::vector<Scene*> LoadedScenes(); // survivors' scene included, when it has objects

    // Root objects only; a child is detached to the top level first.
    static void DontDestroyOnLoad(GameObject* object);

    static int OnSceneLoaded(Listener listener);
    static int OnSceneUnloaded(Listener listener);
    static void RemoveListener(int id);

    // Active objects of the loaded scenes, in hierarchy order.
    template <class T>
    static T* FindObjectOfType() {
        T* found = nullptr;
        Walk([&](GameObject& object) {
            if (!found) found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        Walk([&](GameObject& object) {
            for (T* t : object.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    static int CountObjectsOfType() {
        return static_cast<int>(FindObjectsOfType<T>().size());
    }
    // Every active object of the loaded scenes, depth-first; stop when `visit` returns false.
    static void Walk(const std::function<bool(GameObject&)>& visit);
    // An active object by name, or nullptr.
    static GameObject* Find(const std::string& name);

    // Destroys everything and forgets the registered scenes and listeners (tests).
    static void Reset();

private:
    friend class Engine;
    friend class GameObject;
    static void ApplyPendingLoads();
    static bool HasPendingLoads();
    static void Load(const std::string& name, bool additive);
    static Scene& Survivors();
};

} // namespace Platform
