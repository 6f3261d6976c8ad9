// What the sandbox module exports: the built-in sandbox pay center on 127.0.0.1, started when the
// payment configuration first asks for it (the game loads the module then).
#pragma once

#include <string>

namespace lumorisle {

struct SandboxAddress {
    std::string baseUrl;
    std::string appKey, appSecret, authKey, messageEncryptKey;
};

// "LumorisleSandboxStart": starts the sandbox unless it runs; false when it cannot start.
using SandboxStartFunction = bool (*)(SandboxAddress& address);
// "LumorisleSandboxStop": stops it, if it runs.
using SandboxStopFunction = void (*)();

} // namespace lumorisle
