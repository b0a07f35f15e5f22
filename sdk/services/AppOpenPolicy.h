#pragma once
// When the AdMob adapter shows an app-open ad: SHOW_DELAY seconds after one arrives, and again
// whenever the app comes back to the foreground, while the run's allowance lasts (the ads
// manager turns the format off once it is used up); never while an app-open ad is on screen
// already, never over another full-screen ad (the loaded one then waits for the next return to
// the app), and never once older than TIMEOUT: a fresh one is loaded instead, as when none is
// loaded. Age runs on a steady clock: changing the device's time neither ages nor renews an ad.
#include <chrono>

namespace InHouseSDK {

class AppOpenPolicy {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::hours TIMEOUT{4};
    // Seconds of game time from an ad's arrival to its show.
    static constexpr float SHOW_DELAY = 0.2f;

    enum class Step { Wait, Show, Load };

    // An app-open ad arrived at `now`: it may be shown until now + TIMEOUT.
    void Arrived(Clock::time_point now) { expireTime = now + TIMEOUT; }

    // What a request to show does now. `allowed`: the configuration is read and neither ads
    // nor app-open ads are turned off; `onScreen`: an app-open ad is up; `anotherUp`: another
    // full-screen ad is; `canShow`: an app-open ad is held that the ads SDK would show.
    Step Next(bool allowed, bool onScreen, bool anotherUp, bool canShow, Clock::time_point now) const;

private:
    Clock::time_point expireTime{};
};

} // namespace InHouseSDK
