// See-through solid rectangles (fades, dimmed backdrops) for the software renderer. It blends a fill
// pixel by pixel at about 3 ns a pixel, a full-window fade 5 ms, but blends a picture without an alpha
// channel, faded as a whole, in a quarter of that: so such a fill is drawn as copies of a short strip
// of its colour, in the pixel format of the picture drawn into.
#pragma once

#include <vector>

#include <SDL.h>

namespace platform {

class SolidFills {
public:
    // format: the target's pixel format; a format with alpha (the copies would blend slower than a
    // fill) or of other than 4 bytes a pixel gets no strips, and Fill leaves it to the renderer.
    SolidFills(SDL_Renderer* renderer, Uint32 format);
    ~SolidFills();
    SolidFills(const SolidFills&) = delete;
    SolidFills& operator=(const SolidFills&) = delete;

    Uint32 Format() const { return format_; }
    // Blends rect (the target's pixels, as the renderer rounds a fill there) in colour into the
    // target's part visible (the clip); false when it could not (the caller fills it the usual way).
    bool Fill(const SDL_Rect& rect, SDL_Color color, const SDL_Rect& visible);

private:
    struct Strip {
        SDL_Texture* texture = nullptr;
        Uint32 pixel = 0; // the colour, in the target's format
        unsigned long long lastUse = 0;
    };
    static constexpr int kRows = 32;
    static constexpr size_t kStrips = 8; // colours kept; the least recently used goes

    // The strip of the colour, at least width wide; null when it cannot be made.
    SDL_Texture* StripOf(Uint32 pixel, int width);
    void Clear();

    SDL_Renderer* renderer_;
    Uint32 format_;
    SDL_PixelFormat* mapping_ = nullptr; // null: no strips for this format
    std::vector<Strip> strips_;
    int width_ = 0; // of every strip
    unsigned long long clock_ = 0;
};

} // namespace platform
