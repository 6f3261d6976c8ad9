// Drawing: textures and text in canvas units, mapped onto the window by a canvas transform.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using TextureId = int; // 0 means "no texture"

struct RectF {
    float x = 0, y = 0, w = 0, h = 0; // x, y: top-left corner; window pixels, y downwards
    bool operator==(const RectF&) const = default;
};

struct ColorF {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const ColorF&) const = default;
};

// One textured quad. The engine fills it from an Image in window pixels.
struct Quad {
    TextureId texture = 0;  // 0 draws a plain rectangle in colour
    float centerX = 0;      // window pixels
    float centerY = 0;
    float width = 0;        // window pixels, after scale
    float height = 0;
    float rotation = 0;     // degrees, counter-clockwise
    ColorF color;           // multiplies the texture
    RectF source{0, 0, 1, 1}; // part of the texture, 0..1 of its size (fill amounts cut it)
    bool clip = false;      // when true, nothing outside clipRect is drawn
    RectF clipRect;         // window pixels
    bool operator==(const Quad&) const = default;
};

// One run of text in one colour, laid out by the engine.
struct TextRun {
    std::string text;   // UTF-8, one line
    float x = 0;        // left edge, window pixels
    float baselineY = 0;// top of the line box, window pixels
    float size = 24;    // pixel height of the font
    ColorF color;
    bool outline = false;
    ColorF outlineColor{0, 0, 0, 1};
    float outlineWidth = 1; // window pixels
    bool clip = false;
    RectF clipRect;
    bool operator==(const TextRun&) const = default;
};

// Called by the engine's frame loop once per frame: BeginFrame, draws in back-to-front order, EndFrame.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Loads a PNG or SVG file; SVG is rasterised at pixelScale so it stays crisp. Returns 0 when the
    // file cannot be read. width and height receive the picture's own size in canvas units.
    virtual TextureId LoadTexture(const std::string& path, float pixelScale, int& width, int& height) = 0;

    // Width in window pixels of a line of text at the given pixel size.
    virtual float MeasureText(const std::string& utf8, float size) = 0;

    virtual void BeginFrame(ColorF clear) = 0;
    virtual void DrawQuad(const Quad& quad) = 0;
    virtual void DrawText(const TextRun& run) = 0;
    virtual void EndFrame() = 0;

    // The draws up to EndLayer are of one object drawn scaled as a whole (a dialog popping in): they
    // come at the object's rest size, unfaded, and the whole is to be shown scaled by scaleX, scaleY
    // about (pivotX, pivotY) (window pixels) and faded to alpha. key names the object from frame to
    // frame. A renderer may draw them once into a picture of their own and show that picture scaled
    // each frame; false when it does not (the default), and then the caller draws them scaled and
    // faded itself, without EndLayer.
    virtual bool BeginLayer(
        std::uintptr_t key, float pivotX, float pivotY, float scaleX, float scaleY, float alpha)
    {
        (void)key, (void)pivotX, (void)pivotY, (void)scaleX, (void)scaleY, (void)alpha;
        return false;
    }
    virtual void EndLayer() { }

    // Writes the last finished frame as a PNG (an uncompressed BMP when path ends in ".bmp"). False
    // when that is impossible.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

} // namespace platform
