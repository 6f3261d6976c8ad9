// Maps canvas units of a screen onto window pixels and hands quads and text to the platform renderer.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/Renderer.h"

namespace engine {

class GameObject;

class Renderer2D {
public:
    explicit Renderer2D(platform::Renderer* renderer) : renderer_(renderer) {}

    // The window size in pixels and the scale (pixels per canvas unit) of the screen being drawn.
    void SetCanvas(float windowWidth, float windowHeight, float scale);
    float Scale() const { return scale_; }
    // Multiplies the alpha of every colour drawn (the group alpha of the objects being drawn).
    void SetFade(float fade) { fade_ = fade; }
    float Fade() const { return fade_; }

    Vec2 CanvasToWindow(Vec2 canvas) const;
    Vec2 WindowToCanvas(Vec2 window) const;

    void PushClip(const Rect& canvasRect);
    void PopClip();
    bool HasClip() const { return !clips_.empty(); }
    const Rect& CurrentClip() const { return clips_.back(); }

    // A rectangle of size (canvas units) at offset from go's centre, in go's transform.
    void DrawRect(const GameObject& go, Vec2 offset, Vec2 size, platform::RectF uv, int texture, Color color);
    // One run of text whose top-left corner is at offset in go's space.
    void DrawTextRun(const GameObject& go, Vec2 offset, const std::string& text, float size, float lineHeight,
                     Color color, bool outline, Color outlineColor, float outlineWidth);
    // Width in canvas units of text at size canvas units.
    float MeasureCanvas(const std::string& text, float size) const;

    platform::Renderer* Platform() const { return renderer_; }

private:
    platform::RectF ClipInPixels() const;

    platform::Renderer* renderer_;
    float width_ = 480, height_ = 854, scale_ = 1;
    float fade_ = 1;
    std::vector<Rect> clips_;
};

} // namespace engine
