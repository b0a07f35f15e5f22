#pragma once
#include <exception>
#include <functional>
#include <string>

#include "platform/core/Debug.h"

namespace Platform {

// Runs a tween callback. It runs from a copy, because the callback may replace
// itself through its tween's handle; a callback that throws is reported and the
// tweens go on, as the frame loop does for hooks.
inline void RunTweenCallback(const std::function<void()>& callback) {
    if (!callback) return;
    std::function<void()> call = callback;
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in a tween callback: ") + e.what());
    } catch (...) {
        Debug::LogError("Exception in a tween callback: unknown error");
    }
}

} // namespace Platform
