#pragma once
// The rules' random numbers drawn from the engine's one shared generator (Platform::Random),
// so a seeded run of the app (--seed) replays the computer's choices.
#include <cstdint>

#include "game/search/IRandomSource.h"

class PlatformRandomSource final : public IRandomSource {
public:
    std::int32_t Range(std::int32_t a, std::int32_t b) override;
    float Range(float a, float b) override;
};
