// The software renderer's copy of a picture at the size and in the colour it is drawn in, frame after
// frame: stretching a large picture takes the software renderer 5 to 13 ms, so the copy is made from
// the picture's pixels on a thread of its own, and the frames draw the picture stretched until it
// arrives. Safe on any thread: it only uses surfaces.
#pragma once

#include <SDL.h>

namespace platform {

// picture stretched (smoothly) to width × height and multiplied by tint (RGBA packed as 0xRRGGBBAA),
// transparency and all, in ARGB8888; picture itself is left as it is. nullptr when it cannot be made.
SDL_Surface* MakeStretchedCopy(SDL_Surface* picture, int width, int height, Uint32 tint);

} // namespace platform
