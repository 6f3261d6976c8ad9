// The game's MD5 against the RFC 1321 test suite and against OpenSSL, whole and streamed.
#include "state/MD5Core.h"
#include "engine/Random.h"
#include "state/MD5Managed.h"
#include "state/Security.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <vector>

using lumorisle::MD5Core;
using lumorisle::MD5Managed;

namespace {

// Compares three ways of hashing: MD5Core in one call, MD5Managed in pieces, and OpenSSL as the
// reference. OpenSslMd5 brings the library's result into the same digest type and lower-case hex,
// so plain strings can be compared. Random data and piece sizes come from the engine's generator,
// which the test seeds first so that a failure can be repeated.
std::string OpenSslMd5(const std::vector<std::uint8_t>& data)
{
    // The buffer is sized for OpenSSL's largest digest; MD5 fills only the first 16 bytes, and
    // just those are copied below.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EXPECT_EQ(EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr), 1);
    MD5Core::Digest d {};
    std::copy(digest, digest + 16, d.begin());
    return MD5Core::ToHex(d, false);
}

std::vector<std::uint8_t> RandomBytes(size_t n)
{
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(engine::Random::Range(0, 256));
    return bytes;
}

} // namespace

TEST(MD5Core, MatchesTheRfc1321TestSuite)
{
    const std::pair<const char*, const char*> suite[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
            "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a" },
    };
    // The two forms differ only in case: Security::Md5 gives lower-case hex and GetHashString
    // upper-case. The last two texts, of 62 and 80 characters, need a second 64-byte block.
    for (const auto& [text, hex] : suite) {
        SCOPED_TRACE(text);
        EXPECT_EQ(lumorisle::Security::Md5(text), hex);
        std::string upper = hex;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(MD5Core::GetHashString(std::string_view(text)), upper);
    }
}

// Lengths around the block and padding edges (55, 56, 63, 64, 119, 120 ...) and random ones, hashed
// whole by MD5Core and streamed through MD5Managed in random pieces.
TEST(MD5Core, AgreesWithOpenSslOnRandomInputs)
{
    engine::Random::Seed(1321);
    // Padding adds at least one byte and an 8-byte length. So 55 bytes just fill a block (55 + 1 +
    // 8 = 64) and 56 need another; 119 and 120 are the same edge one block later.
    std::vector<size_t> lengths = { 0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 4096 };
    for (int i = 0; i < 200; ++i) lengths.push_back(static_cast<size_t>(engine::Random::Range(0, 2000)));
    for (size_t length : lengths) {
        SCOPED_TRACE("length " + std::to_string(length));
        auto data = RandomBytes(length);
        std::string expected = OpenSslMd5(data);
        EXPECT_EQ(MD5Core::ToHex(MD5Core::GetHash(std::span<const std::uint8_t>(data)), false), expected);

        MD5Managed md5;
        size_t at = 0;
        while (at < data.size()) {
            // A piece may be empty, which must leave the hash as it was. For length 0 the loop
            // never runs, and HashFinal alone has to give the digest of no data.
            size_t piece = std::min(data.size() - at, static_cast<size_t>(engine::Random::Range(0, 150)));
            md5.HashCore(data, at, piece);
            at += piece;
        }
        EXPECT_EQ(MD5Core::ToHex(md5.HashFinal(), false), expected);
    }
}

TEST(MD5Managed, InitializeStartsOverAndBadRangesAreRefused)
{
    std::vector<std::uint8_t> abc = { 'a', 'b', 'c' };
    MD5Managed md5;
    // 100 bytes are one full block and 36 left over, so Initialize has to clear the running state,
    // the waiting bytes and the length count.
    md5.HashCore(RandomBytes(100), 0, 100);
    md5.Initialize();
    md5.HashCore(abc, 0, 3);
    EXPECT_EQ(MD5Core::ToHex(md5.HashFinal(), false), "900150983cd24fb0d6963f7d28e17f72");
    // Offset 2 with 2 bytes would end at 4 in a vector of 3. Offset 4 is refused even for 0 bytes,
    // since it already lies past the end.
    EXPECT_THROW(md5.HashCore(abc, 2, 2), std::out_of_range);
    EXPECT_THROW(md5.HashCore(abc, 4, 0), std::out_of_range);
}
