// Draws the game with SDL_Renderer: pictures from PNG and SVG files, quads, and text through SDL2_ttf.
#pragma once

#include <atomic>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/Renderer.h"
#include "platform/sdl/PicturePreparer.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

struct SdlRendererOptions {
    std::string fontPath; // "" finds one through fontconfig (FontFinder)
    size_t textCacheEntries = 512; // rendered lines kept for reuse, least recently used go first
    size_t textCacheBytes = 64u << 20; // and at most this many bytes of their pixels
    // Pictures of at most this many pixels are made on a background thread as soon as they are
    // loaded, so they are ready when first drawn; larger ones (backgrounds) are made when first drawn.
    long prepareAheadPixels = 1L << 20;
    // Whether that thread may run; without it (a platform without threads) pictures are prepared
    // in frames that draw nothing new.
    bool prepareInBackground = true;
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

    // Loaded once per path and pixel scale. A picture whose size its file tells is only registered:
    // it is made (decoded, rasterised) ahead on the preparing thread or when first drawn, so a screen
    // that holds pictures it does not show costs nothing for them. A file whose size cannot be read
    // is made at once and gives 0 when it cannot be read (and is not tried again).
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
    // Pictures decoded or rasterised so far, on either thread.
    unsigned long PicturesMade() const { return picturesMade_.load(); }

    // The pixel size a font is opened at for a requested size: whole pixels up to 24, then steps of
    // 2 up to 64 and of 4 beyond, so animated text reuses a few sizes. The result is scaled to fit.
    static int FontPixels(float size);

private:
    struct Texture {
        SDL_Texture* texture = nullptr; // null until made
        std::string path; // what it is made from
        float pixelScale = 1;
        bool failed = false; // could not be made: draws nothing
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

    // Reads and rasterises a picture; safe on the preparing thread.
    static SDL_Surface* LoadSurface(const std::string& path, float pixelScale, int& width, int& height);
    SDL_Texture* MakeTexture(SDL_Surface* surface, const std::string& path);
    // The texture of a picture, made now when it was not yet; null when it cannot be made.
    SDL_Texture* Made(TextureId id, Texture& texture);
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
    std::atomic<unsigned long> picturesMade_ { 0 };
    std::unique_ptr<PicturePreparer> preparer_;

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
