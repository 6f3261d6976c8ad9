// picturebake: rasterises, when the game is built, the pictures its first screens draw (Home with the
// daily bonus, Home, the map, the level list and the first board) at the common window sizes, into a
// folder the game reads before its own picture cache, so no start rasterises what it shows first.
//
// picturebake OUT_DIR ASSET_DIR... : the pictures are made by the game's own renderer, in the game's
// own cache format, for the same SVG paths the game resolves from the same asset folders.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/sdl/PictureCache.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "sim/ScenarioRunner.h"

namespace {

// Pixel scales of the phone's 480-wide area (the picture sizes follow from them), as the desktop window
// picks them (0.9 of the display's usable height, in quarters) and the phone has them:
// 0.75: the default window on laptops of 768 and 900 lines;
// 1: the phone's own logical size, and the desktop's default window on a 1080-line display;
// 1.25: the default window on 1200- and 1440-line displays;
// 2: the default window on a 2160-line display, a 1080-line display at twice its pixels (HiDPI), and
//    the road and start benches' window.
// A window too large for its display is made smaller in quarters too (SdlWindow::MaxScale).
constexpr float kScales[] = { 0.75f, 1.0f, 1.25f, 2.0f };

// The road a new player takes first; each screen is waited on until its pictures are drawn.
const char* kRoad[] = { "frames 3", "wait 1", "tap DailyBonus Btn_Got", "wait 1", "tap Home Btn_Start",
    "wait 1", "tap Map IslandItem_1", "wait 1", "tap Level LevelItem_1", "idle", "frames 30" };

bool Bake(float scale, const std::vector<std::string>& assetDirs)
{
    platform::SdlWindowOptions windowOptions;
    windowOptions.scale = scale;
    windowOptions.vsync = false;
    platform::SdlWindow window(windowOptions);
    lumorisle::sim::RunnerOptions options;
    options.seed = 1;
    options.assetDirs = assetDirs;
    options.now = lumorisle::sim::ParseLocalTime("2026-03-01T09:00:00");
    options.language = "en"; // the pictures hold no text
    const SDL_Rect area = window.Letterbox();
    options.windowSize = { area.w, area.h };
    platform::SdlRenderer* renderer = nullptr;
    options.makeRenderer = [&window, &renderer]() -> std::unique_ptr<platform::Renderer> {
        platform::SdlRendererOptions rendererOptions;
        // Every frame waits for its pictures, and each screen for those its screens load and the game
        // makes ahead (they are made while a start shows its first frame): the same set each build.
        rendererOptions.maxHoldMs = 1e9;
        rendererOptions.textureBudgetBytes = std::size_t(1) << 40;
        auto made = std::make_unique<platform::SdlRenderer>(window, rendererOptions);
        renderer = made.get();
        return made;
    };
    std::ostringstream out;
    try {
        lumorisle::sim::ScenarioRunner runner(options, out);
        for (const char* line : kRoad) {
            runner.Execute(line);
            while (renderer && renderer->PreparingPictures()) {
                SDL_Delay(2);
                runner.Execute("frames 1");
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picturebake: at scale %g: %s\n", double(scale), e.what());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: picturebake OUT_DIR ASSET_DIR...\n");
        return 2;
    }
    namespace fs = std::filesystem;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    spdlog::set_level(spdlog::level::err);
    const fs::path outDir = argv[1];
    std::error_code ec;
    // Made anew: pictures of SVGs since changed or removed do not linger.
    fs::remove_all(outDir, ec);
    std::vector<std::string> assetDirs(argv + 2, argv + argc);
    bool ok = true;
    {
        // No size limit: the whole set is shipped.
        platform::PictureCache cache(outDir, ~std::uintmax_t(0));
        for (float scale : kScales) ok = Bake(scale, assetDirs) && ok;
        cache.Flush();
    }
    if (!ok) return 1;
    std::uintmax_t files = 0, bytes = 0;
    for (const auto& entry : fs::directory_iterator(outDir, ec))
        if (entry.path().extension() == ".pic") {
            ++files;
            bytes += entry.file_size(ec);
        }
    std::printf("picturebake: %ju pictures, %.1f MB in %s\n", files, double(bytes) / 1e6, outDir.c_str());
    return files > 0 ? 0 : 1;
}
