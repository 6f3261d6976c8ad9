// Payment random numbers from OpenSSL's secure generator.
#include "payments/RandomCenter.h"

#include <cstdint>
#include <stdexcept>

#include <openssl/rand.h>

namespace lumorisle {

int RandomCenter::GetIntRange(int min, int max) const
{
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Draws above the largest multiple of span are thrown back, so every n is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits = 0;
    do {
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&bits), sizeof bits) != 1)
            throw std::runtime_error("the system's secure random source failed");
    } while (bits >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

} // namespace lumorisle
