// Tests of pictures kept packed: unpacked exactly as they were, in their format and blend mode.
#include "platform/sdl/PackedPicture.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::PackedPicture;

// A picture of a coloured square on clear surroundings with a few pixels of noise (so rows differ).
// With a pitch, its rows are padded past the picture (as a picture cut from a larger one has them),
// in rows, which must outlive it.
SDL_Surface* Sprite(int w, int h, Uint32 format, int pitch = 0, std::vector<Uint8>* rows = nullptr)
{
    SDL_Surface* surface = nullptr;
    if (pitch == 0) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    } else {
        // The padding is filled with a non-zero value, so padding taken for pixels would stand out
        // against the clear surroundings, which are zero.
        rows->assign(static_cast<size_t>(pitch) * h, 0xEE);
        surface = SDL_CreateRGBSurfaceWithFormatFrom(rows->data(), w, h, 32, pitch, format);
    }
    if (!surface) return nullptr;
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes, so the row is found with a byte pointer before it is treated as
        // 32-bit pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            // The square covers the middle half of each side: with a width of 400, x runs from 101
            // to 299.
            const bool inside = x > w / 4 && x < 3 * w / 4 && y > h / 4 && y < 3 * h / 4;
            // The green value wraps at 256, so neighbouring columns inside the square differ.
            // Outside it, about one pixel in 97 is half-transparent noise. A picture of one pixel
            // has no inside, but its pixel at 0,0 meets the noise rule and is therefore not blank.
            row[x] = inside ? SDL_MapRGBA(surface->format, 200, static_cast<Uint8>(x * 7), 40, 255)
                            : ((x * 31 + y * 17) % 97 == 0 ? SDL_MapRGBA(surface->format, 9, 9, 9, 128) : 0);
        }
    }
    return surface;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b)
{
    // Only the w * 4 bytes that belong to the picture are compared in each row, so the two
    // surfaces may have different pitches. The pixel format is not looked at, and callers have to
    // check it themselves.
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4)
            != 0)
            return false;
    return true;
}

TEST(PackedPicture, UnpacksThePixelsFormatAndBlendModeItWasPackedWith)
{
    struct Case {
        const char* what;
        int w, h;
        Uint32 format;
        int pitch; // 0: the surface's own
        SDL_BlendMode blend;
    };
    const Case cases[] = {
        { "a sprite as the rasteriser makes it", 144, 144, SDL_PIXELFORMAT_RGBA32, 0, SDL_BLENDMODE_BLEND },
        { "an opaque picture (drawn without blending)", 400, 240, SDL_PIXELFORMAT_RGBA32, 0,
            SDL_BLENDMODE_NONE },
        { "another pixel order", 33, 7, SDL_PIXELFORMAT_ARGB8888, 0, SDL_BLENDMODE_BLEND },
        { "rows padded past the picture", 50, 20, SDL_PIXELFORMAT_RGBA32, 50 * 4 + 24, SDL_BLENDMODE_BLEND },
        { "a single pixel", 1, 1, SDL_PIXELFORMAT_RGBA32, 0, SDL_BLENDMODE_BLEND },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Uint8> rows;
        SDL_Surface* picture = Sprite(c.w, c.h, c.format, c.pitch, &rows);
        ASSERT_NE(picture, nullptr);
        // SDL gives a new surface with an alpha channel the blending mode by default, so the
        // opaque case would not be tested without setting the mode here.
        SDL_SetSurfaceBlendMode(picture, c.blend);
        auto packed = PackedPicture::Pack(picture);
        ASSERT_NE(packed, nullptr);
        // The padding does not count: the padded case has 50 * 20 * 4 = 4000 bytes of pixels,
        // although its rows take up 224 * 20 = 4480.
        EXPECT_EQ(packed->UnpackedBytes(), static_cast<size_t>(c.w) * c.h * 4);
        SDL_Surface* unpacked = packed->Unpack();
        ASSERT_NE(unpacked, nullptr);
        EXPECT_EQ(unpacked->format->format, c.format);
        EXPECT_TRUE(SamePixels(picture, unpacked));
        // Starts from a mode that none of the cases uses, so a failed query cannot pass for the
        // right answer.
        SDL_BlendMode blend = SDL_BLENDMODE_MOD;
        SDL_GetSurfaceBlendMode(unpacked, &blend);
        EXPECT_EQ(blend, c.blend);
        // Unpack makes a surface of its own, which has to be freed separately from the original.
        SDL_FreeSurface(unpacked);
        SDL_FreeSurface(picture);
    }
}

TEST(PackedPicture, APictureMadeAheadTakesAFractionOfItsPixels)
{
    SDL_Surface* picture = Sprite(400, 400, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(picture, nullptr);
    auto packed = PackedPicture::Pack(picture);
    ASSERT_NE(packed, nullptr);
    // The picture has 400 * 400 * 4 = 640,000 bytes of pixels, so the packed form must stay below
    // 64,000.
    EXPECT_LT(packed->Bytes() * 10, packed->UnpackedBytes());
    SDL_FreeSurface(picture);
}

TEST(PackedPicture, PicturesOfOtherPixelSizesAreLeftAsTheyAre)
{
    // At three bytes per pixel this picture is refused with a null result, the same answer that a
    // null surface gets. Callers must therefore be ready to go on with the unpacked picture.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(PackedPicture::Pack(rgb), nullptr);
    EXPECT_EQ(PackedPicture::Pack(nullptr), nullptr);
    SDL_FreeSurface(rgb);
}

} // namespace
