// Requests through emscripten's fetch (the browser's XMLHttpRequest); completions only inside Poll().
#include "platform/web/WebHttpClient.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include "platform/web/HttpBody.h"

namespace platform {

// Runs each HTTP request as one browser fetch and turns its end into a queued result. Send checks
// the request, builds a Transfer that owns the bytes the fetch points at, and files it in
// transfers_ under its id. The fetch carries the Transfer's address in userData, through which
// OnDone finds its way back to Finish. Finish and Abort both move the completion into ready_ and
// erase the Transfer, so a request sits in one of the two places at a time. Completions wait there
// until Poll delivers them.
struct WebHttpClient::Transfer {
    WebHttpClient* client = nullptr;
    HttpRequestId id = 0;
    emscripten_fetch_t* fetch = nullptr;
    HttpCompletion completion;
    // Kept alive for the whole request: the browser reads them when it starts.
    std::string body;
    std::vector<std::string> headerText;
    std::vector<const char*> headers;
    double startedMs = 0;
    int timeoutMs = 0;
};

namespace {

bool IsHttpUrl(const std::string& url)
{
    auto starts = [&](const char* scheme) {
        std::size_t n = std::strlen(scheme);
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

std::string RandomBoundary()
{
    unsigned char bytes[16] = {};
    if (RAND_bytes(bytes, sizeof bytes) != 1) return "lumorisle-form-boundary-0a1b2c3d4e5f";
    static const char* hex = "0123456789abcdef";
    std::string out = "lumorisle-";
    // Each byte gives two hex digits, high half first (0x3f becomes "3f"), so 16 bytes add 32
    // characters to the prefix.
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

void OnDone(emscripten_fetch_t* fetch, bool succeeded)
{
    auto* t = static_cast<WebHttpClient::Transfer*>(fetch->userData);
    // Abort and the destructor clear userData when they give a fetch up, so null means there is no
    // Transfer left to finish.
    if (!t) {
        emscripten_fetch_close(fetch);
        return;
    }
    t->client->Finish(*t, succeeded);
}

void OnSuccess(emscripten_fetch_t* fetch)
{
    OnDone(fetch, true);
}
void OnError(emscripten_fetch_t* fetch)
{
    OnDone(fetch, false);
}

} // namespace

WebHttpClient::WebHttpClient()
    : WebHttpClient(Options {})
{
}

WebHttpClient::WebHttpClient(Options options)
    : options_(options)
{
}

WebHttpClient::~WebHttpClient()
{
    for (auto& [id, t] : transfers_) {
        if (!t->fetch) continue;
        // Cleared before the close, so that OnDone could not reach Finish for this fetch; Finish
        // would erase from the map this loop is walking.
        t->fetch->userData = nullptr;
        emscripten_fetch_close(t->fetch); // cancels it: no callback follows
    }
}

HttpRequestId WebHttpClient::Send(HttpRequestData request, HttpCompletion completion)
{
    // Ids start at 1, and a request that fails at once uses one up too.
    HttpRequestId id = ++lastId_;
    // A request that cannot start still gets an id, and its completion goes into the queue instead
    // of running inside Send, so callers handle both kinds of failure the same way.
    auto fail = [&](std::string why) {
        ready_.Fail(std::move(completion), std::move(why));
        return id;
    };
    if (!IsHttpUrl(request.url)) return fail("not an http or https URL");

    auto t = std::make_unique<Transfer>();
    t->client = this;
    t->id = id;
    // A timeout of 0 means no limit to the browser's request, so zero and negative values become 1
    // ms.
    t->timeoutMs = std::max(1, request.timeoutMs);
    bool hasContentType = false;
    for (const auto& [name, value] : request.headers) {
        // A line break in a name or value, or a colon in a name, would change where the header
        // ends, so the whole request fails rather than going out without that header.
        if (name.empty() || name.find_first_of(":\r\n") != std::string::npos
            || value.find_first_of("\r\n") != std::string::npos)
            return fail("header \"" + name + "\" cannot be sent");
        std::string lower = name;
        std::transform(
            lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == "content-type") hasContentType = true;
        t->headerText.push_back(name);
        t->headerText.push_back(value);
    }
    if (request.method == HttpMethod::Post) {
        HttpBody body = HttpBody::FromRequest(request, RandomBoundary());
        // Moved into the Transfer because the fetch is given a pointer to these bytes, and body
        // ends with this block.
        t->body = std::move(body.bytes);
        // A Content-Type set by the caller wins, however it is capitalised.
        if (!body.contentType.empty() && !hasContentType) {
            t->headerText.push_back("Content-Type");
            t->headerText.push_back(body.contentType);
        }
    }
    // Pointers are taken only now that headerText is complete: a later push_back could move the
    // strings and leave them dangling. The list runs name, value, name, value and ends with a
    // null.
    for (const auto& text : t->headerText) t->headers.push_back(text.c_str());
    t->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == HttpMethod::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.userData = t.get();
    attr.timeoutMSecs = static_cast<unsigned>(t->timeoutMs);
    attr.requestHeaders = t->headers.data();
    if (request.method == HttpMethod::Post) {
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    t->startedMs = emscripten_get_now();
    t->completion = std::move(completion);
    // Moving the unique_ptr into the map leaves the Transfer itself where it is, so this pointer
    // and the one in userData stay good until the entry is erased.
    Transfer* raw = t.get();
    transfers_.emplace(id, std::move(t));
    raw->fetch = emscripten_fetch(&attr, request.url.c_str());
    if (!raw->fetch) {
        // fail works on the parameter completion, which was moved into the Transfer above, so it
        // is taken back before the entry is erased.
        completion = std::move(raw->completion);
        transfers_.erase(id);
        return fail("the browser refused the request");
    }
    return id;
}

void WebHttpClient::Finish(Transfer& t, bool succeeded)
{
    emscripten_fetch_t* fetch = t.fetch;
    HttpResult r;
    const int status = fetch->status;
    if (status > 0) {
        // Any answer counts, whatever its status; the fetch calls non-2xx answers errors.
        r.state = HttpRequestState::Finished;
        // A 404 therefore arrives as Finished with statusCode 404, and the caller has to look at
        // the code.
        r.statusCode = status;
        r.statusMessage = fetch->statusText;
        // The limit itself still passes: with the default, 16777216 bytes are accepted and one
        // more is not. The result is started afresh, so an overlong answer reports neither status
        // nor part of its body.
        if (fetch->numBytes > options_.maxBodyBytes) {
            r = HttpResult {};
            r.state = HttpRequestState::Error;
            r.errorMessage = "the answer is longer than " + std::to_string(options_.maxBodyBytes) + " bytes";
        } else if (fetch->data) {
            // Copied by length, so zero bytes inside the body survive, and copied before the close
            // below releases the fetch's data.
            r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
    } else if (emscripten_get_now() - t.startedMs >= t.timeoutMs - 1) {
        // With no status, the elapsed time tells a timeout from other failures. One millisecond of
        // slack is allowed: with a limit of 10000 ms, 9999 ms already counts as timed out.
        r.state = HttpRequestState::TimedOut;
        r.errorMessage = "no answer within " + std::to_string(t.timeoutMs) + " ms";
    } else {
        // The browser says no more than that: offline, refused, blocked by CORS or mixed content.
        r.state = HttpRequestState::Error;
        r.errorMessage = succeeded ? "an empty answer" : "the browser could not reach the server";
    }
    emscripten_fetch_close(fetch);
    // The completion is moved out before the erase destroys the Transfer that holds it; it runs at
    // a later Poll, not here.
    ready_.Push(std::move(t.completion), std::move(r));
    transfers_.erase(t.id); // t is gone from here on
}

void WebHttpClient::Abort(HttpRequestId id)
{
    auto it = transfers_.find(id);
    // A request that has already ended is no longer in the map, so aborting it changes nothing and
    // its real result is still delivered.
    if (it == transfers_.end()) return;
    if (it->second->fetch) {
        it->second->fetch->userData = nullptr;
        emscripten_fetch_close(it->second->fetch);
    }
    HttpResult r;
    r.state = HttpRequestState::Aborted;
    r.errorMessage = "aborted";
    // An aborted request is still answered: its completion gets the Aborted state from Poll, not
    // from inside this call.
    ready_.Push(std::move(it->second->completion), std::move(r));
    transfers_.erase(it);
}

void WebHttpClient::Poll()
{
    ready_.Deliver();
}

} // namespace platform
