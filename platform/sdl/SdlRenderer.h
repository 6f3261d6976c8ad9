// Draws the game with SDL_Renderer: pictures from PNG and SVG files, quads, and text through SDL2_ttf.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/Renderer.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

struct SdlRendererOptions {
    std::string fontPath; // "" finds one through fontconfig (FontFinder)
    size_t textCacheEntries = 512; // rendered lines kept for reuse, least recently used go first
    size_t textCacheBytes = 64u << 20; // and at most this many bytes of their pixels
};

// Collects a frame's draws and, at its end, draws them straight into the window's phone area and
// presents it; a frame whose draws are those of the frame on screen is neither drawn nor presented
// (a still screen costs no drawing). The frame on screen is kept as its list of draws, so it can be
// saved at any time by drawing it again off screen. Must be destroyed before the window it draws in.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SdlWindow& window, const SdlRendererOptions& options = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Loaded once per path and pixel scale; a file that cannot be read gives 0 (and is not tried again).
    TextureId LoadTexture(const std::string& path, float pixelScale, int& width, int& height) override;
    float MeasureText(const std::string& utf8, float size) override;

    void BeginFrame(ColorF clear) override;
    void DrawQuad(const Quad& quad) override;
    void DrawText(const TextRun& run) override;
    void EndFrame() override;

    // The phone area of the last finished frame (480:854). False before the first frame ends, while
    // a frame is being drawn, or when the file cannot be written.
    bool SaveScreenshot(const std::string& path) override;

    const std::string& FontPath() const { return fontPath_; }
    size_t CachedTextLines() const { return textLru_.size(); }
    // Frames drawn and presented so far (frames equal to the one on screen are not counted).
    unsigned long PresentedFrames() const { return presented_; }

    // The pixel size a font is opened at for a requested size: whole pixels up to 24, then steps of
    // 2 up to 64 and of 4 beyond, so animated text reuses a few sizes. The result is scaled to fit.
    static int FontPixels(float size);

private:
    struct Texture {
        SDL_Texture* texture;
        int width, height; // pixels
    };
    struct Loaded {
        TextureId id;
        int width, height; // the picture's own size
    };
    struct Command {
        bool text = false; // which of the two draws it is
        Quad quad;
        TextRun run;
        bool operator==(const Command&) const = default;
    };
    struct Line {
        std::string key;
        SDL_Texture* texture;
        int width, height;
        size_t bytes;
    };

    SDL_Surface* LoadSurface(const std::string& path, float pixelScale, int& width, int& height);
    TTF_Font* Font(int pixels, int outline);
    // The rendered line in white (coloured when drawn), or null when it cannot be made.
    const Line* RenderedLine(const std::string& text, int pixels, int outline);
    // Sets the clip rectangle of a draw; false when nothing of it can show.
    bool ApplyClip(bool clip, const RectF& rect);
    void ClearClip();
    // Draws a frame's list into the current target, whose (0, 0) is the phone area's corner.
    void Replay(const std::vector<Command>& commands, ColorF clear, int width, int height);
    void RenderQuad(const Quad& quad);
    void RenderText(const TextRun& run);

    SdlWindow& window_;
    SDL_Renderer* renderer_;
    SdlRendererOptions options_;
    std::string fontPath_;
    bool ttfReady_ = false;
    bool fontMissingLogged_ = false;

    std::map<std::pair<std::string, float>, Loaded> loaded_;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;

    struct OpenFont {
        TTF_Font* font;
        unsigned long long lastUse;
    };
    std::map<std::pair<int, int>, OpenFont> fonts_; // by (pixels, outline); at most kMaxFonts
    unsigned long long fontClock_ = 0;
    static constexpr size_t kMaxFonts = 48;
    std::list<Line> textLru_; // most recently used first
    std::unordered_map<std::string, std::list<Line>::iterator> textIndex_;
    size_t textBytes_ = 0;

    std::vector<Command> frame_; // the frame being collected
    ColorF clear_;
    std::vector<Command> shown_; // the frame on screen
    ColorF shownClear_;
    SDL_Rect shownArea_ { 0, 0, 0, 0 };
    bool clipping_ = false; // the clip rectangle set on the renderer, to skip repeating it
    SDL_Rect clipRect_ { 0, 0, 0, 0 };
    bool inFrame_ = false;
    bool haveFrame_ = false;
    unsigned long presented_ = 0;
};

} // namespace platform
