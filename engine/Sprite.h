// A picture the renderer can draw: a texture and its native size in canvas units.
#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

struct Sprite {
    std::string name;   // file name without folder and extension, e.g. "Jewel_Yellow"
    std::string path;   // resource path, e.g. "Textures/Jewels/Jewel_Yellow"
    int texture = 0;    // renderer texture id
    Vec2 size;          // native size in canvas units
    // Nine-slice borders in canvas units (left, bottom, right, top); zero draws it stretched whole.
    float border[4] = {0, 0, 0, 0};
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

} // namespace engine
