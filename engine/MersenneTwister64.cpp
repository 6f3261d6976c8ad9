// Seeding and refill of the 64-bit Mersenne Twister, as the standard defines them.
#include "engine/MersenneTwister64.h"

namespace engine {

namespace {

constexpr std::uint64_t kUpper = 0xffffffff80000000ull, kLower = 0x7fffffffull;
constexpr std::uint64_t kTwist = 0xb5026f5aa96619e9ull;

// The next word from three of the last ones; the low bit picks the twist by a mask, not a branch.
inline std::uint64_t Twist(std::uint64_t word, std::uint64_t next, std::uint64_t far)
{
    std::uint64_t y = (word & kUpper) | (next & kLower);
    return far ^ (y >> 1) ^ (kTwist & (0 - (y & 1)));
}

} // namespace

void MersenneTwister64::seed_with(result_type value)
{
    state_[0] = value;
    for (int i = 1; i < kWords; ++i)
        state_[i] = 6364136223846793005ull * (state_[i - 1] ^ (state_[i - 1] >> 62))
            + static_cast<std::uint64_t>(i);
    next_ = kWords;
}

void MersenneTwister64::Refill()
{
    int k = 0;
    for (; k < kWords - kShift; ++k) state_[k] = Twist(state_[k], state_[k + 1], state_[k + kShift]);
    for (; k < kWords - 1; ++k) state_[k] = Twist(state_[k], state_[k + 1], state_[k + kShift - kWords]);
    state_[kWords - 1] = Twist(state_[kWords - 1], state_[0], state_[kShift - 1]);
    next_ = 0;
}

} // namespace engine
