// Modules beside the program, through the dynamic loader.
#include "platform/linux/SharedModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace platform {

// Finds a module's file, loads it and looks up what it exports; failures to open come back as null
// with the reason in error.
std::unique_ptr<SharedModule> SharedModule::Open(
    const std::string& name, std::string& error, const std::filesystem::path& folder)
{
    std::filesystem::path where = folder;
    if (where.empty()) {
        // This link names the running executable, so the folder does not depend on the working
        // directory.
        std::error_code ec;
        where = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
        if (ec) {
            error = "the program's folder is unknown: " + ec.message();
            return nullptr;
        }
    }
    const std::filesystem::path file = where / (name + ".so");
    // RTLD_NOW makes a missing function fail here instead of at a later call; RTLD_LOCAL keeps the
    // module's symbols from resolving those of libraries loaded later.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : "cannot load " + file.string();
        return nullptr;
    }
    return std::unique_ptr<SharedModule>(new SharedModule(handle));
}

void* SharedModule::Symbol(const char* name) const
{
    return ::dlsym(handle_, name);
}

} // namespace platform
