// An image element: a sprite drawn in its object's rectangle, tinted, optionally cut by a fill amount.
#pragma once

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    // Resizes the object to the sprite's own size.
    void SetNativeSize();

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // For Horizontal: 0 fills from the left, 1 from the right. For Vertical: 0 from the bottom, 1 from the top.
    int fillOrigin = 0;
    bool preserveAspect = false;

    void Draw(Renderer2D& renderer) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

private:
    const Sprite* sprite_ = nullptr;
    float fillAmount_ = 1;
};

// Clips the object's children to its rectangle.
class RectMask2D : public Component {
public:
    bool ClipsChildren() const override { return true; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask2D>(*this); }
};

} // namespace engine
