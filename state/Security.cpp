// The scrambling of stored values (AES with a random key carried in the text) and MD5 hex digests.
#include "state/Security.h"

#include "state/MD5Managed.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace lumorisle {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One whole AES-128-CBC/PKCS#7 pass; nothing when the cipher refuses (wrong padding).
std::optional<std::vector<std::uint8_t>> Aes128Cbc(
    bool encrypt, const std::string& key, const std::uint8_t* data, size_t size)
{
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || key.size() != 16) return std::nullopt;
    auto keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // The key doubles as the initialisation vector, as the stored form requires.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keyBytes, keyBytes, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    std::vector<std::uint8_t> out(size + 16);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data, static_cast<int>(size)) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}

int Base64Value(char c)
{
    auto p = Security::Base64Code.find(c);
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

} // namespace

std::string Security::RandomKey()
{
    // The key is also the cipher's initialisation vector, so it comes from the secure source; a draw
    // from the game's seeded random would also shift every gameplay draw after a save.
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("the system's secure random source failed");
    std::string key(16, 'A');
    // 256 is a multiple of 64: every character is equally likely.
    for (size_t i = 0; i < key.size(); ++i) key[i] = Base64Code[bytes[i] % 64];
    return key;
}

std::string Security::ToBase64(const std::vector<std::uint8_t>& bytes)
{
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(n));
    return text;
}

std::optional<std::vector<std::uint8_t>> Security::FromBase64(std::string_view text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (Base64Value(text[i]) < 0) return std::nullopt;
    if (padding > 0) {
        // The bits of the last character that carry no byte must be zero.
        int last = Base64Value(text[text.size() - padding - 1]);
        int unusedMask = padding == 1 ? 0x03 : 0x0F;
        if ((last & unusedMask) != 0) return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(
        bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(n) - padding);
    return bytes;
}

std::string Security::Encrypt(std::string_view input)
{
    std::string key = RandomKey();
    auto cipher = Aes128Cbc(true, key, reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    // Encrypting with a 16-byte key cannot be refused; an empty cipher text would read back as nothing.
    std::string b64 = cipher ? ToBase64(*cipher) : std::string();
    b64.insert(b64.size() % 16, key);
    return b64;
}

std::optional<std::string> Security::Decrypt(std::string_view input)
{
    if (input.size() < 16) return std::nullopt;
    size_t p = input.size() % 16;
    std::string key(input.substr(p, 16));
    std::string rest(input.substr(0, p));
    rest.append(input.substr(p + 16));
    auto cipher = FromBase64(rest);
    if (!cipher || cipher->empty()) return std::nullopt;
    auto plain = Aes128Cbc(false, key, cipher->data(), cipher->size());
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::string Security::Md5(std::string_view input)
{
    MD5Managed md5;
    auto digest
        = md5.ComputeHash(std::span(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
    return MD5Core::ToHex(digest, false);
}

} // namespace lumorisle
