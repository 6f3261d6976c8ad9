// Drawing of images: simple, nine-slice and filled.
#include "engine/Image.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Renderer2D.h"

namespace engine {

// Turns an image's settings into DrawRect calls, each with a centre offset and size in the
// object's space and a part of the texture given as a start and extent from 0 to 1. Draw first
// settles the size, then takes one path: a plain colour, a filled part, nine pieces, or one whole
// rectangle.
void Image::SetNativeSize()
{
    if (sprite_) gameObject()->SetSize(sprite_->size);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

void Image::Draw(Renderer2D& r)
{
    if (color_.a <= 0) return;
    GameObject* go = gameObject();
    Vec2 size = go->Size();
    // Fits the picture inside the object without distortion: a 100x50 sprite in a 200x200 object
    // gets k = min(2, 4) = 2 and is drawn 200x100. The size check avoids dividing by zero.
    if (preserveAspect && sprite_ && sprite_->size.x > 0 && sprite_->size.y > 0) {
        float k = std::min(size.x / sprite_->size.x, size.y / sprite_->size.y);
        size = sprite_->size * k;
    }
    int texture = sprite_ ? sprite_->texture : 0;
    if (!sprite_) {
        // An image without a picture draws its colour as a plain rectangle.
        r.DrawRect(*go, {0, 0}, size, {0, 0, 1, 1}, 0, color_);
        return;
    }
    if (type == Type::Filled) {
        if (fillAmount_ <= 0) return;
        float f = fillAmount_;
        Vec2 part = size;
        Vec2 offset{0, 0};
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // v downwards in texture space
        if (fillMethod == FillMethod::Horizontal) {
            part.x = size.x * f;
            // Rectangles are placed by their centre, so the cut part shifts towards its origin:
            // width 200 at 0.25 gives a part 50 wide at offset -75, covering -100 to -50, with u
            // from 0 to 0.25.
            if (fillOrigin == 0) { offset.x = -(size.x - part.x) / 2; u1 = f; }
            else { offset.x = (size.x - part.x) / 2; u0 = 1 - f; }
        } else {
            part.y = size.y * f;
            // Since v runs downwards, the bottom part of the picture is the range from 1 - f to 1.
            if (fillOrigin == 0) { offset.y = -(size.y - part.y) / 2; v0 = 1 - f; }
            else { offset.y = (size.y - part.y) / 2; v1 = f; }
        }
        r.DrawRect(*go, offset, part, {u0, v0, u1 - u0, v1 - v0}, texture, color_);
        return;
    }
    if (type == Type::Sliced && sprite_->HasBorder() && sprite_->size.x > 0 && sprite_->size.y > 0) {
        // Nine pieces: corners keep their size, edges and centre stretch.
        const float* b = sprite_->border; // left, bottom, right, top
        // Opposite borders may take at most half the size each, so they never overlap: borders of
        // 20 in a width of 30 become 15 and 15. The texture cuts below keep the full border, so
        // such corners are squeezed, not cropped.
        float bl = std::min(b[0], size.x / 2), br = std::min(b[2], size.x / 2);
        float bb = std::min(b[1], size.y / 2), bt = std::min(b[3], size.y / 2);
        float xs[4] = {-size.x / 2, -size.x / 2 + bl, size.x / 2 - br, size.x / 2};
        float ys[4] = {size.y / 2, size.y / 2 - bt, -size.y / 2 + bb, -size.y / 2}; // top to bottom
        float us[4] = {0, b[0] / sprite_->size.x, 1 - b[2] / sprite_->size.x, 1};
        float vs[4] = {0, b[3] / sprite_->size.y, 1 - b[1] / sprite_->size.y, 1};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                float w = xs[col + 1] - xs[col], h = ys[row] - ys[row + 1];
                // Skips pieces without area, such as the left column of a sprite with no left
                // border.
                if (w <= 0 || h <= 0) continue;
                Vec2 center{(xs[col] + xs[col + 1]) / 2, (ys[row] + ys[row + 1]) / 2};
                r.DrawRect(*go, center, {w, h}, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]},
                           texture, color_);
            }
        return;
    }
    r.DrawRect(*go, {0, 0}, size, {0, 0, 1, 1}, texture, color_);
}

} // namespace engine
