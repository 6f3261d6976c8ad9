// A small seeded random source for the sound generator, so every build writes the same samples.
#pragma once

#include <cstdint>

namespace lumorisle::soundgen {

// splitmix64: tiny, fast and good enough for noise and humanising; the game itself uses engine::Random.
class Prng {
public:
    explicit Prng(std::uint64_t seed)
        : state_(seed)
    {
    }

    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    // Uniform in [low, high).
    double Range(double low, double high) { return low + (high - low) * Uniform(); }

    // Uniform in [-1, 1): white noise.
    double Bipolar() { return Range(-1.0, 1.0); }

    // A seed derived from a name (FNV-1a), so each sound has its own stream independent of the others.
    static std::uint64_t SeedFor(const char* name)
    {
        std::uint64_t hash = 0xCBF29CE484222325ULL;
        for (const char* c = name; *c != '\0'; ++c) {
            hash ^= static_cast<unsigned char>(*c);
            hash *= 0x100000001B3ULL;
        }
        return hash;
    }

private:
    std::uint64_t state_;
};

} // namespace lumorisle::soundgen
