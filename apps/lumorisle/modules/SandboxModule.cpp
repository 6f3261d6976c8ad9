// The sandbox module: the sandbox pay center and its HTTP server, loaded on the first store visit.
#include "apps/lumorisle/modules/SandboxModule.h"

#include <memory>

#include "tools/sandbox/SandboxServer.h"

namespace {
std::unique_ptr<lumorisle::sandbox::SandboxServer> server;
}

extern "C" __attribute__((visibility("default"))) bool LumorisleSandboxStart(
    lumorisle::SandboxAddress& address)
{
    if (!server) {
        auto started = std::make_unique<lumorisle::sandbox::SandboxServer>();
        if (!started->Start()) return false;
        server = std::move(started);
    }
    const auto& keys = server->Credentials();
    address = { server->BaseUrl(), keys.appKey, keys.appSecret, keys.authKey, keys.messageEncryptKey };
    return true;
}

extern "C" __attribute__((visibility("default"))) void LumorisleSandboxStop()
{
    if (server) server->Stop();
    server.reset();
}
