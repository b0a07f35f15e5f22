#pragma once
// Scene singletons: a manager that lives as a component on a scene object and is
// reached from anywhere through its class.
//
// Lifecycle contract:
//   - Instance() finds the one T among the active objects of the loaded scenes, or
//     makes a holder object named after T ("InHouseSDK.SManager" for
//     InHouseSDK::SManager) that survives scene changes. A manager made this way
//     has not run OnInited until someone calls Init(false).
//   - A copy placed in a scene with AlreadyCreated set sets itself up in its creation
//     hook: it moves to the top level, survives scene changes, takes T's full name
//     and runs OnInited once. A second such copy destroys itself at creation.
//   - Once an instance of T is destroyed (app shutdown), Instance() returns nullptr
//     and HasInstance() false for T, so nothing re-creates a manager while closing.
// Subclasses that override OnDestroy call the base first.
#include <functional>
#include <mutex>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeName.h"

namespace InHouseSDK {

// Forgets every singleton's instance and quitting flag, so each test starts from a
// fresh app. Call after Platform::Engine::Reset().
class SingletonRegistry {
public:
    static void Add(std::function<void()> reset);
    static void ResetAll();
};

// "[Singleton] Using instance already created: " + holder name, on the SDK channel.
void LogSingletonUsingExisting(const std::string& holderName);

template <class T>
class SSingleton : public Platform::Component {
public:
    // Set in the scene on an instance placed there beforehand.
    bool AlreadyCreated = false;

    static T* Instance() {
        Statics& s = State();
        if (s.applicationIsQuitting) return nullptr;
        std::lock_guard lock(s._lock);
        if (!s._instance.Get()) {
            T* found = Platform::SceneManager::FindObjectOfType<T>();
            s._instance = found;
            const int count = Platform::SceneManager::CountObjectsOfType<T>();
            if (count >= 2) {
                // Several copies: keep the one found.
            } else if (!found) {
                Platform::GameObject* holder = Platform::GameObject::Create(Platform::QualifiedNameOf<T>());
                T* made = holder->AddComponent<T>();
                s._instance = made;
                holder->SetName(Platform::QualifiedNameOf<T>());
                Platform::SceneManager::DontDestroyOnLoad(holder);
            } else {
                LogSingletonUsingExisting(found->gameObject().Name());
            }
        }
        return s._instance.Get();
    }

    static bool HasInstance() {
        Statics& s = State();
        if (s.applicationIsQuitting) return false;
        if (!s._instance.Get()) Instance();
        return s._instance.Get() != nullptr;
    }

    void Init(bool forceInit) {
        if (!isInited || forceInit) {
            isInited = true;
            OnInited();
        }
    }

    bool IsInited() const { return isInited; }

protected:
    void Awake() override {
        if (!AlreadyCreated) return;
        if (Platform::SceneManager::CountObjectsOfType<T>() > 1) {
            Platform::GameObject::DestroyImmediate(&gameObject());
            // The duplicate's destruction hook has just set the flag; the first copy lives on.
            State().applicationIsQuitting = false;
            return;
        }
        if (gameObject().Parent()) gameObject().SetParent(nullptr, true);
        Platform::SceneManager::DontDestroyOnLoad(&gameObject());
        gameObject().SetName(Platform::QualifiedNameOf<T>());
        if (!isInited) {
            isInited = true;
            OnInited();
        }
    }

    void OnDestroy() override { State().applicationIsQuitting = true; }

    // Each manager's set-up; the base does nothing.
    virtual void OnInited() {}

    bool isInited = false;

private:
    struct Statics {
        Platform::ObjectRef<T> _instance;
        std::recursive_mutex _lock;
        bool applicationIsQuitting = false;
    };

    static Statics& State() {
        static Statics* statics = [] {
            static Statics s;
            SingletonRegistry::Add([] {
                s._instance = Platform::ObjectRef<T>();
                s.applicationIsQuitting = false;
            });
            return &s;
        }();
        return *statics;
    }

};

} // namespace InHouseSDK
