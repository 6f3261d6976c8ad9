// The game's own MD5 (RFC 1321): one-shot digests and the block steps the streaming hasher uses.
#include "state/MD5Core.h"

#include <stdexcept>

namespace lumorisle {

// Turns a byte range into its 16-byte MD5 digest. Whole 64-byte blocks go through GetHashBlock,
// which updates the chaining words in place; the 0 to 63 bytes left over go to GetHashFinalBlock,
// which pads them, adds the length and writes the words out as the digest. Nothing is kept between
// calls: the chaining words live in the caller's ABCDStruct, so a caller must start from a default
// one and pass the blocks in message order.
MD5Core::Digest MD5Core::GetHash(std::span<const std::uint8_t> input)
{
    ABCDStruct abcd;
    std::size_t start = 0;
    while (input.size() - start >= 64) {
        GetHashBlock(input, abcd, start);
        start += 64;
    }
    // Called even when nothing is left over, as for empty input, because MD5 always adds padding.
    // The length is that of the whole message: 130 bytes compress blocks at 0 and 64, leave 2
    // bytes here and pass 1040 bits.
    return GetHashFinalBlock(
        input, start, input.size() - start, abcd, static_cast<std::uint64_t>(input.size()) * 8);
}

MD5Core::Digest MD5Core::GetHash(std::string_view input)
{
    return GetHash(std::span(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
}

std::string MD5Core::GetHashString(std::span<const std::uint8_t> input)
{
    // Uppercase here, while Security::Md5 asks ToHex for lowercase, so the two texts of one digest
    // don't compare equal.
    return ToHex(GetHash(input), true);
}

std::string MD5Core::GetHashString(std::string_view input)
{
    return ToHex(GetHash(input), true);
}

std::string MD5Core::ToHex(const Digest& digest, bool upperCase)
{
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    // High half first, with leading zeros kept: byte 0x0A gives "0A", so the text always has 32
    // digits.
    for (std::uint8_t b : digest) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// abcd is taken by value, so a caller's chaining words stay as they were. len must also count the
// blocks compressed earlier, not just cbSize.
MD5Core::Digest MD5Core::GetHashFinalBlock(std::span<const std::uint8_t> input, std::size_t ibStart,
    std::size_t cbSize, ABCDStruct abcd, std::uint64_t len)
{
    // Testing ibStart first keeps the subtraction from wrapping below zero. A cbSize of 64 would
    // leave no room for the padding byte.
    if (cbSize >= 64 || ibStart > input.size() || input.size() - ibStart < cbSize)
        throw std::out_of_range("MD5 final block outside its input");
    std::array<std::uint8_t, 64> working {};
    for (std::size_t i = 0; i < cbSize; ++i) working[i] = input[ibStart + i];
    // A single 1 bit marks the end of the message; without it, messages differing only in trailing
    // zero bytes would fill the block alike.
    working[cbSize] = 0x80;
    auto putLength = [&](std::array<std::uint8_t, 64>& block) {
        for (int i = 0; i < 8; ++i)
            block[56 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(len >> (8 * i));
    };
    // 55 bytes plus the padding byte end at offset 56, just where the 8 length bytes begin. With
    // 56 bytes the padding byte would itself sit in the length field.
    if (cbSize <= 55) {
        putLength(working);
        GetHashBlock(working, abcd, 0);
    } else {
        // The padding byte filled this block: the length goes into one more.
        GetHashBlock(working, abcd, 0);
        // The message bytes are already compressed, so they must not enter the second block, which
        // holds only zeros and the length.
        working.fill(0);
        putLength(working);
        GetHashBlock(working, abcd, 0);
    }
    Digest digest;
    const std::uint32_t words[4] = { abcd.A, abcd.B, abcd.C, abcd.D };
    // Each word is written low byte first: 0x67452301 becomes 01 23 45 67.
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 4; ++i)
            digest[static_cast<std::size_t>(w * 4 + i)] = static_cast<std::uint8_t>(words[w] >> (8 * i));
    return digest;
}

void MD5Core::GetHashBlock(std::span<const std::uint8_t> input, ABCDStruct& abcd, std::size_t ibStart)
{
    // Converter throws on a short range before abcd has been touched.
    auto x = Converter(input, ibStart);
    std::uint32_t a = abcd.A, b = abcd.B, c = abcd.C, d = abcd.D;

    // Each step replaces one word and feeds the next step, so the lines can't be reordered. This
    // round reads the message words in order, 0 to 15.
    a = r1(a, b, c, d, x[0], 7, 0xd76aa478);
    d = r1(d, a, b, c, x[1], 12, 0xe8c7b756);
    c = r1(c, d, a, b, x[2], 17, 0x242070db);
    b = r1(b, c, d, a, x[3], 22, 0xc1bdceee);
    a = r1(a, b, c, d, x[4], 7, 0xf57c0faf);
    d = r1(d, a, b, c, x[5], 12, 0x4787c62a);
    c = r1(c, d, a, b, x[6], 17, 0xa8304613);
    b = r1(b, c, d, a, x[7], 22, 0xfd469501);
    a = r1(a, b, c, d, x[8], 7, 0x698098d8);
    d = r1(d, a, b, c, x[9], 12, 0x8b44f7af);
    c = r1(c, d, a, b, x[10], 17, 0xffff5bb1);
    b = r1(b, c, d, a, x[11], 22, 0x895cd7be);
    a = r1(a, b, c, d, x[12], 7, 0x6b901122);
    d = r1(d, a, b, c, x[13], 12, 0xfd987193);
    c = r1(c, d, a, b, x[14], 17, 0xa679438e);
    b = r1(b, c, d, a, x[15], 22, 0x49b40821);

    // The word index starts at 1 and grows by 5 modulo 16: 1, 6, 11, 0 and so on.
    a = r2(a, b, c, d, x[1], 5, 0xf61e2562);
    d = r2(d, a, b, c, x[6], 9, 0xc040b340);
    c = r2(c, d, a, b, x[11], 14, 0x265e5a51);
    b = r2(b, c, d, a, x[0], 20, 0xe9b6c7aa);
    a = r2(a, b, c, d, x[5], 5, 0xd62f105d);
    d = r2(d, a, b, c, x[10], 9, 0x02441453);
    c = r2(c, d, a, b, x[15], 14, 0xd8a1e681);
    b = r2(b, c, d, a, x[4], 20, 0xe7d3fbc8);
    a = r2(a, b, c, d, x[9], 5, 0x21e1cde6);
    d = r2(d, a, b, c, x[14], 9, 0xc33707d6);
    c = r2(c, d, a, b, x[3], 14, 0xf4d50d87);
    b = r2(b, c, d, a, x[8], 20, 0x455a14ed);
    a = r2(a, b, c, d, x[13], 5, 0xa9e3e905);
    d = r2(d, a, b, c, x[2], 9, 0xfcefa3f8);
    c = r2(c, d, a, b, x[7], 14, 0x676f02d9);
    b = r2(b, c, d, a, x[12], 20, 0x8d2a4c8a);

    // Here the index starts at 5 and grows by 3 modulo 16: 5, 8, 11, 14, 1.
    a = r3(a, b, c, d, x[5], 4, 0xfffa3942);
    d = r3(d, a, b, c, x[8], 11, 0x8771f681);
    c = r3(c, d, a, b, x[11], 16, 0x6d9d6122);
    b = r3(b, c, d, a, x[14], 23, 0xfde5380c);
    a = r3(a, b, c, d, x[1], 4, 0xa4beea44);
    d = r3(d, a, b, c, x[4], 11, 0x4bdecfa9);
    c = r3(c, d, a, b, x[7], 16, 0xf6bb4b60);
    b = r3(b, c, d, a, x[10], 23, 0xbebfbc70);
    a = r3(a, b, c, d, x[13], 4, 0x289b7ec6);
    d = r3(d, a, b, c, x[0], 11, 0xeaa127fa);
    c = r3(c, d, a, b, x[3], 16, 0xd4ef3085);
    b = r3(b, c, d, a, x[6], 23, 0x04881d05);
    a = r3(a, b, c, d, x[9], 4, 0xd9d4d039);
    d = r3(d, a, b, c, x[12], 11, 0xe6db99e5);
    c = r3(c, d, a, b, x[15], 16, 0x1fa27cf8);
    b = r3(b, c, d, a, x[2], 23, 0xc4ac5665);

    // Here it starts at 0 and grows by 7 modulo 16: 0, 7, 14, 5.
    a = r4(a, b, c, d, x[0], 6, 0xf4292244);
    d = r4(d, a, b, c, x[7], 10, 0x432aff97);
    c = r4(c, d, a, b, x[14], 15, 0xab9423a7);
    b = r4(b, c, d, a, x[5], 21, 0xfc93a039);
    a = r4(a, b, c, d, x[12], 6, 0x655b59c3);
    d = r4(d, a, b, c, x[3], 10, 0x8f0ccc92);
    c = r4(c, d, a, b, x[10], 15, 0xffeff47d);
    b = r4(b, c, d, a, x[1], 21, 0x85845dd1);
    a = r4(a, b, c, d, x[8], 6, 0x6fa87e4f);
    d = r4(d, a, b, c, x[15], 10, 0xfe2ce6e0);
    c = r4(c, d, a, b, x[6], 15, 0xa3014314);
    b = r4(b, c, d, a, x[13], 21, 0x4e0811a1);
    a = r4(a, b, c, d, x[4], 6, 0xf7537e82);
    d = r4(d, a, b, c, x[11], 10, 0xbd3af235);
    c = r4(c, d, a, b, x[2], 15, 0x2ad7d2bb);
    b = r4(b, c, d, a, x[9], 21, 0xeb86d391);

    // Adding to the old values, modulo 2^32, chains this block to those before it.
    abcd.A += a;
    abcd.B += b;
    abcd.C += c;
    abcd.D += d;
}

std::uint32_t MD5Core::r1(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
    int s, std::uint32_t t)
{
    // Bit by bit, b chooses: c where b is 1, d where it is 0.
    return b + LSR(a + ((b & c) | (~b & d)) + x + t, s);
}

std::uint32_t MD5Core::r2(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
    int s, std::uint32_t t)
{
    // Here d chooses: b where d is 1, c where it is 0.
    return b + LSR(a + ((b & d) | (c & ~d)) + x + t, s);
}

std::uint32_t MD5Core::r3(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
    int s, std::uint32_t t)
{
    return b + LSR(a + (b ^ c ^ d) + x + t, s);
}

std::uint32_t MD5Core::r4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
    int s, std::uint32_t t)
{
    return b + LSR(a + (c ^ (b | ~d)) + x + t, s);
}

std::uint32_t MD5Core::LSR(std::uint32_t i, int s)
{
    s &= 31;
    // A shift by 32 is undefined in C++, hence the separate case for 0. Example: 0x80000001
    // rotated by 4 gives 0x00000018.
    return s == 0 ? i : (i << s) | (i >> (32 - s));
}

std::array<std::uint32_t, 16> MD5Core::Converter(std::span<const std::uint8_t> input, std::size_t ibStart)
{
    if (ibStart > input.size() || input.size() - ibStart < 64)
        throw std::out_of_range("MD5 block outside its input");
    std::array<std::uint32_t, 16> words;
    for (std::size_t i = 0; i < 16; ++i) {
        std::size_t p = ibStart + i * 4;
        // The casts come before the shifts because a byte would otherwise promote to signed int.
        // Bytes 01 02 03 04 give 0x04030201 on any host.
        words[i] = static_cast<std::uint32_t>(input[p]) | static_cast<std::uint32_t>(input[p + 1]) << 8
            | static_cast<std::uint32_t>(input[p + 2]) << 16 | static_cast<std::uint32_t>(input[p + 3]) << 24;
    }
    return words;
}

} // namespace lumorisle
