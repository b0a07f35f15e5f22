#pragma once
// The one shared uniform random generator of the app.
// Integer draws are [a, b) (a == b gives a); float draws are [a, b], both ends included.
#include <cstdint>

namespace Platform {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
};

} // namespace Platform
