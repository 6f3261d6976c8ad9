// Requests that end with an error (or as aborted) the next time the frame loop polls.
#include "platform/none/NoHttpClient.h"

#include <spdlog/spdlog.h>

namespace platform {

// Queues each request and answers it from Poll, so a completion does not run inside Send.
HttpRequestId NoHttpClient::Send(HttpRequestData request, HttpCompletion completion)
{
    (void)request;
    pending_.push_back({ ++lastId_, std::move(completion), HttpRequestState::Error });
    return lastId_;
}

void NoHttpClient::Abort(HttpRequestId id)
{
    // Only marks the request: its completion still runs, in the next Poll. An unknown id changes
    // nothing.
    for (auto& p : pending_)
        if (p.id == id) p.state = HttpRequestState::Aborted;
}

void NoHttpClient::Poll()
{
    std::vector<PendingRequest> done;
    // Taken out first, because a completion may call Send; its new request then waits for the next
    // Poll instead of growing the list being walked.
    done.swap(pending_);
    for (auto& p : done) {
        HttpResult r;
        r.state = p.state;
        r.errorMessage
            = p.state == HttpRequestState::Aborted ? "aborted" : "this build has no network access";
        if (!p.completion) continue;
        // One completion's exception must not keep the others from being answered.
        try {
            p.completion(r);
        } catch (const std::exception& ex) {
            spdlog::error("HTTP: a completion threw: {}", ex.what());
        }
    }
}

} // namespace platform
