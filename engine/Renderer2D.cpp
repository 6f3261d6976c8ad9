// Canvas-to-window mapping for drawing.
#include "engine/Renderer2D.h"

#include "engine/GameObject.h"

namespace engine {

// Turns canvas geometry into pixel quads and text runs for the platform renderer. SetCanvas must
// come before drawing a screen, since positions, sizes and clips are all converted with its
// values. Each draw call takes the object's world transform, maps it to the window, multiplies
// alpha by the current fade and attaches the innermost clip. Without a renderer the draw calls do
// nothing, though mapping and measuring still work.
void Renderer2D::SetCanvas(float w, float h, float scale)
{
    width_ = w;
    height_ = h;
    scale_ = scale > 0 ? scale : 1;
}

// The canvas origin is the window's middle and y flips, as window y grows downwards: in a 480 x
// 854 window at scale 1, (10, 20) maps to (250, 407).
Vec2 Renderer2D::CanvasToWindow(Vec2 c) const { return {width_ / 2 + c.x * scale_, height_ / 2 - c.y * scale_}; }

Vec2 Renderer2D::WindowToCanvas(Vec2 w) const { return {(w.x - width_ / 2) / scale_, (height_ / 2 - w.y) / scale_}; }

// Each entry is already cut by those outside it, so the top alone is the full clip. An empty
// overlap is still pushed, which keeps pushes and pops paired.
void Renderer2D::PushClip(const Rect& r) { clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r)); }

void Renderer2D::PopClip()
{
    if (!clips_.empty()) clips_.pop_back();
}

platform::RectF Renderer2D::ClipInPixels() const
{
    // Needs a non-empty stack; both draw methods check that first.
    const Rect& c = clips_.back();
    // The top-left corner is mapped because the y flip makes canvas Top() the smaller window y.
    Vec2 tl = CanvasToWindow({c.Left(), c.Top()});
    return {tl.x, tl.y, c.w * scale_, c.h * scale_};
}

static platform::ColorF ToPlatform(Color c) { return {c.r, c.g, c.b, c.a}; }

void Renderer2D::DrawRect(const GameObject& go, Vec2 offset, Vec2 size, platform::RectF uv, int texture, Color color)
{
    if (!renderer_) return;
    Vec3 center = go.TransformPoint(Vec3(offset));
    Vec3 scale = go.WorldScale();
    platform::Quad q;
    Vec2 px = CanvasToWindow(center.xy());
    q.texture = texture;
    q.centerX = px.x;
    q.centerY = px.y;
    // Two scales apply: the object's own world scale, then pixels per canvas unit.
    q.width = size.x * scale.x * scale_;
    q.height = size.y * scale.y * scale_;
    q.rotation = go.WorldRotation();
    q.color = ToPlatform(color);
    q.color.a *= fade_;
    q.source = uv;
    if (!clips_.empty()) {
        q.clip = true;
        q.clipRect = ClipInPixels();
    }
    renderer_->DrawQuad(q);
}

void Renderer2D::DrawTextRun(const GameObject& go, Vec2 offset, const std::string& text, float size, float lineHeight,
                             Color color, bool outline, Color outlineColor, float outlineWidth)
{
    if (!renderer_ || text.empty()) return;
    Vec3 scale = go.WorldScale();
    Vec3 topLeft = go.TransformPoint(Vec3(offset));
    Vec2 px = CanvasToWindow(topLeft.xy());
    platform::TextRun run;
    run.text = text;
    run.size = size * scale.y * scale_;
    run.x = px.x;
    // Centre the glyph box in the line box.
    run.baselineY = px.y + (lineHeight - size * 1.2f) / 2 * scale.y * scale_;
    run.color = ToPlatform(color);
    run.color.a *= fade_;
    run.outline = outline;
    run.outlineColor = ToPlatform(outlineColor);
    run.outlineColor.a *= fade_;
    run.outlineWidth = outlineWidth * scale_;
    if (!clips_.empty()) {
        run.clip = true;
        run.clipRect = ClipInPixels();
    }
    renderer_->DrawText(run);
}

float Renderer2D::MeasureCanvas(const std::string& text, float size) const
{
    // With no renderer, a width of half the size per byte stands in: 4 bytes at size 20 measure
    // 40.
    if (!renderer_) return text.size() * size * 0.5f;
    // Measured at the pixel size that will be drawn, then divided back into canvas units.
    return renderer_->MeasureText(text, size * scale_) / scale_;
}

} // namespace engine
