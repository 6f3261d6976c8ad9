// Loading the network module on the first request, failing requests without it.
#include "platform/linux/ModuleHttpClient.h"

#include <string>
#include <tuple>

#include <spdlog/spdlog.h>

#include "platform/none/NoHttpClient.h"

namespace platform {

// Passes requests on to a client that Inner() makes at the first Send and then keeps, be it the
// module's or the one that fails requests. A failed load is therefore not tried again by later
// requests.
HttpClient& ModuleHttpClient::Inner()
{
    if (inner_) return *inner_;
    std::string error;
    std::tie(module_, inner_)
        = SharedModule::Make<HttpClient>("lumorisle-http", "LumorisleMakeHttpClient", error);
    if (!inner_) {
        spdlog::error("No network: the network module cannot be loaded ({})", error);
        inner_ = std::make_unique<NoHttpClient>();
    }
    return *inner_;
}

HttpRequestId ModuleHttpClient::Send(HttpRequestData request, HttpCompletion completion)
{
    return Inner().Send(std::move(request), std::move(completion));
}

void ModuleHttpClient::Abort(HttpRequestId id)
{
    // Without a client nothing has been sent, so there is nothing to abort, and the module is not
    // loaded for it.
    if (inner_) inner_->Abort(id);
}

void ModuleHttpClient::Poll()
{
    // Polling before the first request must not load the module either.
    if (inner_) inner_->Poll();
}

std::size_t ModuleHttpClient::Pending() const
{
    return inner_ ? inner_->Pending() : 0;
}

} // namespace platform
