// A quick hash of a small plain record read as 32-bit words, for the caches of travel paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lumorisle {

// Words is how many 32-bit words of the record take part (its leading bytes).
template <std::size_t Words> std::uint64_t HashWords(const void* record)
{
    std::uint32_t w[Words];
    std::memcpy(w, record, sizeof w);
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint32_t v : w) {
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return h;
}

} // namespace lumorisle
