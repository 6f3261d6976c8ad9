// The seeded source: a 64-bit Mersenne Twister, mapped to ranges without the library's
// distributions so that the same seed gives the same draws with every standard library.
#include "engine/Random.h"

namespace engine {

MersenneTwister64& Random::Source()
{
    static MersenneTwister64 source(1);
    return source;
}

void Random::Seed(std::uint64_t seed) { Source().seed(seed); }

std::uint64_t Random::Next() { return Source()(); }

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw uniform for every span. The same span comes again and again (a board's
    // colours): its limit is kept rather than divided out anew.
    thread_local std::uint64_t lastSpan = 0, lastLimit = 0;
    if (span != lastSpan) {
        lastSpan = span;
        lastLimit = UINT64_MAX - UINT64_MAX % span;
    }
    std::uint64_t limit = lastLimit;
    std::uint64_t v;
    do v = Source()(); while (v >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(v % span));
}

float Random::Value() { return static_cast<float>(Source()() >> 40) / static_cast<float>(1ull << 24); }

float Random::Range(float min, float max)
{
    float t = static_cast<float>(Source()() >> 40) / static_cast<float>((1ull << 24) - 1);
    return min + (max - min) * t;
}

} // namespace engine
