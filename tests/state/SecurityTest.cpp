// The scrambling of stored values: its layout, round trips, and refusing damaged text.
#include "state/Security.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

using lumorisle::Security;

namespace {

bool IsBase64Char(char c)
{
    return Security::Base64Code.find(c) != std::string_view::npos || c == '=';
}

} // namespace

TEST(Security, EncryptingNothingGives40CharactersWithTheKeyAtIndex8)
{
    engine::Random::Seed(7);
    std::string out = Security::Encrypt("");
    ASSERT_EQ(out.size(), 40u);
    // 24 Base64 characters of one padded block, the 16-character key inserted at 24 mod 16 = 8.
    std::string b64 = out.substr(0, 8) + out.substr(24);
    EXPECT_EQ(b64.substr(22), "==");
    std::string key = out.substr(8, 16);
    for (char c : key) EXPECT_NE(Security::Base64Code.find(c), std::string_view::npos) << key;
    EXPECT_EQ(Security::Decrypt(out), std::optional<std::string>(""));
}

TEST(Security, RoundTripsAndPlacesTheKeyAtLengthMod16)
{
    engine::Random::Seed(8);
    const std::string cases[] = {
        "",
        "a",
        "exactly 16 bytes",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UserModel />",
        "\xC3\xA9t\xC3\xA9 \xE2\x98\x85 \xF0\x9F\x8D\x92 \xE6\x97\xA5\xE6\x9C\xAC",
        std::string(10 * 1024, 'x') + "end",
        std::string("nul\0inside", 10),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        std::string out = Security::Encrypt(text);
        size_t cipherBytes = (text.size() / 16 + 1) * 16;
        size_t b64 = 4 * ((cipherBytes + 2) / 3);
        ASSERT_EQ(out.size(), b64 + 16);
        for (char c : out) ASSERT_TRUE(IsBase64Char(c)) << out;
        // The key sits at n mod 16; taking it out leaves a Base64 text ending with its padding.
        size_t p = out.size() % 16;
        EXPECT_EQ(p, b64 % 16);
        std::string rest = out.substr(0, p) + out.substr(p + 16);
        EXPECT_TRUE(Security::FromBase64(rest).has_value());
        EXPECT_EQ(Security::Decrypt(out), std::optional<std::string>(text));
    }
}

TEST(Security, TwoEncryptionsOfOneTextDiffer)
{
    engine::Random::Seed(9);
    std::set<std::string> outputs;
    for (int i = 0; i < 20; ++i) {
        std::string out = Security::Encrypt("same text");
        EXPECT_EQ(Security::Decrypt(out), std::optional<std::string>("same text"));
        outputs.insert(out);
    }
    EXPECT_EQ(outputs.size(), 20u);
}

TEST(Security, DecryptRefusesMalformedText)
{
    engine::Random::Seed(10);
    std::string good = Security::Encrypt("<GameModel />");
    size_t p = good.size() % 16;
    std::string withoutPadding = good;
    withoutPadding.erase(withoutPadding.size() - 1); // length changes, so the key is looked for elsewhere
    const std::pair<const char*, std::string> cases[] = {
        { "empty", "" },
        { "shorter than a key", "ABCDEFGHIJKLMNO" },
        { "only a key", "ABCDEFGHIJKLMNOP" },
        { "not Base64", good.substr(0, p) + good.substr(p, 16) + std::string(good.size() - p - 16, '*') },
        { "a character short", withoutPadding },
        { "cipher text not a whole block", "AAAAABCDEFGHIJKLMNOPAAAAAAAAAAAAAAA=" },
    };
    for (const auto& [name, text] : cases) EXPECT_FALSE(Security::Decrypt(text).has_value()) << name;
}

// The key is drawn from the secure generator and nothing authenticates the text: with another key the padding
// check alone refuses most texts, and the few that pass it never read back as what was written (the model
// reader then falls back to its defaults).
TEST(Security, AnotherKeyNeverReadsBackTheText)
{
    int refused = 0;
    for (int i = 0; i < 200; ++i) {
        std::string good = Security::Encrypt("<GameModel />");
        size_t p = good.size() % 16;
        std::string otherKey = good;
        otherKey[p] = otherKey[p] == 'A' ? 'B' : 'A';
        std::optional<std::string> read = Security::Decrypt(otherKey);
        if (!read) ++refused;
        EXPECT_NE(read, std::optional<std::string>("<GameModel />"));
    }
    EXPECT_GT(refused, 150);
}

TEST(Security, FromBase64ReadsOnlyCanonicalText)
{
    using Bytes = std::vector<std::uint8_t>;
    EXPECT_EQ(Security::FromBase64(""), Bytes {});
    EXPECT_EQ(Security::FromBase64("TWE="), (Bytes { 'M', 'a' }));
    EXPECT_EQ(Security::FromBase64("TQ=="), (Bytes { 'M' }));
    EXPECT_EQ(Security::FromBase64("TWFu"), (Bytes { 'M', 'a', 'n' }));
    EXPECT_EQ(Security::ToBase64(Bytes { 'M', 'a' }), "TWE=");
    for (const char* bad : { "TWE", "TW=E", "TR==", "TWF=", "T===", "====", "TWE=TWE=", "TW\nE=", "TWE-" })
        EXPECT_FALSE(Security::FromBase64(bad).has_value()) << bad;
}
