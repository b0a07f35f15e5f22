/*
 * Gives the current time from the system clock or from one mutex-guarded fixed value that
 * overrides it, and converts it to local calendar fields.
 */
#include "platform/core/LocalClock.h"

#include <mutex>

namespace Platform {
namespace {

std::mutex clockMutex;
std::optional<LocalClock::TimePoint> fixedTime;

} // namespace

LocalClock::TimePoint LocalClock::Now() {
    std::lock_guard lock(clockMutex);
    return fixedTime ? *fixedTime : std::chrono::system_clock::now();
}

std::tm LocalClock::ToLocal(TimePoint time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm out{};
    // Writes into the caller's buffer, where std::localtime would share a static one between
    // threads.
    localtime_r(&t, &out);
    return out;
}

std::tm LocalClock::LocalNow() { return ToLocal(Now()); }

void LocalClock::SetFixed(TimePoint time) {
    std::lock_guard lock(clockMutex);
    fixedTime = time;
}

void LocalClock::Advance(std::chrono::seconds by) {
    std::lock_guard lock(clockMutex);
    // Moves only a fixed time; while the system clock is in use, the call does nothing.
    if (fixedTime) *fixedTime += by;
}

void LocalClock::ClearFixed() {
    std::lock_guard lock(clockMutex);
    fixedTime.reset();
}

} // namespace Platform
