/*
 * Passes draws to the platform generator, except that an empty or reversed range yields `a`
 * without drawing.
 */
#include "game/rules/PlatformRandomSource.h"

#include "platform/core/Random.h"

std::int32_t PlatformRandomSource::Range(std::int32_t a, std::int32_t b) {
    if (b <= a) return a;
    return Platform::Random::Range(a, b);
}

float PlatformRandomSource::Range(float a, float b) {
    if (b <= a) return a;
    return Platform::Random::Range(a, b);
}
