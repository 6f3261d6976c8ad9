// The gallery: every screen of the game rendered in a representative state, one PNG each.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace lumorisle {

class GameApp;

// Writes DIR/NAME.png for every screen; returns the exit status.
int RenderGallery(GameApp& app, platform::Platform& platform, const std::string& dir);

} // namespace lumorisle
