// How the process's allocator holds memory: the game's threads share one malloc arena.
#pragma once

namespace platform {

class ProcessMemory {
public:
    // Called by main before any thread starts. glibc gives each thread that allocates an arena of its
    // own; the picture-making threads then leave the pixels they made (freed by the main thread once
    // uploaded) in arenas nothing else reuses, tens of megabytes of a session. One shared arena takes
    // that memory back for the next picture. Does nothing where the C library has no such arenas.
    static void ShareOneArena();
};

} // namespace platform
