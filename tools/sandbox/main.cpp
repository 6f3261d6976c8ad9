// The sandbox pay center and game server as a program, for trying the game's payments by hand.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "tools/sandbox/SandboxServer.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void OnSignal(int)
{
    stop = 1;
}
} // namespace

int main()
{
    using lumorisle::sandbox::SandboxCredentials;
    using lumorisle::sandbox::SandboxServer;
    // Keys given in the environment are used (and not printed); missing ones are made up and printed,
    // so that a game started with them can talk to this server.
    SandboxCredentials credentials = SandboxCredentials::Random();
    struct Key {
        const char* env;
        std::string* value;
    };
    bool printed = false;
    for (Key k : { Key { "LUMORISLE_PAYCENTER_APP_KEY", &credentials.appKey },
             Key { "LUMORISLE_PAYCENTER_APP_SECRET", &credentials.appSecret },
             Key { "LUMORISLE_AUTH_KEY", &credentials.authKey },
             Key { "LUMORISLE_MESSAGE_ENCRYPT_KEY", &credentials.messageEncryptKey } }) {
        if (const char* v = std::getenv(k.env); v && *v) {
            *k.value = v;
        } else {
            std::cout << "export " << k.env << "=" << *k.value << "\n";
            printed = true;
        }
    }
    SandboxServer server(credentials);
    if (!server.Start()) return 1;
    std::cout << "export LUMORISLE_PAYCENTER_URL=" << server.BaseUrl() << "\n";
    if (printed) std::cout << "# made-up sandbox keys above: they are good for this run only\n";
    std::cout << "# sandbox pay center and game server running; Ctrl-C stops them" << std::endl;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
