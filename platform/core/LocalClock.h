#pragma once
// Local date and time through one clock that tests can set.
#include <chrono>
#include <ctime>
#include <optional>

namespace Platform {

class LocalClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Broken-down local time of Now().
    static std::tm LocalNow();
    static std::tm ToLocal(TimePoint time);

    // Freezes Now() at a fixed time (tests); Advance moves a frozen clock on.
    static void SetFixed(TimePoint time);
    static void Advance(std::chrono::seconds by);
    static void ClearFixed();
};

} // namespace Platform
