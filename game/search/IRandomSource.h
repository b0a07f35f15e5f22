#pragma once

#include <cstdint>

// Uniform random numbers for the rules (the computer opponent's random columns and coin tosses).
// The game plugs in the engine's shared generator; tests use a seeded one.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;

    // An integer in [a, b): a..b-1, each equally likely; a when b <= a.
    virtual std::int32_t Range(std::int32_t a, std::int32_t b) = 0;

    // A float in [a, b], both ends included; a when b <= a.
    virtual float Range(float a, float b) = 0;
};
