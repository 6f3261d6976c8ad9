// The 64-bit Mersenne Twister: the standard library's mt19937_64 (the same seeding, the same numbers), with
// a refill that takes each word's low bit as a mask. The library's branches on it, and a random bit is
// guessed wrong half the time: the refill after every seed cost more than all the draws it serves.
#pragma once

#include <cstdint>

namespace engine {

class MersenneTwister64 {
public:
    using result_type = std::uint64_t;
    static constexpr result_type default_seed = 5489u;

    explicit MersenneTwister64(result_type seed = default_seed) { seed_with(seed); }

    void seed(result_type value) { seed_with(value); }

    result_type operator()()
    {
        if (next_ >= kWords) Refill();
        result_type z = state_[next_++];
        z ^= (z >> 29) & 0x5555555555555555ull;
        z ^= (z << 17) & 0x71d67fffeda60000ull;
        z ^= (z << 37) & 0xfff7eee000000000ull;
        z ^= z >> 43;
        return z;
    }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type { 0 }; }

private:
    static constexpr int kWords = 312, kShift = 156;

    void seed_with(result_type value);
    void Refill();

    result_type state_[kWords];
    int next_ = kWords;
};

} // namespace engine
