// The scrambling of stored values (AES with a random key carried in the text) and MD5 hex digests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumorisle {

// Used by Storage for every stored model and by the framework JSON helper.
class Security {
public:
    // The standard Base64 alphabet: the characters of random keys.
    static constexpr std::string_view Base64Code
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    // AES-128-CBC with PKCS#7 padding under a fresh random 16-character key (also the IV); the
    // Base64 of the cipher text with the key inserted at index (Base64 length) mod 16.
    static std::string Encrypt(std::string_view input);
    // The plaintext of an Encrypt result; nothing when the text is shorter than 16 characters,
    // not canonical Base64 once the key is taken out, or does not decrypt (wrong padding).
    static std::optional<std::string> Decrypt(std::string_view input);
    // MD5 of the bytes of input as 32 lowercase hexadecimal digits.
    static std::string Md5(std::string_view input);

    // Standard Base64 with "=" padding.
    static std::string ToBase64(const std::vector<std::uint8_t>& bytes);
    // Only canonical Base64 is read: length a multiple of 4, "=" only as the final padding, and
    // unused bits of the last character zero. Nothing otherwise.
    static std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);

private:
    // 16 characters drawn uniformly from Base64Code through OpenSSL's secure random source.
    static std::string RandomKey();
};

} // namespace lumorisle
