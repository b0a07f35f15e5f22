#pragma once
// Display settings a developer can change while the game runs.
//
// Vertical sync: the number of display refreshes a presented frame waits for; 0 = off (the
// frame loop's own pacing to the target frame rate alone), 1 or more = on (SDL's renderer
// waits for one refresh; larger counts act as 1). On by default. It applies to the open
// window at once and to windows opened later; headless surfaces have no refresh and ignore
// it. Main thread only.
namespace Platform {

class QualitySettings {
public:
    static constexpr int MAX_VSYNC_COUNT = 4;

    static int VSyncCount();
    // Clamped to 0..MAX_VSYNC_COUNT.
    static void SetVSyncCount(int count);
};

} // namespace Platform
