#pragma once
// What a test starts from and leaves behind, as a new process would have it.
#include "framework/SSingleton.h"
#include "platform/core/Engine.h"
#include "platform/render/InputQueue.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"

// No scene objects, routines or hooks (the clock at zero) and no SDK or framework singletons.
inline void ResetRuntime() {
    Platform::Engine::Instance().Reset();
    InHouseSDK::SingletonRegistry::ResetAll();
}

// ResetRuntime, and besides no tweens, no queued input and no pointer or focus state.
inline void ResetUiRuntime() {
    ResetRuntime();
    Platform::TweenManager::Clear();
    Platform::InputQueue::Clear();
    Platform::EventSystem::Current().Reset();
}
