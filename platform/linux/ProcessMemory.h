// How the process's allocator holds memory: the game's threads share one malloc arena, and large blocks
// (pictures) go back to the system when freed.
#pragma once

namespace platform {

class ProcessMemory {
public:
    // Called by main before any thread starts. glibc gives each thread that allocates an arena of its
    // own; the picture-making threads then leave the pixels they made (freed by the main thread once
    // uploaded) in arenas nothing else reuses, tens of megabytes of a session. One shared arena takes
    // that memory back for the next picture. Does nothing where the C library has no such arenas.
    static void ShareOneArena();
    // Called by main beside ShareOneArena. glibc hands out blocks of a picture's size from the heap
    // once the first such block was freed (it raises the size it maps on its own to the largest freed),
    // and a heap of pictures of many sizes that come and go keeps its holes resident: megabytes after
    // a few screens. Mapped on their own, large blocks go back to the system when freed.
    static void ReturnLargeBlocks();
};

} // namespace platform
