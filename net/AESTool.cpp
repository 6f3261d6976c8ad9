// AES-CBC through OpenSSL's EVP interface.
#include "net/AESTool.h"

#include <memory>
#include <vector>

#include <openssl/evp.h>

#include "state/Security.h"

namespace lumorisle::NetWork {

namespace {
// Picks the AES variant by key length in bytes; any other length gives null, which IsUsable and
// Cbc both take as a refusal.
const EVP_CIPHER* CipherFor(std::size_t keyLength)
{
    switch (keyLength) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}
} // namespace

// Lengths are not checked here: a wrong key or IV shows up later, as IsUsable false and nullopt
// from Encrypt and Decipher.
AESTool::AESTool(std::string key, std::string iv)
    : key_(std::move(key))
    , iv_(std::move(iv))
{
}

bool AESTool::IsUsable() const
{
    return CipherFor(key_.size()) && iv_.size() == 16;
}

// Both directions run through here, on raw bytes; each call makes its own context, so no chaining
// state carries over from one call to the next.
std::optional<std::string> AESTool::Cbc(
    bool encrypt, std::string_view key, std::string_view iv, std::string_view data)
{
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (!cipher || iv.size() != 16) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    auto k = reinterpret_cast<const unsigned char*>(key.data());
    auto v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) return std::nullopt;
    // Padding adds 1 to 16 bytes when encrypting: 16 bytes in give 32 out, 5 give 16. The spare
    // block covers the worst case, and the resize below trims it.
    std::string out(data.size() + 16, '\0');
    int written = 0, last = 0;
    auto o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(data.data()),
            static_cast<int>(data.size()))
        != 1)
        return std::nullopt;
    // Writes the last block behind what Update wrote. When decrypting, it fails on a partial block
    // or bad padding, which is how a wrong key usually shows.
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::optional<std::string> AESTool::Encrypt(std::string_view text) const
{
    auto cipher = Cbc(true, key_, iv_, text);
    if (!cipher) return std::nullopt;
    return Security::ToBase64(std::vector<std::uint8_t>(cipher->begin(), cipher->end()));
}

std::optional<std::string> AESTool::Decipher(std::string_view base64) const
{
    // Tested ahead of Cbc's own check to spare the decoding.
    if (!IsUsable()) return std::nullopt;
    auto bytes = Security::FromBase64(base64);
    if (!bytes || bytes->empty()) return std::nullopt;
    return Cbc(
        false, key_, iv_, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

} // namespace lumorisle::NetWork
