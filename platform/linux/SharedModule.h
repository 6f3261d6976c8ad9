// Code of the game kept in a module beside the program and loaded when first needed, so a start does
// not load the libraries behind it (the sound mixer, libcurl, the sandbox's HTTP server).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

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

    // Opens module name and calls its function maker, which makes a T; the module and what it made, or
    // two nulls (and why in error) when it cannot.
    template <typename T>
    static std::pair<std::unique_ptr<SharedModule>, std::unique_ptr<T>> Make(
        const std::string& name, const char* maker, std::string& error)
    {
        auto module = Open(name, error);
        auto make = module ? reinterpret_cast<T* (*)()>(module->Symbol(maker)) : nullptr;
        if (!make) {
            if (error.empty()) error = name + " has no " + maker;
            return {};
        }
        std::unique_ptr<T> made(make());
        return { std::move(module), std::move(made) };
    }

private:
    explicit SharedModule(void* handle)
        : handle_(handle)
    {
    }
    void* handle_;
};

} // namespace platform
