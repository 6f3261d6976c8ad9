// A picture fetched by a download: its bytes as received and the size read from them (PNG, JPEG or GIF).
#pragma once

#include <optional>
#include <string>

namespace lumorisle {

struct DownloadedImage {
    std::string bytes;
    std::string format; // "png", "jpeg" or "gif"
    int width = 1; // pixels
    int height = 1;

    // The picture in bytes, or nullopt when they are not a PNG, JPEG or GIF file with a size.
    static std::optional<DownloadedImage> FromBytes(std::string bytes);
};

} // namespace lumorisle
