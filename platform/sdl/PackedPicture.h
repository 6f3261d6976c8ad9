// A picture's pixels packed with zstd while no frame needs them: pictures made ahead of their first
// draw (sprites, words, props) wait in a fraction of their size.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <SDL.h>

namespace platform {

class PackedPicture {
public:
    // The picture packed (its pixels, size, format and blend mode); null when it cannot be, or where
    // nothing is packed (the browser build has no zstd): the caller keeps the picture as it is.
    // Safe on any thread.
    static std::unique_ptr<PackedPicture> Pack(const SDL_Surface* picture);
    // A new picture with the same pixels, format and blend mode, which the caller owns; null when it
    // cannot be made. Safe on any thread.
    SDL_Surface* Unpack() const;
    // Of the packed pixels.
    std::size_t Bytes() const { return packed_.size(); }
    // Of the pixels once unpacked.
    std::size_t UnpackedBytes() const { return static_cast<std::size_t>(width_) * height_ * 4; }

private:
    PackedPicture() = default;
    int width_ = 0, height_ = 0;
    Uint32 format_ = 0;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<Uint8> packed_;
};

} // namespace platform
