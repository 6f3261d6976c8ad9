// AES-CBC with PKCS#7 padding under a text key and a text initialisation vector (card-page scripts).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumorisle::NetWork {

// The key's UTF-8 bytes are the AES key (16, 24 or 32 bytes: AES-128, -192 or -256); the vector's
// are the initialisation vector (16 bytes). Other lengths make every operation fail.
class AESTool {
public:
    AESTool(std::string key, std::string iv);

    bool IsUsable() const;
    // The text's bytes encrypted, in standard Base64; nothing when the key or vector is unusable.
    std::optional<std::string> Encrypt(std::string_view text) const;
    // The text of a Base64 cipher text; nothing when it is not Base64, does not decrypt (wrong key,
    // damaged padding) or the key or vector is unusable.
    std::optional<std::string> Decipher(std::string_view base64) const;

    // The raw operation under bytes of any key length above; nothing on any failure.
    static std::optional<std::string> Cbc(
        bool encrypt, std::string_view key, std::string_view iv, std::string_view data);

private:
    std::string key_, iv_;
};

} // namespace lumorisle::NetWork
