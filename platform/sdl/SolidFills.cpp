#include "platform/sdl/SolidFills.h"

#include <algorithm>

namespace platform {

SolidFills::SolidFills(SDL_Renderer* renderer, Uint32 format)
    : renderer_(renderer)
    , format_(format)
{
    if (SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_ALPHA(format)
        && !SDL_ISPIXELFORMAT_INDEXED(format))
        mapping_ = SDL_AllocFormat(format);
}

SolidFills::~SolidFills()
{
    Clear();
    if (mapping_) SDL_FreeFormat(mapping_);
}

void SolidFills::Clear()
{
    for (Strip& s : strips_) SDL_DestroyTexture(s.texture);
    strips_.clear();
}

SDL_Texture* SolidFills::StripOf(Uint32 pixel, int width)
{
    if (width > width_) {
        // A wider target: every strip is made again at its width.
        Clear();
        width_ = width;
    }
    auto it = std::find_if(strips_.begin(), strips_.end(), [&](const Strip& s) { return s.pixel == pixel; });
    if (it == strips_.end()) {
        if (strips_.size() >= kStrips) {
            auto oldest = std::min_element(strips_.begin(), strips_.end(),
                [](const Strip& a, const Strip& b) { return a.lastUse < b.lastUse; });
            SDL_DestroyTexture(oldest->texture);
            strips_.erase(oldest);
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, width_, kRows);
        if (!texture) return nullptr;
        const std::vector<Uint32> pixels(static_cast<size_t>(width_) * kRows, pixel);
        if (SDL_UpdateTexture(texture, nullptr, pixels.data(), width_ * 4) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        strips_.push_back(Strip { texture, pixel, 0 });
        it = strips_.end() - 1;
    }
    it->lastUse = ++clock_;
    return it->texture;
}

bool SolidFills::Fill(const SDL_Rect& rect, SDL_Color color, const SDL_Rect& visible)
{
    if (!mapping_) return false;
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &visible, &area)) return true; // nothing of it shows
    SDL_Texture* strip = StripOf(SDL_MapRGB(mapping_, color.r, color.g, color.b), area.w);
    if (!strip) return false;
    SDL_SetTextureAlphaMod(strip, color.a);
    // Copied at its own size, row band by row band: no stretching, so each pixel is blended once.
    for (int y = area.y; y < area.y + area.h; y += kRows) {
        const int rows = std::min(kRows, area.y + area.h - y);
        const SDL_Rect from { 0, 0, area.w, rows };
        const SDL_Rect to { area.x, y, area.w, rows };
        // Only a first copy that fails leaves the fill to the renderer: after it, part is blended.
        if (SDL_RenderCopy(renderer_, strip, &from, &to) != 0 && y == area.y) return false;
    }
    return true;
}

} // namespace platform
