// Sanitized builds only: what every program starts with, whoever runs it (ctest, a developer, a script).
//
// Leaks are checked at exit, with the third-party ones of lsan.supp left out, and an undefined-behaviour
// report comes with its stack.
//
// Shared libraries stay loaded until the program ends. SDL unloads the GL driver (and the driver its
// helpers) when its video system quits; the leak checker runs after that, so the caches the driver still
// held through its globals turned into leaks of an "unknown module" that no suppression can name. Kept
// loaded, that memory stays reachable and every frame keeps its module's name. The program's own dlclose
// is found before the C library's.
#include <dlfcn.h>

extern "C" {

int dlclose(void*) noexcept
{
    return 0;
}

const char* __asan_default_options()
{
    return "detect_leaks=1";
}

const char* __lsan_default_options()
{
    return "suppressions=" LUMORISLE_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
}
