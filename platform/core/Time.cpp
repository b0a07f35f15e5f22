/*
 * Keeps the game's clock in one function-local Clock, which BeginFrame advances once per call.
 * Scaled and real time run side by side, and the time scale touches the scaled pair alone. No lock
 * guards the state, so calls must not overlap from different threads.
 */
#include "platform/core/Time.h"

namespace Platform {
namespace {

struct Clock {
    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    long long frames = 0;
    float scale = 1;
    int targetFrameRate = 30;
};

Clock& State() {
    static Clock clock;
    return clock;
}

} // namespace

float Time::DeltaTime() { return State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
double Time::TimeSinceStart() { return State().time; }
double Time::UnscaledTimeSinceStart() { return State().unscaledTime; }
long long Time::FrameCount() { return State().frames; }
float Time::TimeScale() { return State().scale; }
// A negative scale becomes 0, which freezes scaled time; a change reaches DeltaTime() with the
// next BeginFrame.
void Time::SetTimeScale(float scale) { State().scale = scale < 0 ? 0 : scale; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps > 0 ? fps : 30; }

void Time::BeginFrame(double realDelta) {
    Clock& clock = State();
    clock.unscaledDelta = static_cast<float>(realDelta);
    clock.delta = static_cast<float>(realDelta * clock.scale);
    clock.unscaledTime += realDelta;
    clock.time += realDelta * clock.scale;
    ++clock.frames;
}

void Time::Reset() {
    // The target frame rate survives a reset, while the scale returns to 1 and the counters to 0.
    int fps = State().targetFrameRate;
    State() = Clock{};
    State().targetFrameRate = fps;
}

} // namespace Platform
