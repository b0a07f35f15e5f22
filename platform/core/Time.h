#pragma once
// Frame timing as seen by game code. Set by the Engine at the start of each frame.
namespace Platform {

class Time {
public:
    // Game time (scaled) and real time of the current frame, in seconds.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    static long long FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

private:
    friend class Engine;
    static void BeginFrame(double realDelta);
    static void Reset();
};

} // namespace Platform
