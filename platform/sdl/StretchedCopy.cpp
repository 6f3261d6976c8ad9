#include "platform/sdl/StretchedCopy.h"

namespace platform {

SDL_Surface* MakeStretchedCopy(SDL_Surface* picture, int width, int height, Uint32 tint)
{
    if (!picture || width <= 0 || height <= 0) return nullptr;
    // The stretch reads and writes one format, the renderer's own for pictures.
    SDL_Surface* own = picture->format->format == SDL_PIXELFORMAT_ARGB8888
        ? picture
        : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!own) return nullptr;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    const bool stretched = copy && SDL_SoftStretchLinear(own, nullptr, copy, nullptr) == 0;
    if (own != picture) SDL_FreeSurface(own);
    if (!stretched) {
        if (copy) SDL_FreeSurface(copy);
        return nullptr;
    }
    const Uint32 r = tint >> 24, g = (tint >> 16) & 0xff, b = (tint >> 8) & 0xff, a = tint & 0xff;
    if ((r & g & b & a) != 0xff) {
        // As the renderer modulates a picture drawn in a colour: each channel times its colour / 255.
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(
                static_cast<Uint8*>(copy->pixels) + static_cast<size_t>(copy->pitch) * y);
            for (int x = 0; x < width; ++x) {
                const Uint32 p = row[x];
                row[x] = ((p >> 24) * a / 255) << 24 | (((p >> 16) & 0xff) * r / 255) << 16
                    | (((p >> 8) & 0xff) * g / 255) << 8 | ((p & 0xff) * b / 255);
            }
        }
    }
    SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

} // namespace platform
