// SHA-1 through OpenSSL.
#include "net/Sha1.h"

#include <openssl/evp.h>

namespace lumorisle::NetWork {

// Hashes the bytes with OpenSSL and spells the digest out in hexadecimal; a failed digest call
// gives an empty string.
std::string Sha1::Hex(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr)) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first: 0x3f gives '3', then 'f'.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

} // namespace lumorisle::NetWork
