// The game's Mersenne Twister gives the standard library's numbers: saved runs and level-tool results replay
// only if every draw stays the same.
#include <gtest/gtest.h>

#include <random>

#include "engine/MersenneTwister64.h"

namespace engine {
namespace {

TEST(MersenneTwister64, DrawsTheStandardSequenceForEverySeed)
{
    // Long enough to cross several refills of the 312 words; seeds with high bits, all bits, none.
    for (std::uint64_t seed : { std::uint64_t { 0 }, std::uint64_t { 1 }, std::uint64_t { 5489 },
             std::uint64_t { 0x9e3779b97f4a7c15 }, ~std::uint64_t { 0 }, std::uint64_t { 1 } << 63 }) {
        MersenneTwister64 ours(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << i;
    }
}

TEST(MersenneTwister64, ReseedingStartsTheSequenceAgainWhereverItWas)
{
    MersenneTwister64 fresh, reseeded;
    std::mt19937_64 standard(42);
    for (int i = 0; i < 400; ++i) reseeded(); // partway through its second refill
    reseeded.seed(42);
    fresh.seed(42);
    for (int i = 0; i < 700; ++i) {
        std::uint64_t expected = standard();
        ASSERT_EQ(reseeded(), expected) << "draw " << i;
        ASSERT_EQ(fresh(), expected) << "draw " << i;
    }
}

} // namespace
} // namespace engine
