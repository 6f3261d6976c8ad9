// The one seeded random source of the game: every draw goes through it, so a seed replays a run.
#pragma once

#include <cstdint>

#include "engine/MersenneTwister64.h"

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1).
    static float Value();
    // Raw 64 random bits, for keys and identifiers.
    static std::uint64_t Next();

private:
    static MersenneTwister64& Source();
};

} // namespace engine
