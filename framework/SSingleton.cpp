/*
 * Keeps the untemplated half of the scene singletons: the list of reset callbacks, the two throws
 * and the off-thread report. SSingleton<T> registers one callback per class and calls the rest
 * from its lookups.
 */
#include "framework/SSingleton.h"

#include <mutex>
#include <set>
#include <vector>

#include "framework/SLogger.h"
#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"

namespace InHouseSDK {
namespace {

std::vector<std::function<void()>>& Resets() {
    // Built on the first Add, so registration works even from another file's static constructor.
    static std::vector<std::function<void()>> resets;
    return resets;
}

} // namespace

void SingletonRegistry::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SingletonRegistry::ResetAll() {
    // The callbacks stay listed after running, because a class registers only once per process and
    // later resets need them again.
    for (auto& reset : Resets()) reset();
}

void LogSingletonUsingExisting(const std::string& holderName) {
    // The channel-only overload writes nothing: the notice is kept for a sink that may want it.
    SLogger::Log(SLogger::Channel::InHouseSDK, "[Singleton] Using instance already created: " + holderName);
}

void ThrowSingletonGone(const std::string& className) {
    throw SingletonUnavailable(className +
                               " is gone: the app is shutting down. Code that may run then "
                               "(OnDestroy, OnDisable, destructors, hooks) asks with TryInstance().");
}

void ThrowSingletonOffMainThread(const std::string& className) {
    throw SingletonUnavailable(className +
                               "::Instance() was called off the main thread. Scene managers "
                               "belong to the main thread: hand the work over with SManager::RunOnMainThread.");
}

void ReportSingletonOffMainThread(const std::string& className) {
    static std::mutex lock;
    static std::set<std::string> reported;
    {
        // Held only for the set: logging runs after this scope, so code reached from the log may
        // call back here without deadlocking on the non-recursive mutex.
        std::lock_guard guard(lock);
        // The second report for the same class finds its name present and returns silently.
        if (!reported.insert(className).second) return;
    }
    Platform::Debug::LogError(className +
                              "::TryInstance() was called off the main thread; it gives no instance "
                              "there. Hand the work over with SManager::RunOnMainThread.");
}

bool SingletonOnMainThread() { return Platform::MainThread::IsCurrent(); }

} // namespace InHouseSDK
