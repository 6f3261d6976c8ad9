// The HTTP client of the web build: the browser's own requests (emscripten fetch), heard back in Poll().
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

// The browser answers on the page's only thread, between frames; the answers wait in a queue until
// the engine's next Poll so completions run where the game expects them. The browser follows
// redirects and verifies certificates itself, and refuses to send some headers (User-Agent...).
class WebHttpClient : public HttpClient {
public:
    struct Options {
        std::size_t maxBodyBytes = 16 * 1024 * 1024; // a longer answer ends the request with Error
    };

    WebHttpClient();
    explicit WebHttpClient(Options options);
    // Requests still running are cancelled without running their completions.
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    HttpRequestId Send(HttpRequestData request, HttpCompletion completion) override;
    void Abort(HttpRequestId id) override;
    void Poll() override;
    std::size_t Pending() const override { return transfers_.size() + ready_.Size(); }

    struct Transfer; // one request in the browser
    // Called by the browser's callbacks when t ended; queues its result and forgets t.
    void Finish(Transfer& t, bool succeeded);

private:
    Options options_;
    HttpRequestId lastId_ = 0;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    HttpCompletionQueue ready_;
};

} // namespace platform
