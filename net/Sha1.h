// SHA-1 digests as hexadecimal text, for the game server's signatures.
#pragma once

#include <string>
#include <string_view>

namespace lumorisle::NetWork {

class Sha1 {
public:
    // SHA-1 of the bytes of text as 40 lower-case hexadecimal digits.
    static std::string Hex(std::string_view text);
};

} // namespace lumorisle::NetWork
