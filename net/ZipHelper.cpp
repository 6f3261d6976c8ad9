// Deflate and inflate through zlib.
#include "net/ZipHelper.h"

#include <cstdint>
#include <vector>

#include <spdlog/spdlog.h>
#include <zlib.h>

#include "state/Security.h"

namespace lumorisle::NetWork {

// Packs text as zlib data inside Base64 and unpacks it again, in chunks and up to a size limit.
// Both directions return an empty string on failure, so after unpacking an empty result can also
// mean that the packed text was empty.
std::string ZipHelper::ZipCompress(std::string_view text)
{
    // The worst-case size; compress2 replaces it with the real length, to which out is then cut.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
            static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION)
        != Z_OK)
        return {};
    out.resize(size);
    return Security::ToBase64(out);
}

std::string ZipHelper::ZipDecompress(std::string_view base64, std::size_t maxBytes)
{
    auto fail = [](const std::string& why) {
        spdlog::error("ZipDecompress fail {}", why);
        return std::string();
    };
    auto bytes = Security::FromBase64(base64);
    if (!bytes) return fail("the text is not Base64");
    // Zeroed fields make zlib use its default allocators.
    z_stream zs {};
    if (inflateInit(&zs) != Z_OK) return fail("zlib could not start");
    zs.next_in = bytes->data();
    zs.avail_in = static_cast<uInt>(bytes->size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - zs.avail_out);
        // Tested after each chunk, so out passes the limit by at most 16384 bytes.
        if (out.size() > maxBytes) {
            inflateEnd(&zs);
            return fail("the inflated text is longer than " + std::to_string(maxBytes) + " bytes");
        }
        // A full chunk may mean that more output is waiting, so only spare room together with
        // used-up input counts as the end.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_BUF_ERROR; // input ended before the stream did
            break;
        }
    }
    // zlib sets msg for damaged data but not when the input merely ends, hence the fallback text.
    std::string why = zs.msg ? zs.msg : "the data is cut short";
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return fail(why);
    return out;
}

} // namespace lumorisle::NetWork
