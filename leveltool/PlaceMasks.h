// Small helpers on masks of the board's 64 places (bit row * 8 + column) shared by the look-ahead's files.
#pragma once

#include <cstdint>

namespace lumorisle::levels::places {

constexpr std::uint64_t kColumn0 = 0x0101010101010101ull;
constexpr std::uint64_t kBottomRow = 0xFFull << 56;

// The columns (bit c for column c) of a mask of places.
inline unsigned ColumnsOf(std::uint64_t places)
{
    places |= places >> 32;
    places |= places >> 16;
    places |= places >> 8;
    return static_cast<unsigned>(places & 0xFF);
}

// Bits set, without a library call (the build targets no particular processor).
inline int Count(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

} // namespace lumorisle::levels::places
