// The runner's drawing: the real SDL renderer on SDL's offscreen video driver, and "shot FILE".
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "sim/ScenarioRunner.h"

#ifdef LUMORISLE_SIM_RENDER
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#endif

namespace lumorisle::sim {

#ifdef LUMORISLE_SIM_RENDER
namespace {

// A hidden 480 × 854 SDL window that only gives the renderer somewhere to draw; the runner's input
// still comes from the headless window, so scripts stay in charge of every event.
class OffscreenRenderer : public platform::Renderer {
public:
    OffscreenRenderer()
    {
        // Pictures from a script must never need a display; a driver the caller chose is kept.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::SdlWindowOptions options;
        options.title = "lumorisle-sim";
        options.scale = 1;
        options.vsync = false; // frames are game time, not display time
        window_ = std::make_unique<platform::SdlWindow>(options);
        renderer_ = std::make_unique<platform::SdlRenderer>(*window_);
    }
    ~OffscreenRenderer() override
    {
        renderer_.reset(); // the renderer draws in the window, so it goes first
        window_.reset();
    }

    platform::TextureId LoadTexture(
        const std::string& path, float pixelScale, int& width, int& height) override
    {
        return renderer_->LoadTexture(path, pixelScale, width, height);
    }
    float MeasureText(const std::string& utf8, float size) override
    {
        return renderer_->MeasureText(utf8, size);
    }
    void BeginFrame(platform::ColorF clear) override { renderer_->BeginFrame(clear); }
    void DrawQuad(const platform::Quad& quad) override { renderer_->DrawQuad(quad); }
    void DrawText(const platform::TextRun& run) override { renderer_->DrawText(run); }
    void EndFrame() override { renderer_->EndFrame(); }
    bool BeginLayer(
        std::uintptr_t key, float pivotX, float pivotY, float scaleX, float scaleY, float alpha) override
    {
        return renderer_->BeginLayer(key, pivotX, pivotY, scaleX, scaleY, alpha);
    }
    void EndLayer() override { renderer_->EndLayer(); }
    bool SaveScreenshot(const std::string& path) override { return renderer_->SaveScreenshot(path); }

private:
    std::unique_ptr<platform::SdlWindow> window_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
};

} // namespace

std::unique_ptr<platform::Renderer> MakeRunnerRenderer()
{
    return std::make_unique<OffscreenRenderer>();
}
#else
std::unique_ptr<platform::Renderer> MakeRunnerRenderer()
{
    throw std::runtime_error("--render needs the SDL backend, and this build has none");
}
#endif

void RegisterRenderCommands(ScenarioRunner::CommandTable& t)
{
    t["shot"] = [](ScenarioRunner& r, const ScenarioRunner::Args& a, const std::string& rest) {
        if (!r.Rendering()) throw CommandError("shot needs --render");
        if (a.empty()) throw CommandError("usage: shot FILE");
        namespace fs = std::filesystem;
        fs::path file(rest);
        fs::path folder = file.parent_path();
        if (!folder.empty() && !fs::is_directory(folder))
            throw CommandError("no folder \"" + folder.string() + "\" for the picture");
        if (!r.Platform().renderer->SaveScreenshot(file.string()))
            throw CommandError("cannot write the picture \"" + file.string() + "\"");
    };
}

} // namespace lumorisle::sim
