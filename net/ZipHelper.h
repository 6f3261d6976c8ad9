// zlib-format (RFC 1950) compression of text carried as Base64, for the game server's bodies.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumorisle::NetWork {

class ZipHelper {
public:
    // Base64 of the zlib deflate of the text's bytes.
    static std::string ZipCompress(std::string_view text);
    // The reverse. On any failure (not Base64, not zlib data, damaged, longer than maxBytes once
    // inflated) the error log line "ZipDecompress fail " + the reason, and "".
    static std::string ZipDecompress(std::string_view base64, std::size_t maxBytes = 16 * 1024 * 1024);
};

} // namespace lumorisle::NetWork
