// A small independent match-3 resolver on bitboards (8 x 8, six colours, one 64-bit mask per colour):
// the floor the level tool's speed is measured against. Random swaps that make a line, lines cleared,
// columns dropped, refills drawn, cascades resolved; no specials, obstacles or animation. The swaps that
// make a line are found for the whole board at once from the masks (no board copied per swap), as a
// resolver written for speed does.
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
        std::uint64_t right = 0, down = 0; // a cell whose swap with its right / lower neighbour makes a line
        for (std::uint64_t m : masks_) AddSwapsMakingLines(m, right, down);
        const int rights = __builtin_popcountll(right);
        const int n = rights + __builtin_popcountll(down);
        if (n == 0) {
            Fill();
            return 0;
        }
        const int pick = static_cast<int>(random_() % static_cast<std::uint64_t>(n));
        const int from = pick < rights ? NthBit(right, pick) : NthBit(down, pick - rights);
        Swap(from, pick < rights ? from + 1 : from + 8);
        int cleared = 0;
        for (std::uint64_t lines; (lines = Lines()) != 0;) {
            cleared += __builtin_popcountll(lines);
            Drop(lines);
        }
        return cleared;
    }

private:
    static constexpr int kColours = 6;
    // Bit = row * 8 + column, row 0 at the top.
    static constexpr std::uint64_t kColumnsFrom2 = 0xFCFCFCFCFCFCFCFCull;
    static constexpr std::uint64_t kColumnsTo5 = 0x3F3F3F3F3F3F3F3Full;
    static constexpr std::uint64_t kColumns1To6 = 0x7E7E7E7E7E7E7E7Eull;
    static constexpr std::uint64_t kColumnsTo6 = 0x7F7F7F7F7F7F7F7Full;

    // For one colour's mask m: the cells whose swap with the right or the lower neighbour brings this
    // colour into a line. A colour moving into a cell makes a line with two of its cells beside it that
    // the swap leaves in place (the board is at rest, so no line was there before).
    static void AddSwapsMakingLines(std::uint64_t m, std::uint64_t& right, std::uint64_t& down)
    {
        const std::uint64_t leftPair = (m << 1) & (m << 2) & kColumnsFrom2;
        const std::uint64_t rightPair = (m >> 1) & (m >> 2) & kColumnsTo5;
        const std::uint64_t rowMiddle = (m << 1) & (m >> 1) & kColumns1To6;
        const std::uint64_t upPair = (m << 8) & (m << 16);
        const std::uint64_t downPair = (m >> 8) & (m >> 16);
        const std::uint64_t columnMiddle = (m << 8) & (m >> 8);
        const std::uint64_t inColumn = upPair | downPair | columnMiddle;
        const std::uint64_t inRow = leftPair | rightPair | rowMiddle;
        // The colour comes left into a from a + 1, or goes right from a into a + 1.
        right |= ((m >> 1) & (leftPair | inColumn) & kColumnsTo6)
            | ((((m << 1) & (rightPair | inColumn)) >> 1) & kColumnsTo6);
        // The colour comes up into a from a + 8, or goes down from a into a + 8.
        down |= ((m >> 8) & (upPair | inRow)) | (((m << 8) & (downPair | inRow)) >> 8);
    }
    static int NthBit(std::uint64_t bits, int n)
    {
        for (; n > 0; --n) bits &= bits - 1;
        return __builtin_ctzll(bits);
    }
    // Cells that are in a run of three or more.
    std::uint64_t Lines() const
    {
        std::uint64_t all = 0;
        for (std::uint64_t m : masks_) {
            std::uint64_t h = m & (m << 1) & (m << 2) & kColumnsFrom2; // the right end of a row run
            std::uint64_t v = m & (m << 8) & (m << 16); // the lower end of a column run
            all |= h | h >> 1 | h >> 2 | v | v >> 8 | v >> 16;
        }
        return all;
    }
    void Swap(int a, int b)
    {
        const std::uint64_t both = 1ull << a | 1ull << b;
        masks_[colour_[a]] ^= both;
        masks_[colour_[b]] ^= both;
        std::swap(colour_[a], colour_[b]);
    }
    void Fill()
    {
        do {
            for (std::uint8_t& c : colour_) c = static_cast<std::uint8_t>(random_() % kColours);
            MasksFromColours();
        } while (Lines());
    }
    // Clears the cells, drops every column and refills from the top.
    void Drop(std::uint64_t cleared)
    {
        for (int column = 0; column < 8; ++column) {
            int write = 7;
            for (int row = 7; row >= 0; --row) {
                const int cell = row * 8 + column;
                if (!(cleared >> cell & 1)) colour_[write-- * 8 + column] = colour_[cell];
            }
            for (; write >= 0; --write)
                colour_[write * 8 + column] = static_cast<std::uint8_t>(random_() % kColours);
        }
        MasksFromColours();
    }
    void MasksFromColours()
    {
        masks_.fill(0);
        for (int cell = 0; cell < 64; ++cell) masks_[colour_[cell]] |= 1ull << cell;
    }

    std::mt19937_64 random_;
    std::array<std::uint8_t, 64> colour_ {};
    std::array<std::uint64_t, kColours> masks_ {};
};

} // namespace bench
