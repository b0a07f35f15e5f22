#pragma once
// Scene singletons: a manager that lives as a component on a scene object and is
// reached from anywhere through its class.
//
// Lookups: two forms, chosen by what the caller may assume.
//   - Instance() -> T&: for code that runs while the app is up (screens, buttons,
//     start-up, per-frame work). It finds the one T among the active objects of the
//     loaded scenes, or makes a holder object named after T ("InHouseSDK.SManager" for
//     InHouseSDK::SManager) that survives scene changes. It is never empty: once T is
//     gone (app shutdown), or off the main thread, it throws SingletonUnavailable
//     naming T, instead of handing out a null pointer for the caller to trip on.
//   - TryInstance() -> T*: for shutdown paths (OnDestroy, OnDisable, destructors), live
//     hooks and optional work. The live T or nullptr; it never makes one and never
//     throws, so a call while the app closes (or before a manager came up) changes
//     nothing. Off the main thread it is nullptr too.
//   - HasInstance(): true when an instance exists after the call; like Instance() it
//     makes one if needed, and is false once T is gone.
// A manager made by Instance() has not run OnInited until someone calls Init(false).
//
// Lifecycle contract:
//   - A copy placed in a scene with AlreadyCreated set sets itself up in its creation
//     hook: it moves to the top level, survives scene changes, takes T's full name
//     and runs OnInited once. A second such copy destroys itself at creation.
//   - Once an instance of T is destroyed (app shutdown), Instance() throws,
//     TryInstance() is nullptr and HasInstance() false for T, so nothing re-creates a
//     manager while closing.
// Subclasses that override OnDestroy call the base first.
//
// Threads: every lookup belongs to the main thread, which alone touches scene objects;
// work from other threads reaches a manager through SManager's main-thread queue. The
// per-class lock is recursive, since a creation hook may ask for its own class; it does
// not make a lookup safe from another thread, which the main-thread check refuses.
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>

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

// Thrown by SSingleton<T>::Instance() when there is no T it may hand out; the message
// names T and the reason.
class SingletonUnavailable : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The messages of SingletonUnavailable, kept out of the template.
[[noreturn]] void ThrowSingletonGone(const std::string& className);
[[noreturn]] void ThrowSingletonOffMainThread(const std::string& className);
// Logs (once per class) that TryInstance() was asked off the main thread.
void ReportSingletonOffMainThread(const std::string& className);

// Whether the calling thread is the main one (kept out of the template's header deps).
bool SingletonOnMainThread();

template <class T>
class SSingleton : public Platform::Component {
public:
    // Set in the scene on an instance placed there beforehand.
    bool AlreadyCreated = false;

    // The one T, found or made on demand. Never empty: throws SingletonUnavailable once
    // T is gone (app shutdown) or when called off the main thread.
    static T& Instance() {
        if (!SingletonOnMainThread()) ThrowSingletonOffMainThread(Platform::QualifiedNameOf<T>());
        T* instance = FindOrMake();
        if (!instance) ThrowSingletonGone(Platform::QualifiedNameOf<T>());
        return *instance;
    }

    // The live T, or nullptr (never made, gone, or asked off the main thread). Never
    // makes one and never throws: the form for shutdown paths and hooks.
    static T* TryInstance() noexcept {
        if (!SingletonOnMainThread()) {
            ReportSingletonOffMainThread(Platform::QualifiedNameOf<T>());
            return nullptr;
        }
        Statics& s = State();
        if (s.applicationIsQuitting) return nullptr;
        std::lock_guard lock(s._lock);
        if (T* live = s._instance.Get()) return live;
        T* found = Platform::SceneManager::FindObjectOfType<T>();
        s._instance = found;
        return found;
    }

    // True when an instance exists after this call; makes one if needed. False once T
    // is gone, and off the main thread.
    static bool HasInstance() {
        if (!SingletonOnMainThread()) return false;
        return FindOrMake() != nullptr;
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
    // Instance() without its checks: the T found or made, nullptr once T is gone.
    static T* FindOrMake() {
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
