#include "game/rules/SeededRandomSource.h"

#include <algorithm>
#include <cmath>

std::int32_t SeededRandomSource::Range(std::int32_t a, std::int32_t b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<std::int32_t>(a, b - 1)(engine_);
}

float SeededRandomSource::Range(float a, float b) {
    if (!(b > a)) return a;
    // uniform_real_distribution excludes its upper end; widen it by one step so b can come out.
    const float x = std::uniform_real_distribution<float>(a, std::nextafter(b, INFINITY))(engine_);
    return std::min(x, b);
}
