// Keys by the names SDL gives them, for scripts that press keys on a window without a screen.
#pragma once

#include <optional>
#include <string>

#include "platform/Window.h"

namespace platform {

// The event a press of the key named as SDL names it delivers ("Left", "Return", "Space", "Tab",
// "F11", "Escape", "Backspace", "A", …), the way the desktop window delivers it; nullopt for a name
// no keyboard has. Keys the game has no use for give a KeyDown with Key::None.
std::optional<InputEvent> KeyEventFromName(const std::string& name);

} // namespace platform
