// AES-CBC encryption of the game server's bodies: a fresh initialisation vector travels in front.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumorisle::NetWork {

class AESUtils {
public:
    // Base64 of (16-byte initialisation vector + AES-CBC/PKCS#7 cipher text of bytes) under the key
    // text's UTF-8 bytes (16, 24 or 32 of them); nothing for a key of another length. The vector is
    // drawn fresh for every call.
    static std::optional<std::string> AESEncrypt(const std::string& key, std::string_view bytes);
};

} // namespace lumorisle::NetWork
