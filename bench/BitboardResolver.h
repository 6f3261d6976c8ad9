// A small independent match-3 resolver on bitboards (8 x 8, six colours, one 64-bit mask per colour):
// the floor the level tool's speed is measured against. Random swaps that make a line, lines cleared,
// columns dropped, refills drawn, cascades resolved; no specials, obstacles or animation.
#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace bench {

class BitboardResolver {
public:
    explicit BitboardResolver(std::uint64_t seed)
        : random_(seed)
    {
        Fill();
    }

    // One move: a random swap that makes a line (a fresh board when none is left), then every cascade.
    // Returns the cells cleared.
    int Move()
    {
        int froms[112], tos[112], n = 0;
        for (int cell = 0; cell < 64; ++cell) {
            if (cell % 8 < 7 && Lines(Swapped(cell, cell + 1))) froms[n] = cell, tos[n++] = cell + 1;
            if (cell < 56 && Lines(Swapped(cell, cell + 8))) froms[n] = cell, tos[n++] = cell + 8;
        }
        if (n == 0) {
            Fill();
            return 0;
        }
        int pick = static_cast<int>(random_() % static_cast<std::uint64_t>(n));
        colours_ = Swapped(froms[pick], tos[pick]);
        int cleared = 0;
        for (std::uint64_t lines; (lines = Lines(colours_)) != 0;) {
            cleared += __builtin_popcountll(lines);
            Drop(lines);
        }
        return cleared;
    }

private:
    using Colours = std::array<std::uint64_t, 6>;
    static constexpr std::uint64_t kNotLeft2 = 0xFCFCFCFCFCFCFCFCull; // cells with two to their left

    // Cells that are in a run of three or more (bit = row * 8 + column).
    static std::uint64_t Lines(const Colours& c)
    {
        std::uint64_t all = 0;
        for (std::uint64_t m : c) {
            std::uint64_t h = m & (m << 1) & (m << 2) & kNotLeft2; // the right end of a row run
            std::uint64_t v = m & (m << 8) & (m << 16); // the lower end of a column run
            all |= h | h >> 1 | h >> 2 | v | v >> 8 | v >> 16;
        }
        return all;
    }
    Colours Swapped(int a, int b) const
    {
        Colours c = colours_;
        std::uint64_t ma = 1ull << a, mb = 1ull << b;
        for (std::uint64_t& m : c) {
            bool ha = m & ma, hb = m & mb;
            if (ha != hb) m ^= ma | mb;
        }
        return c;
    }
    int ColourAt(const Colours& c, int cell) const
    {
        for (int k = 0; k < 6; ++k)
            if (c[static_cast<size_t>(k)] >> cell & 1) return k;
        return -1;
    }
    void Fill()
    {
        do {
            colours_.fill(0);
            for (int cell = 0; cell < 64; ++cell) colours_[random_() % 6] |= 1ull << cell;
        } while (Lines(colours_));
    }
    // Clears the cells, drops every column and refills from the top.
    void Drop(std::uint64_t cleared)
    {
        Colours next {};
        for (int column = 0; column < 8; ++column) {
            int write = 7;
            for (int row = 7; row >= 0; --row) {
                int cell = row * 8 + column;
                if (cleared >> cell & 1) continue;
                next[static_cast<size_t>(ColourAt(colours_, cell))] |= 1ull << (write-- * 8 + column);
            }
            for (; write >= 0; --write) next[random_() % 6] |= 1ull << (write * 8 + column);
        }
        colours_ = next;
    }

    std::mt19937_64 random_;
    Colours colours_ {};
};

} // namespace bench
