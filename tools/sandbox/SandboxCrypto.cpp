// OpenSSL and zlib calls of the sandbox servers.
#include "tools/sandbox/SandboxCrypto.h"

#include <cctype>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

namespace lumorisle::sandbox {

namespace {
// Gives two lower-case hex digits for each digest byte, so 32 characters for MD5 and 40 for SHA-1.
// A failed digest gives an empty string.
std::string DigestHex(const EVP_MD* md, std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(text.data(), text.size(), digest, &length, md, nullptr)) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first: 0x3a becomes "3" and then "a".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}
} // namespace

std::string SandboxCrypto::Md5Hex(std::string_view text)
{
    return DigestHex(EVP_md5(), text);
}

std::string SandboxCrypto::Sha1Hex(std::string_view text)
{
    return DigestHex(EVP_sha1(), text);
}

std::string SandboxCrypto::Base64(std::string_view bytes)
{
    // Each started group of 3 bytes takes 4 characters, and EVP_EncodeBlock also writes a closing
    // NUL: 4 bytes need 4 * 2 + 1 = 9.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    // The returned length leaves the NUL out, so this cuts it off.
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> SandboxCrypto::FromBase64(std::string_view text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    // EVP_DecodeBlock skips white space at the ends by itself, so the characters are checked first
    // to keep the format strict.
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='))
            return std::nullopt;
    std::string out(text.size() / 4 * 3 + 1, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    // EVP_DecodeBlock counts padding as zero bytes, so its length is a multiple of 3. "QQ==" gives
    // 3, and taking off the 2 padding signs leaves the single byte "A".
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::optional<std::string> SandboxCrypto::AesCbc(
    bool encrypt, std::string_view key, std::string_view iv, std::string_view data)
{
    const EVP_CIPHER* cipher = key.size() == 16 ? EVP_aes_128_cbc()
        : key.size() == 24                      ? EVP_aes_192_cbc()
        : key.size() == 32                      ? EVP_aes_256_cbc()
                                                : nullptr;
    // OpenSSL reads the key and iv through bare pointers, so their lengths have to be checked
    // before the call.
    if (!cipher || iv.size() != 16) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx
        || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
               reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0)
            != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes when encrypting, so 32 spare bytes are enough. Sixteen bytes of
    // plain text become 32.
    std::string out(data.size() + 32, '\0');
    int a = 0, b = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // The final call writes after the bytes of the update. When decrypting, it fails if the
    // padding is malformed, as it usually is with a wrong key.
    if (EVP_CipherUpdate(ctx.get(), o, &a, reinterpret_cast<const unsigned char*>(data.data()),
            static_cast<int>(data.size()))
            != 1
        || EVP_CipherFinal_ex(ctx.get(), o + a, &b) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(a + b));
    return out;
}

std::string SandboxCrypto::Deflate(std::string_view bytes)
{
    // size goes in as the room available and comes back as the length used, which is why the
    // string is cut afterwards.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()))
        != Z_OK)
        return {};
    out.resize(size);
    return out;
}

// Unpacks a whole zlib stream. Input that is damaged, cut short or larger than maxBytes when
// unpacked gives nothing, never a partial result.
std::optional<std::string> SandboxCrypto::Inflate(std::string_view bytes, std::size_t maxBytes)
{
    z_stream zs {};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[8192];
    int rc;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - zs.avail_out);
        // The limit is checked after each chunk, so memory use passes it by at most 8192 bytes.
        // Replacing rc ends the loop and also fails the check below, even if the stream had just
        // ended.
        if (out.size() > maxBytes) rc = Z_MEM_ERROR;
    } while (rc == Z_OK && (zs.avail_in > 0 || zs.avail_out == 0));
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

std::string SandboxCrypto::RandomText(std::size_t count)
{
    static const char* chars = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    while (out.size() < count) {
        unsigned char bytes[64];
        // A failing generator gives an empty string and not a shorter one, even when earlier
        // rounds had filled part of it.
        if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
        for (unsigned char b : bytes)
            if (b < 252 && out.size() < count) out += chars[b % 36]; // 252 = 7 × 36: no bias
    }
    return out;
}

} // namespace lumorisle::sandbox
