// One malloc arena for the whole process, on glibc.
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

} // namespace platform
