#pragma once
// Routines: step functions resumed by the frame loop.
#include <cstdint>
#include <functional>

namespace Platform {

// What a routine step asks for before it runs again.
struct Wait {
    enum class Kind { NextFrame, Seconds, RealtimeSeconds, Done };
    Kind kind = Kind::Done;
    double seconds = 0;

    static Wait NextFrame() { return {Kind::NextFrame, 0}; }
    // Game time: scaled by the time scale.
    static Wait Seconds(double s) { return {Kind::Seconds, s}; }
    // Real time: not scaled.
    static Wait Realtime(double s) { return {Kind::RealtimeSeconds, s}; }
    static Wait Done() { return {Kind::Done, 0}; }
};

using RoutineStep = std::function<Wait()>;
using RoutineHandle = std::uint64_t;

} // namespace Platform
