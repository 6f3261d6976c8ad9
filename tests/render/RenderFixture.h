// The whole game on the runner with the real SDL renderer (offscreen), for tests that look at pixels.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/AppConfig.h"
#include "sim/ScenarioRunner.h"

namespace lumorisle::testing {

// One frame read back from a PNG the runner wrote, as RGBA bytes.
class Picture {
public:
    explicit Picture(const std::string& path)
    {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture()
    {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Valid() const { return surface_ != nullptr; }
    int Width() const { return surface_ ? surface_->w : 0; }
    int Height() const { return surface_ ? surface_->h : 0; }
    SDL_Color At(int x, int y) const
    {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* p = row + x * 4;
        return SDL_Color { p[0], p[1], p[2], p[3] };
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// A fresh player; frames are drawn on SDL's offscreen driver and pictures go to a scratch folder.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        AppConfig::SetUserFile("");
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "lumorisle-render-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        sim::RunnerOptions options;
        options.render = true;
        options.assetDirs = { LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR };
        options.now = sim::ParseLocalTime("2025-03-01T10:00:00");
        runner_ = std::make_unique<sim::ScenarioRunner>(options, out_);
        Run("frames 3");
    }
    void TearDown() override
    {
        runner_.reset();
        AppConfig::SetUserFile(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Plays lines as a script (so block commands like "grid" read their lines); a failed command
    // throws with the runner's message.
    void Run(const std::string& lines)
    {
        std::istringstream in(lines);
        out_.str("");
        if (runner_->Run(in) != 0) throw sim::CommandError(out_.str());
    }
    nlohmann::json Query(const std::string& line)
    {
        out_.str("");
        runner_->Execute(line);
        std::string text = out_.str();
        out_.str("");
        return nlohmann::json::parse(text);
    }
    // The current frame, through "shot", as the PNG players' pictures are.
    std::unique_ptr<Picture> Shot(const std::string& name) { return ShotAs(name + ".png"); }
    // The current frame as an uncompressed BMP, the same pixels without the time PNG takes to pack:
    // for tests that look at many frames.
    std::unique_ptr<Picture> Frame(const std::string& name) { return ShotAs(name + ".bmp"); }
    std::unique_ptr<Picture> ShotAs(const std::string& file)
    {
        std::string path = (std::filesystem::path(dir_) / file).string();
        Run("shot " + path);
        return std::make_unique<Picture>(path);
    }

    std::ostringstream out_;
    std::unique_ptr<sim::ScenarioRunner> runner_;
    std::string dir_;
};

} // namespace lumorisle::testing
