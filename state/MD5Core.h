// The game's own MD5 (RFC 1321): one-shot digests and the block steps the streaming hasher uses.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lumorisle {

// The four 32-bit chaining words of MD5.
struct ABCDStruct {
    std::uint32_t A = 0x67452301;
    std::uint32_t B = 0xefcdab89;
    std::uint32_t C = 0x98badcfe;
    std::uint32_t D = 0x10325476;
};

// Digests for Security.Md5 (through MD5Managed) and for anyone who needs a one-shot MD5.
class MD5Core {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static Digest GetHash(std::span<const std::uint8_t> input);
    // The digest of the bytes of input (the game's text is UTF-8).
    static Digest GetHash(std::string_view input);
    // The digest as 32 uppercase hexadecimal digits.
    static std::string GetHashString(std::span<const std::uint8_t> input);
    static std::string GetHashString(std::string_view input);

    // One 64-byte compression step over input[ibStart .. ibStart + 64).
    static void GetHashBlock(std::span<const std::uint8_t> input, ABCDStruct& abcd, std::size_t ibStart);
    // Pads the last cbSize (< 64) bytes from ibStart, appends the message length in bits
    // (little-endian) and returns the digest.
    static Digest GetHashFinalBlock(std::span<const std::uint8_t> input, std::size_t ibStart,
        std::size_t cbSize, ABCDStruct abcd, std::uint64_t len);

    // The four round functions: a = b + ((a + f(b, c, d) + x + t) <<< s).
    static std::uint32_t r1(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
        std::uint32_t x, int s, std::uint32_t t);
    static std::uint32_t r2(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
        std::uint32_t x, int s, std::uint32_t t);
    static std::uint32_t r3(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
        std::uint32_t x, int s, std::uint32_t t);
    static std::uint32_t r4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
        std::uint32_t x, int s, std::uint32_t t);
    // Rotate left by s bits.
    static std::uint32_t LSR(std::uint32_t i, int s);
    // Sixteen little-endian words from input[ibStart .. ibStart + 64).
    static std::array<std::uint32_t, 16> Converter(std::span<const std::uint8_t> input, std::size_t ibStart);

    static std::string ToHex(const Digest& digest, bool upperCase);
};

} // namespace lumorisle
