// Packing pictures' pixels with zstd, and unpacking them.
#include "platform/sdl/PackedPicture.h"

#include <cstring>

#ifndef __EMSCRIPTEN__
#include <zstd.h>
#endif

namespace platform {

#ifndef __EMSCRIPTEN__

// Pack feeds a picture's rows, without their padding, into a single zstd frame, and Unpack
// rebuilds a surface from it. Both count four bytes to a pixel, and the width, height and format
// kept beside the bytes are what Unpack sizes the surface by. Failures on either side give null,
// with whatever was made so far released.
std::unique_ptr<PackedPicture> PackedPicture::Pack(const SDL_Surface* picture)
{
    // The row sizes here and in Unpack hold only for four-byte pixels, and a surface that needs
    // locking has no pixels to read until it is locked.
    if (!picture || !picture->pixels || picture->w <= 0 || picture->h <= 0
        || picture->format->BytesPerPixel != 4 || SDL_MUSTLOCK(picture))
        return nullptr;
    std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> packer(ZSTD_createCCtx(), &ZSTD_freeCCtx);
    const std::size_t rowBytes = static_cast<std::size_t>(picture->w) * 4;
    const std::size_t total = rowBytes * static_cast<std::size_t>(picture->h);
    // The fastest level: pictures are packed on the preparing threads and unpacked in a frame, and
    // their flat colours and clear surroundings pack well at any level.
    if (!packer || ZSTD_isError(ZSTD_CCtx_setParameter(packer.get(), ZSTD_c_compressionLevel, 1))
        || ZSTD_isError(ZSTD_CCtx_setPledgedSrcSize(packer.get(), total)))
        return nullptr;
    auto packed = std::unique_ptr<PackedPicture>(new PackedPicture);
    // Packed through a small window, so packing never holds a second picture's worth of bytes.
    std::vector<Uint8> window(ZSTD_CStreamOutSize());
    for (int y = 0; y < picture->h; ++y) {
        // Rows start pitch bytes apart, which can be more than their pixels take: with a width of
        // 3 and a pitch of 16, 12 bytes of each 16 are packed.
        const auto* row
            = static_cast<const Uint8*>(picture->pixels) + static_cast<std::size_t>(picture->pitch) * y;
        ZSTD_inBuffer in { row, rowBytes, 0 };
        // The last row also ends the frame; by then the rows must add up to the total pledged
        // above, or zstd reports an error.
        const bool last = y == picture->h - 1;
        for (;;) {
            ZSTD_outBuffer out { window.data(), window.size(), 0 };
            const std::size_t left
                = ZSTD_compressStream2(packer.get(), &out, &in, last ? ZSTD_e_end : ZSTD_e_continue);
            if (ZSTD_isError(left)) return nullptr;
            packed->packed_.insert(packed->packed_.end(), window.data(), window.data() + out.pos);
            // An ordinary row is done once zstd has taken it in, though its output may come out
            // with a later row. The last one repeats until zstd has nothing left to write, or the
            // frame would be cut short.
            if (last ? left == 0 : in.pos == in.size) break;
        }
    }
    // Growing by appending leaves spare capacity, which would eat into the memory saved.
    packed->packed_.shrink_to_fit();
    packed->width_ = picture->w;
    packed->height_ = picture->h;
    packed->format_ = picture->format->format;
    SDL_GetSurfaceBlendMode(const_cast<SDL_Surface*>(picture), &packed->blend_);
    return packed;
}

SDL_Surface* PackedPicture::Unpack() const
{
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, format_);
    if (!picture) return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    bool unpacked = false;
    // Without padding the frame unpacks straight into the surface, sparing a second buffer of the
    // picture's size.
    if (static_cast<std::size_t>(picture->pitch) == rowBytes) {
        const std::size_t made
            = ZSTD_decompress(picture->pixels, UnpackedBytes(), packed_.data(), packed_.size());
        // A frame that unpacks to fewer bytes is refused too, since the remaining rows would not
        // be filled.
        unpacked = !ZSTD_isError(made) && made == UnpackedBytes();
    } else {
        // With padded rows the packed ones do not line up with the surface, so they are unpacked
        // together and copied one by one to where the pitch puts them.
        std::vector<Uint8> rows(UnpackedBytes());
        const std::size_t made = ZSTD_decompress(rows.data(), rows.size(), packed_.data(), packed_.size());
        unpacked = !ZSTD_isError(made) && made == rows.size();
        for (int y = 0; unpacked && y < height_; ++y)
            std::memcpy(static_cast<Uint8*>(picture->pixels) + static_cast<std::size_t>(picture->pitch) * y,
                rows.data() + rowBytes * y, rowBytes);
    }
    if (!unpacked) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    // A new surface starts with a blend mode SDL chooses from its format, so the original's is put
    // back.
    SDL_SetSurfaceBlendMode(picture, blend_);
    return picture;
}

#else

std::unique_ptr<PackedPicture> PackedPicture::Pack(const SDL_Surface*)
{
    return nullptr;
}

SDL_Surface* PackedPicture::Unpack() const
{
    return nullptr;
}

#endif

} // namespace platform
