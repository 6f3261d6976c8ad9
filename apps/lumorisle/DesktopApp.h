// The desktop game: command line, SDL window and devices, the frame loop, saving on exit.
#pragma once

namespace lumorisle {

// Flags: --data-dir DIR, --seed N, --scale S, --fullscreen, --frames N (quit after N frames),
// --screenshot FILE (PNG of the last frame), --gallery DIR (every screen to DIR/NAME.png).
int DesktopMain(int argc, char** argv);

} // namespace lumorisle
