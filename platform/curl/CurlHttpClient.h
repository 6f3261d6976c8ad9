// The HTTP client on libcurl's multi interface: transfers move along in Poll(), once per frame.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/HttpCompletionQueue.h"

namespace platform {

class CurlHttpClient : public HttpClient {
public:
    struct Options {
        // Certificate authorities for https; empty: the system's bundle. Peers are always verified.
        std::string caBundlePath;
        // Redirects are not followed: a 3xx answer arrives as it is. Following one would re-post a
        // signed request (card fields included) to wherever the answer points, http or another host.
        long maxRedirects = 0; // when raised: http and https targets only
        std::size_t maxBodyBytes = 16 * 1024 * 1024; // a longer answer ends the request with Error
        std::string userAgent = "Lumorisle/1.0";
        // When set, every request carries this header with its request id (the scenario runner
        // follows its requests through the sandbox with it).
        std::string requestIdHeader;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    // Requests still running are dropped without running their completions.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Send(HttpRequestData request, HttpCompletion completion) override;
    void Abort(HttpRequestId id) override;
    void Poll() override;
    std::size_t Pending() const override { return transfers_.size() + ready_.Size(); }

    // Sleeps until a transfer has something to do or timeoutMs passed; for loops without frames
    // (tools, tests). Does not run completions: call Poll after it.
    void Wait(int timeoutMs);
    // Moves transfers along and keeps those that ended for the next Poll, without running completions.
    void Drive();
    // The requests still on the wire.
    std::vector<HttpRequestId> RunningIds() const;
    // Closes the connections kept open for later requests, as a server that goes away closes them
    // (a server stopping waits for its idle ones). Nothing happens while a request is on the wire.
    void CloseIdleConnections();

private:
    struct Transfer;
    void Finish(Transfer& t, int curlCode);

    Options options_;
    void* multi_ = nullptr; // CURLM*, kept out of this header
    HttpRequestId lastId_ = 0;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    // Ended, completion not run yet: delivered by the next Poll in the order they ended.
    HttpCompletionQueue ready_;
};

} // namespace platform
