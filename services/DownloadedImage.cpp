// Recognising downloaded pictures by their headers.
#include "services/DownloadedImage.h"

#include <cstdint>

namespace lumorisle {

namespace {
// Recognises a picture by its leading bytes and reads its pixel size without decoding it.
// FromBytes tries the PNG, JPEG and GIF readers in turn; each checks the buffer length before it
// reads, returns false on a mismatch or a zero size, and on success leaves the size in its two
// references. The byte helpers do no bounds checks of their own, so their callers must.
std::uint32_t Byte(const std::string& b, size_t i)
{
    // Plain char may be signed; without the cast 0xFF would widen to 0xFFFFFFFF and spoil the
    // shifts.
    return static_cast<unsigned char>(b[i]);
}
std::uint32_t Big16(const std::string& b, size_t i)
{
    return Byte(b, i) << 8 | Byte(b, i + 1);
}
std::uint32_t Big32(const std::string& b, size_t i)
{
    return Big16(b, i) << 16 | Big16(b, i + 2);
}
std::uint32_t Little16(const std::string& b, size_t i)
{
    return Byte(b, i) | Byte(b, i + 1) << 8;
}

bool Png(const std::string& b, int& w, int& h)
{
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes are the signature (8), the chunk length (4), the IHDR tag (4), then width and
    // height (4 each).
    if (b.size() < 24 || b.compare(0, 8, signature) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    std::uint32_t width = Big32(b, 16), height = Big32(b, 20);
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

bool Jpeg(const std::string& b, int& w, int& h)
{
    if (b.size() < 4 || Byte(b, 0) != 0xFF || Byte(b, 1) != 0xD8) return false;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (Byte(b, i) != 0xFF) return false;
        std::uint32_t marker = Byte(b, i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false; // image data before any frame header
        std::uint32_t length = Big16(b, i + 2);
        if (length < 2) return false;
        // Start-of-frame markers carry the size; C4, C8 and CC are other tables.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // Marker, length and one precision byte take 5 bytes, so height sits at i + 5 and
            // width at i + 7, ending before i + 9.
            if (i + 9 > b.size()) return false;
            h = static_cast<int>(Big16(b, i + 5));
            w = static_cast<int>(Big16(b, i + 7));
            return w > 0 && h > 0;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20.
        i += 2 + length;
    }
    return false;
}

bool Gif(const std::string& b, int& w, int& h)
{
    if (b.size() < 10 || (b.compare(0, 6, "GIF87a") != 0 && b.compare(0, 6, "GIF89a") != 0)) return false;
    w = static_cast<int>(Little16(b, 6));
    h = static_cast<int>(Little16(b, 8));
    return w > 0 && h > 0;
}
} // namespace

std::optional<DownloadedImage> DownloadedImage::FromBytes(std::string bytes)
{
    DownloadedImage image;
    if (Png(bytes, image.width, image.height))
        image.format = "png";
    else if (Jpeg(bytes, image.width, image.height))
        image.format = "jpeg";
    else if (Gif(bytes, image.width, image.height))
        image.format = "gif";
    else
        return std::nullopt;
    image.bytes = std::move(bytes);
    return image;
}

} // namespace lumorisle
