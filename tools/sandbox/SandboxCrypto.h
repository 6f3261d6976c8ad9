// The sandbox servers' own hashing, Base64, AES and zlib, written apart from the game's client code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumorisle::sandbox {

class SandboxCrypto {
public:
    static std::string Md5Hex(std::string_view text);
    static std::string Sha1Hex(std::string_view text);
    static std::string Base64(std::string_view bytes);
    // Nothing when text is not standard padded Base64.
    static std::optional<std::string> FromBase64(std::string_view text);
    // AES-CBC with PKCS#7 padding; key 16, 24 or 32 bytes, iv 16 bytes; nothing on failure.
    static std::optional<std::string> AesCbc(
        bool encrypt, std::string_view key, std::string_view iv, std::string_view data);
    static std::string Deflate(std::string_view bytes);
    static std::optional<std::string> Inflate(
        std::string_view bytes, std::size_t maxBytes = 16 * 1024 * 1024);
    // count bytes from the system's secure generator, as lower-case letters and digits.
    static std::string RandomText(std::size_t count);
};

} // namespace lumorisle::sandbox
