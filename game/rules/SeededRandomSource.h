#pragma once

#include <cstdint>
#include <random>

#include "game/search/IRandomSource.h"

// A reproducible IRandomSource on std::mt19937: the same seed gives the same draws. Used by tests,
// benchmarks and anything else that needs a deterministic opponent.
class SeededRandomSource final : public IRandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed) : engine_(seed) {}

    std::int32_t Range(std::int32_t a, std::int32_t b) override;
    float Range(float a, float b) override;

private:
    std::mt19937 engine_;
};
