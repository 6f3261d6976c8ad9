// AES-CBC under text keys, the per-call vector of body encryption, zlib text and its failures.
#include <gtest/gtest.h>

#include "net/AESTool.h"
#include "net/AESUtils.h"
#include "net/ZipHelper.h"
#include "platform/headless/RecordingLogSink.h"
#include "state/Security.h"
#include "tools/sandbox/SandboxCrypto.h"

#include <spdlog/spdlog.h>

namespace lumorisle::testing {
namespace {

using NetWork::AESTool;
using NetWork::AESUtils;
using NetWork::ZipHelper;
using sandbox::SandboxCrypto;

// Checks the client's encryption and compression against fixed vectors and against SandboxCrypto,
// so a mistake that cancels out in a round trip still shows. AESTool works with a vector the
// caller supplies, AESUtils makes a new one per call and puts it in front of the sealed bytes, and
// ZipHelper wraps a zlib stream in Base64. Bad keys and damaged text must give an empty result.
// Unhex turns pairs of hex digits into the raw bytes of the vectors; an odd last digit is ignored.
std::string Unhex(const std::string& hex)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

TEST(AESTool, MatchesThePublishedCbcVectorsForAllThreeKeySizes)
{
    // The first block of the CBC examples for AES-128, -192 and -256 (NIST SP 800-38A, F.2).
    const std::string iv = Unhex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = Unhex("6bc1bee22e409f96e93d7e117393172a");
    struct Case {
        const char* key;
        const char* cipher;
    };
    for (Case c : { Case { "2b7e151628aed2a6abf7158809cf4f3c", "7649abac8119b246cee98e9b12e9197d" },
             Case { "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", "4f021db243bc633d7178183a9fa071e8" },
             Case { "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                 "f58c4c04d6e5f1ba779eabfb5f7bfbd6" } }) {
        SCOPED_TRACE(c.key);
        AESTool aes(Unhex(c.key), iv);
        ASSERT_TRUE(aes.IsUsable());
        auto sealed = aes.Encrypt(plain);
        ASSERT_TRUE(sealed);
        auto bytes = Security::FromBase64(*sealed);
        ASSERT_TRUE(bytes);
        ASSERT_EQ(bytes->size(), 32u) << "one block of text and one of padding";
        // Only the first block can be compared with the example; the second is the padding that a
        // text of exactly 16 bytes gets in full.
        EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 16), Unhex(c.cipher));
        EXPECT_EQ(aes.Decipher(*sealed), plain);
    }
}

TEST(AESTool, UnusableKeysAndDamagedTextFailWithoutAnAnswer)
{
    const std::string iv = "abcdefghijklmnop";
    // AES takes keys of 16, 24 or 32 bytes. The lengths here are none, one to either side of 16,
    // and one that is too long though a multiple of 16.
    for (std::string key :
        { std::string(), std::string(15, 'k'), std::string(17, 'k'), std::string(64, 'k') }) {
        AESTool aes(key, iv);
        EXPECT_FALSE(aes.IsUsable()) << key.size();
        EXPECT_FALSE(aes.Encrypt("x")) << key.size();
    }
    EXPECT_FALSE(AESTool(std::string(16, 'k'), "short").Encrypt("x"));

    AESTool aes(std::string(16, 'k'), iv);
    auto sealed = *aes.Encrypt("secret text");
    EXPECT_FALSE(aes.Decipher("not base64"));
    EXPECT_FALSE(aes.Decipher(""));
    // This is valid Base64 for three bytes, so it passes the decoding step and fails on the block
    // size.
    EXPECT_FALSE(aes.Decipher("QUJD")) << "not a whole block";
    std::string damaged = sealed;
    // The 11 bytes of text seal to 16, which is 24 characters of Base64 ending in two '='. The
    // sixth from the end is clear of that ending, so changing it really changes the data.
    damaged[damaged.size() - 6] = damaged[damaged.size() - 6] == 'A' ? 'B' : 'A';
    auto opened = aes.Decipher(damaged);
    // CBC carries no checksum: damaged text usually breaks the padding but can by chance open as
    // something else. Both outcomes are accepted, as long as the original text does not come back.
    EXPECT_TRUE(!opened || *opened != "secret text");
    EXPECT_EQ(aes.Decipher(sealed), "secret text");
    // The same key and vector give the same output, unlike AESUtils below.
    EXPECT_EQ(AESTool(std::string(16, 'k'), iv).Encrypt(""), AESTool(std::string(16, 'k'), iv).Encrypt(""));
}

TEST(AESUtils, EachCallCarriesItsOwnVectorInFront)
{
    const std::string key = "0123456789abcdef0123456789abcdef";
    const std::string plain = R"({"order_id":"GS1","signature":"abc"})";
    auto a = AESUtils::AESEncrypt(key, plain);
    auto b = AESUtils::AESEncrypt(key, plain);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    for (auto* sealed : { &*a, &*b }) {
        auto bytes = SandboxCrypto::FromBase64(*sealed);
        ASSERT_TRUE(bytes);
        // 16 bytes of vector, then the 36 bytes of text padded to 48.
        ASSERT_EQ(bytes->size(), 16u + 48u);
        EXPECT_EQ(SandboxCrypto::AesCbc(false, key, bytes->substr(0, 16), bytes->substr(16)), plain);
    }
    EXPECT_FALSE(AESUtils::AESEncrypt("twenty-characters!!!", plain));
}

TEST(ZipHelper, TextGoesThroughZlibAndBase64AndBack)
{
    // The last text holds a zero byte, so its length of 11 is given; without it the string would
    // end after 6 bytes.
    for (std::string text : { std::string(), std::string("hello"), std::string(100000, 'z'),
             std::string("caf\xC3\xA9 \x00 end", 11) }) {
        SCOPED_TRACE(text.size());
        std::string zipped = ZipHelper::ZipCompress(text);
        auto raw = SandboxCrypto::FromBase64(zipped);
        ASSERT_TRUE(raw);
        ASSERT_GE(raw->size(), 2u);
        EXPECT_EQ(static_cast<unsigned char>((*raw)[0]) & 0x0f, 8) << "a zlib stream: deflate method";
        // The two header bytes, read as one number, must divide by 31: 0x78 0x9C is 30876, or 31
        // times 996.
        EXPECT_EQ(
            ((static_cast<unsigned char>((*raw)[0]) << 8) | static_cast<unsigned char>((*raw)[1])) % 31, 0);
        EXPECT_EQ(SandboxCrypto::Inflate(*raw), text);
        EXPECT_EQ(ZipHelper::ZipDecompress(zipped), text);
    }
    // The other direction: a stream packed by the sandbox must open in the client.
    EXPECT_EQ(ZipHelper::ZipDecompress(SandboxCrypto::Base64(SandboxCrypto::Deflate("from the server"))),
        "from the server");
}

TEST(ZipHelper, BrokenInputGivesNothingAndALogLine)
{
    auto sink = std::make_shared<platform::RecordingLogSink>();
    spdlog::default_logger()->sinks().push_back(sink);
    std::string whole = SandboxCrypto::Deflate(std::string(5000, 'a') + "tail");
    // Packs to very little but opens to 200000 bytes, far over the limit of 1000 in its case. The
    // result must then be empty, not the first 1000 bytes.
    std::string bomb = SandboxCrypto::Base64(SandboxCrypto::Deflate(std::string(200000, 'x')));
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
    };
    Case cases[] = {
        { "not Base64", "@@@@", 1 << 20 },
        { "not zlib", SandboxCrypto::Base64("plain text, not compressed"), 1 << 20 },
        { "cut short", SandboxCrypto::Base64(whole.substr(0, whole.size() / 2)), 1 << 20 },
        { "longer than allowed", bomb, 1000 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink->TakeLines();
        EXPECT_EQ(ZipHelper::ZipDecompress(c.text, c.limit), "");
        auto lines = sink->TakeLines();
        // An empty text also unpacks to an empty string, so the log line is what marks a failure.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("[error] ZipDecompress fail ", 0), 0u) << lines[0];
    }
    // The default logger is shared by the whole process, so the sink is taken out again; comparing
    // pointers removes only this one.
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

} // namespace
} // namespace lumorisle::testing
