// An HTTP server on 127.0.0.1 with a port the system picks, serving from its own thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

namespace lumorisle::sandbox {

// The routes are set on Server() before Start(). Handlers run on the server's worker threads, so
// whatever they share with the game's thread needs its own lock.
class LocalHttpServer {
public:
    // Plain HTTP.
    LocalHttpServer();
    // HTTPS with the given PEM certificate and key files.
    LocalHttpServer(const std::string& certPath, const std::string& keyPath);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& Server() { return *server_; }

    // Binds 127.0.0.1 on a free port and starts serving; connections made after it returns are
    // accepted. False (and logged) when no port could be bound or the TLS files were unusable.
    bool Start();
    // The same on a given port (to listen again where the clients already point).
    bool StartOn(int port);
    // Stops accepting, lets running handlers end, joins the thread.
    void Stop();
    bool Running() const { return port_ > 0; }

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" (or https), without a trailing "/".
    std::string BaseUrl() const;

private:
    void Configure();

    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> loopEnded_ = false;
};

} // namespace lumorisle::sandbox
