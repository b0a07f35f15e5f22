#pragma once
// Whether the mobile ads SDK has been started, shared by every AdMob adapter of the process:
// none (not started, or the last start failed), false (a start under way) or true (started).
// A failed start is forgotten, so the next request tries again. Thread-safe: the SDK answers
// its start from a thread of its own.
#include <optional>

namespace InHouseSDK {

class AdMobStartState {
public:
    // Marks a start under way and returns true, unless one is under way or done (false).
    static bool Begin();
    // The start under way has answered: started, or failed and forgotten.
    static void Finish(bool started);
    static std::optional<bool> Get();
    // Forgets the state (a fresh app in tests).
    static void Reset();
};

} // namespace InHouseSDK
