// Canvas scale factors.
#include "engine/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(float width, float height) const
{
    // Sizes of zero or less would divide by zero or reach log2 outside its domain.
    if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float sw = width / referenceResolution.x, sh = height / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sw, sh);
    case ScreenMatchMode::Shrink: return std::max(sw, sh);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blending logarithms gives sw^(1-m) * sh^m: scales 2 and 0.5 at m = 0.5 give 1, not the plain
    // average 1.25.
    return std::exp2(std::log2(sw) * (1 - m) + std::log2(sh) * m);
}

} // namespace engine
