#pragma once
// A plain (non-scene) singleton, generic over the class T it hands out.
//
// Contract:
//   Instance()        - the one T, made with T's parameterless constructor on first
//                       use; Init() is NOT called, so T starts in its constructed state.
//   TryInstance()     - the T if it has been made, else nullptr; never makes one.
//                       For shutdown paths that must not bring a destroyed T back.
//   HasInstance()     - whether it has been made; never makes one.
//   DestroyInstance() - forgets (and frees) it; the next Instance() makes a fresh T.
// Instance() is never empty: callers may assume it. Every T has its own lock and
// instance. All four take T's lock, so they may be
// called from any thread. A reference from Instance() stays valid until
// DestroyInstance(); only tests destroy the instance, so nothing in the app keeps
// a reference across it.
//
// T may keep its constructor private and befriend SSingletonBasic<T>.
#include <memory>
#include <mutex>

namespace InHouseSDK {

template <class T>
class SSingletonBasic {
public:
    // Not read by any part of the system; kept for subclasses that want it.
    bool IsInited = false;

    virtual ~SSingletonBasic() = default;
    SSingletonBasic(const SSingletonBasic&) = delete;
    SSingletonBasic& operator=(const SSingletonBasic&) = delete;

    virtual void Init() { IsInited = false; }

    static T& Instance() {
        std::lock_guard lock(singletonLock);
        if (!instance) instance.reset(new T());
        return *instance;
    }

    static T* TryInstance() {
        std::lock_guard lock(singletonLock);
        return instance.get();
    }

    static bool HasInstance() {
        std::lock_guard lock(singletonLock);
        return instance != nullptr;
    }

    static void DestroyInstance() {
        std::unique_ptr<T> doomed;
        {
            std::lock_guard lock(singletonLock);
            doomed = std::move(instance);
        }
        // T's destructor runs outside the lock, so it may itself ask for Instance().
    }

protected:
    SSingletonBasic() = default;

private:
    // std::mutex is constant-initialised, so the lock exists before any static
    // constructor of another file could ask for the instance.
    static inline std::mutex singletonLock;
    static inline std::unique_ptr<T> instance;
};

} // namespace InHouseSDK
