// Code of the game kept in a module beside the program and loaded when first needed, so a start does
// not load the libraries behind it (the sound mixer, libcurl, the sandbox's HTTP server).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class SharedModule {
public:
    // Loads NAME.so from folder (empty: the program's own folder); null, and why in error, when it cannot.
    static std::unique_ptr<SharedModule> Open(
        const std::string& name, std::string& error, const std::filesystem::path& folder = {});
    // The module stays loaded to the program's end: objects it made may be destroyed until then.
    ~SharedModule() = default;
    SharedModule(const SharedModule&) = delete;
    SharedModule& operator=(const SharedModule&) = delete;

    // The address of what the module exports under name, or null.
    void* Symbol(const char* name) const;

private:
    explicit SharedModule(void* handle)
        : handle_(handle)
    {
    }
    void* handle_;
};

} // namespace platform
