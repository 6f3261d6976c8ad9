// Points SDL at its offscreen video and dummy audio drivers, so the SDL backend runs without a display.
#pragma once

#include <cstdlib>

// Called before anything starts SDL.
inline void UseSdlTestDrivers()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
