// HTTP requests for the game's network clients: send now, hear back on the main thread in Poll().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Where a request stands. The numbers are part of the game servers' error codes (minus the state),
// so they never change.
enum class HttpRequestState {
    Initial = 0,
    Queued = 1,
    Processing = 2,
    Finished = 3, // a response arrived (any status code)
    Error = 4, // no response: refused, reset, TLS failure, bad URL, answer too large...
    Aborted = 5, // Abort() was called
    ConnectionTimedOut = 6, // no connection within the connect timeout
    TimedOut = 7, // the whole request outlasted its timeout
};

// "Initial", "Finished", "TimedOut"...: the state's name as written in logs and error texts.
const char* HttpRequestStateName(HttpRequestState state);

enum class HttpMethod { Get, Post };

// One field of a POST form. Text fields alone go URL-encoded; a binary field turns the form into
// multipart/form-data.
struct HttpFormField {
    std::string name;
    std::string value; // text, or the bytes of a binary field
    bool binary = false;
    std::string fileName = "file"; // binary fields only
    std::string contentType = "application/octet-stream"; // binary fields only
};

struct HttpRequestData {
    HttpMethod method = HttpMethod::Get;
    // An absolute http or https URL, already percent-encoded where needed.
    std::string url;
    // Sent in this order, after the client's own.
    std::vector<std::pair<std::string, std::string>> headers;
    // POST only. When form is not empty the body is the encoded form and rawBody is ignored.
    std::vector<HttpFormField> form;
    std::string rawBody;
    // The whole request, from start to the last byte of the answer.
    int timeoutMs = 30000;
    // Only the connection; never longer than timeoutMs.
    int connectTimeoutMs = 20000;
};

struct HttpResult {
    HttpRequestState state = HttpRequestState::Initial;
    // Finished only: the status line and the body.
    int statusCode = 0;
    std::string statusMessage; // reason phrase; empty when the server sent none (HTTP/2)
    std::string body;
    // Not Finished: what went wrong, for the log.
    std::string errorMessage;

    bool HasResponse() const { return state == HttpRequestState::Finished; }
    // A response with status 200 to 299 or 304.
    bool IsSuccess() const
    {
        return HasResponse() && ((statusCode >= 200 && statusCode <= 299) || statusCode == 304);
    }
};

using HttpRequestId = std::uint64_t; // 0 is never a request
using HttpCompletion = std::function<void(const HttpResult&)>;

// Used by the pay-center and game-server clients (and the embedded web page's downloads). Everything
// happens on the main thread: Send returns at once, and each completion runs exactly once, inside a
// later Poll(), which the engine calls once per frame. A completion may send new requests.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a request. Even a request that cannot start (bad URL, no network facility) completes
    // through Poll, never inside Send.
    virtual HttpRequestId Send(HttpRequestData request, HttpCompletion completion) = 0;
    // Stops a request still running; its completion then runs in the next Poll with state Aborted.
    // Unknown or finished ids are ignored.
    virtual void Abort(HttpRequestId id) = 0;
    // Moves transfers along and runs the completions of requests that ended.
    virtual void Poll() = 0;
    // Requests sent whose completion has not run yet.
    virtual std::size_t Pending() const = 0;
};

inline const char* HttpRequestStateName(HttpRequestState state)
{
    switch (state) {
    case HttpRequestState::Initial:
        return "Initial";
    case HttpRequestState::Queued:
        return "Queued";
    case HttpRequestState::Processing:
        return "Processing";
    case HttpRequestState::Finished:
        return "Finished";
    case HttpRequestState::Error:
        return "Error";
    case HttpRequestState::Aborted:
        return "Aborted";
    case HttpRequestState::ConnectionTimedOut:
        return "ConnectionTimedOut";
    case HttpRequestState::TimedOut:
        return "TimedOut";
    }
    return "Unknown";
}

} // namespace platform
