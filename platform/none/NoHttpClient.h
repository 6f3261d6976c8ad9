// The HTTP client of builds without networking: every request fails cleanly in the next Poll().
#pragma once

#include <utility>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

class NoHttpClient : public HttpClient {
public:
    HttpRequestId Send(HttpRequestData request, HttpCompletion completion) override;
    void Abort(HttpRequestId id) override;
    void Poll() override;
    std::size_t Pending() const override { return pending_.size(); }

private:
    struct PendingRequest {
        HttpRequestId id;
        HttpCompletion completion;
        HttpRequestState state;
    };
    HttpRequestId lastId_ = 0;
    std::vector<PendingRequest> pending_;
};

} // namespace platform
