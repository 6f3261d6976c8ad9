// Binding to an ephemeral loopback port and running the accept loop on a thread.
#include "tools/sandbox/LocalHttpServer.h"

#include <chrono>

#include <spdlog/spdlog.h>

namespace lumorisle::sandbox {

LocalHttpServer::LocalHttpServer()
    : server_(std::make_unique<httplib::Server>())
{
    Configure();
}

LocalHttpServer::LocalHttpServer(const std::string& certPath, const std::string& keyPath)
    : server_(std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str()))
    , tls_(true)
{
    Configure();
}

void LocalHttpServer::Configure()
{
    // Idle kept-alive connections hold a worker; a short wait lets Stop() return quickly.
    server_->set_keep_alive_timeout(1);
    // An answer is written as its head and then its body: without this the body waits for the
    // client's delayed acknowledgement of the head, 40 ms on Linux, for every answer.
    server_->set_tcp_nodelay(true);
}

LocalHttpServer::~LocalHttpServer()
{
    Stop();
}

bool LocalHttpServer::Start()
{
    return StartOn(0);
}

bool LocalHttpServer::StartOn(int wanted)
{
    if (Running()) return true;
    if (!server_->is_valid()) {
        spdlog::error("Local server: the TLS certificate or key cannot be used");
        return false;
    }
    int port = wanted > 0 ? (server_->bind_to_port("127.0.0.1", wanted) ? wanted : -1)
                          : server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        spdlog::error("Local server: no port on 127.0.0.1 could be bound");
        return false;
    }
    port_ = port;
    loopEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        loopEnded_ = true;
    });
    // stop() is ignored until the accept loop runs, so wait for it (or for its failure).
    while (!server_->is_running() && !loopEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LocalHttpServer::Stop()
{
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
    port_ = 0;
}

std::string LocalHttpServer::BaseUrl() const
{
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

} // namespace lumorisle::sandbox
