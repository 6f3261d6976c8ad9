// What the level's screens share: finding their parts by name, wiring their buttons, their sounds.
#pragma once

#include <string>

#include "app/ScreenLookup.h"

namespace lumorisle {

// The level's screens find their parts like every screen does, and add the sound and music switches.
class ScreenParts : public ScreenLookup {
public:
    // Plays a sound effect once at full volume, only while the player's sound switch is on.
    static void Sound(const std::string& name);
    // Starts (on) or stops the background music, as the music switch says.
    static void Music(bool on);
};

} // namespace lumorisle
