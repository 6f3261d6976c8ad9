// One malloc arena for the whole process, and large blocks mapped on their own, on glibc.
#include "platform/linux/ProcessMemory.h"

#include <cstdlib> // tells which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ProcessMemory::ShareOneArena()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void ProcessMemory::ReturnLargeBlocks()
{
#if defined(__GLIBC__)
    // A fixed size also stops glibc from raising it: a 128 x 128 picture's pixels (64 KiB) stay in the
    // heap, anything from a 256 x 256 one up is mapped.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

} // namespace platform
