// Finished requests of an HTTP client waiting for its next Poll, so completions always run from Poll.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/HttpClient.h"

namespace platform {

class HttpCompletionQueue {
public:
    void Push(HttpCompletion completion, HttpResult result)
    {
        ready_.emplace_back(std::move(completion), std::move(result));
    }
    // A request refused before it was sent: its completion sees the error at the next Poll, never inside Send.
    void Fail(HttpCompletion completion, std::string why)
    {
        HttpResult r;
        r.state = HttpRequestState::Error;
        r.errorMessage = std::move(why);
        Push(std::move(completion), std::move(r));
    }
    // Runs the completions queued so far. They may send (and even finish) new requests: those wait for the next
    // call. A completion that throws is logged and the others still run.
    void Deliver()
    {
        std::vector<std::pair<HttpCompletion, HttpResult>> done;
        done.swap(ready_);
        for (auto& [completion, result] : done) {
            if (!completion) continue;
            try {
                completion(result);
            } catch (const std::exception& ex) {
                spdlog::error("HTTP: a completion threw: {}", ex.what());
            }
        }
    }
    std::size_t Size() const { return ready_.size(); }
    bool Empty() const { return ready_.empty(); }

private:
    std::vector<std::pair<HttpCompletion, HttpResult>> ready_;
};

} // namespace platform
