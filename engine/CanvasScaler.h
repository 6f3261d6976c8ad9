// How a screen's canvas maps onto the window: a reference resolution matched by width or height.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Vec2 referenceResolution{480, 854};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height; between them the scale blends logarithmically.
    float matchWidthOrHeight = 0;

    // Window pixels per canvas unit for a window of width × height pixels.
    float ScaleFactor(float width, float height) const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasScaler>(*this); }
};

} // namespace engine
