// The base of drawable UI elements (Image, Text): colour and whether taps stop on it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Renderer2D;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    bool raycastTarget = true;

    // Called by the engine's renderer for every shown object, back to front.
    virtual void Draw(Renderer2D& renderer) = 0;

protected:
    Color color_ = Color::White();
};

} // namespace engine
