// The HTTP client of the network module (libcurl), loaded with the game's first request.
#pragma once

#include <memory>

#include "platform/HttpClient.h"
#include "platform/linux/SharedModule.h"

namespace platform {

// The module exports "LumorisleMakeHttpClient", making the libcurl client. Without the module every
// request fails cleanly, as with no network.
class ModuleHttpClient : public HttpClient {
public:
    HttpRequestId Send(HttpRequestData request, HttpCompletion completion) override;
    void Abort(HttpRequestId id) override;
    void Poll() override;
    std::size_t Pending() const override;

private:
    HttpClient& Inner();

    std::unique_ptr<SharedModule> module_; // declared first: outlives what it made
    std::unique_ptr<HttpClient> inner_;
};

} // namespace platform
