// Body encryption with a per-call initialisation vector.
#include "net/AESUtils.h"

#include <cstdint>
#include <vector>

#include <openssl/rand.h>

#include "net/AESTool.h"
#include "state/Security.h"

namespace lumorisle::NetWork {

std::optional<std::string> AESUtils::AESEncrypt(const std::string& key, std::string_view bytes)
{
    // A fresh vector from the secure source for every body: a predictable or repeated one would let
    // an observer tell equal bodies apart and is never drawn from the game's seeded random.
    std::string iv(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), static_cast<int>(iv.size())) != 1)
        return std::nullopt;
    auto cipher = AESTool::Cbc(true, key, iv, bytes);
    if (!cipher) return std::nullopt;
    std::string all = iv + *cipher;
    return Security::ToBase64(std::vector<std::uint8_t>(all.begin(), all.end()));
}

} // namespace lumorisle::NetWork
