// Treasures must never pass for jewels: every chip picture of every island has an outline that none
// of the six jewels has, checked on the pictures as the game's loader draws them.
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
const fs::path kTextures = fs::path(LUMORISLE_ASSET_DIR) / "Textures";
constexpr int kSide = 56;

// Which pixels of the picture are covered (alpha over a half), drawn at 56 × 56.
std::vector<bool> Silhouette(const fs::path& svg)
{
    std::vector<bool> mask;
    SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
    SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, kSide, kSide) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) return mask;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return mask;
    mask.resize(kSide * kSide);
    for (int y = 0; y < kSide && y < rgba->h; ++y)
        for (int x = 0; x < kSide && x < rgba->w; ++x)
            mask[static_cast<size_t>(y * kSide + x)]
                = static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] > 128;
    SDL_FreeSurface(rgba);
    return mask;
}

// The share of the two outlines' union that only one of them covers (0: the same outline).
double Difference(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? 1.0 - double(both) / either : 0.0;
}

TEST(ChipSilhouette, EveryChipOutlineDiffersFromEveryJewel)
{
    std::vector<std::pair<std::string, std::vector<bool>>> jewels;
    for (const char* c : { "Yellow", "Blue", "Red", "Green", "Purple", "White" }) {
        jewels.emplace_back(c, Silhouette(kTextures / "Jewels" / (std::string("Jewel_") + c + ".svg")));
        ASSERT_FALSE(jewels.back().second.empty()) << c;
    }
    double closest = 1;
    std::string closestName;
    for (int island = 1; island <= 8; ++island)
        for (int level = 1; level <= 20; ++level)
            for (int chip = 1; chip <= 4; ++chip) {
                std::string name
                    = std::to_string(island) + "-" + std::to_string(level) + "-" + std::to_string(chip);
                auto mask = Silhouette(kTextures / "Chips" / (name + ".svg"));
                ASSERT_FALSE(mask.empty()) << name;
                for (const auto& [colour, jewel] : jewels) {
                    double d = Difference(mask, jewel);
                    if (d < closest) {
                        closest = d;
                        closestName = name + " vs " + colour;
                    }
                }
            }
    // Outlines a player tells apart at a glance leave a fifth of their union to one side or the other;
    // a round brooch against the hexagonal emerald leaves under a tenth.
    EXPECT_GT(closest, 0.2) << closestName;
}

} // namespace
