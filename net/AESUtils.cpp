// Body encryption with a per-call initialisation vector.
#include "net/AESUtils.h"

#include <cstdint>
#include <vector>

#include "engine/Random.h"
#include "net/AESTool.h"
#include "state/Security.h"

namespace lumorisle::NetWork {

std::optional<std::string> AESUtils::AESEncrypt(const std::string& key, std::string_view bytes)
{
    std::string iv(16, '\0');
    for (std::size_t i = 0; i < iv.size(); i += 8) {
        std::uint64_t bits = engine::Random::Next();
        for (std::size_t j = 0; j < 8; ++j) iv[i + j] = static_cast<char>((bits >> (8 * j)) & 0xff);
    }
    auto cipher = AESTool::Cbc(true, key, iv, bytes);
    if (!cipher) return std::nullopt;
    std::string all = iv + *cipher;
    return Security::ToBase64(std::vector<std::uint8_t>(all.begin(), all.end()));
}

} // namespace lumorisle::NetWork
