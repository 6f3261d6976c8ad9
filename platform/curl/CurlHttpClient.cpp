// libcurl transfers driven from the frame loop; completions are handed out only inside Poll().
#include "platform/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include <spdlog/spdlog.h>

namespace platform {

namespace {

// libcurl's global set-up belongs to the whole process, not to one client. The once flag lets
// several clients be constructed, even on different threads, while the set-up runs a single time;
// later calls return at once.
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHttpUrl(const std::string& url)
{
    auto starts = [&](const char* scheme) {
        std::size_t n = std::char_traits<char>::length(scheme);
        if (url.size() <= n) return false;
        // Only the address is lowered, so the scheme literals passed in must be lower case. The
        // cast to unsigned char is needed because tolower is undefined for negative char values.
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// Percent-encodes one form name or value. The string from libcurl is its own allocation, so it is
// copied and released with curl_free; a failed encoding gives an empty string.
std::string Escape(CURL* easy, const std::string& text)
{
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

} // namespace

// Everything one request needs while libcurl works on it. The easy handle keeps raw pointers to
// this object and to its error buffer, so it must stay at one address: it lives on the heap, and
// only the unique_ptr moves into the map.
struct CurlHttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    HttpCompletion completion;
    std::string body;
    std::string statusMessage;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    // Collects the answer piece by piece. The limit is checked before appending, so a body of
    // exactly maxBody bytes is accepted and one byte more stops the transfer. tooLarge lets Finish
    // tell this case from other write errors.
    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        if (t->body.size() + n > t->maxBody) {
            t->tooLarge = true;
            return 0; // makes curl end the transfer with a write error
        }
        t->body.append(data, n);
        return n;
    }

    // Keeps the reason phrase of the last status line (redirects and "100 Continue" come first).
    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        std::string line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            // The reason phrase is what follows the second space. "HTTP/1.1 404 Not Found" has
            // spaces at 8 and 12, which gives "Not Found"; a status line without a second space,
            // such as "HTTP/2 200", gives an empty message.
            std::size_t first = line.find(' ');
            std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
            t->statusMessage = second == std::string::npos ? std::string() : line.substr(second + 1);
        }
        return n;
    }
};

CurlHttpClient::CurlHttpClient()
    : CurlHttpClient(Options {})
{
}

CurlHttpClient::CurlHttpClient(Options options)
    : options_(std::move(options))
{
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) spdlog::error("HTTP: libcurl could not start; every request will fail");
}

// Easy handles must leave the multi handle before they are cleaned up, and the multi handle goes
// last. Completions still held by the transfers are destroyed without being called.
CurlHttpClient::~CurlHttpClient()
{
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& [id, t] : transfers_)
        if (multi) curl_multi_remove_handle(multi, t->easy);
    transfers_.clear();
    if (multi) curl_multi_cleanup(multi);
}

// Each call uses up an id, also when the request cannot start. Failures are not reported here:
// they go into ready_, so the caller has the id before its completion runs in a later Poll.
HttpRequestId CurlHttpClient::Send(HttpRequestData request, HttpCompletion completion)
{
    HttpRequestId id = ++lastId_;
    // Takes the completion away, so it may be used once and only while Send still owns it. That is
    // why the transfer receives the completion after queueing has succeeded. On an early return
    // the unique_ptr frees the handles made so far.
    auto fail = [&](std::string why) {
        ready_.Fail(std::move(completion), std::move(why));
        return id;
    };
    if (!multi_) return fail("the HTTP facility did not start");
    if (!IsHttpUrl(request.url)) return fail("not an http or https URL");

    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->maxBody = options_.maxBodyBytes;
    t->easy = curl_easy_init();
    if (!t->easy) return fail("no transfer could be made");
    CURL* e = t->easy;

    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, options_.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, options_.maxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Nothing older than TLS 1.2 is spoken with the servers.
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!options_.caBundlePath.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caBundlePath.c_str());
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
    // To libcurl a timeout of 0 means no limit, or its own default for connecting, so both values
    // are raised to at least 1 ms. Connecting may not take longer than the whole request: 8000 ms
    // with a total of 5000 becomes 5000.
    long timeout = std::max(1, request.timeoutMs);
    long connectTimeout = std::clamp<long>(request.connectTimeoutMs, 1, timeout);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectTimeout);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    // Drive gets from a finished easy handle back to its Transfer through this pointer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    // No "Expect: 100-continue" round trip before bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    if (!options_.requestIdHeader.empty())
        t->headers
            = curl_slist_append(t->headers, (options_.requestIdHeader + ": " + std::to_string(id)).c_str());
    for (const auto& [name, value] : request.headers) {
        // A line break in a name or value would begin another header line, and a colon in the name
        // would move the point where the value starts. One such header fails the whole request.
        if (name.empty() || name.find_first_of(":\r\n") != std::string::npos
            || value.find_first_of("\r\n") != std::string::npos)
            return fail("header \"" + name + "\" cannot be sent");
        // libcurl reads "Name:" without a value as an order to leave that header out; "Name;"
        // sends it with an empty value.
        std::string line = name + (value.empty() ? ";" : ": " + value);
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (request.method == HttpMethod::Post) {
        // A single binary field turns the whole form into multipart, text fields included.
        // Otherwise the form is URL-encoded: the field "a b" with value "c&d" becomes a%20b=c%26d.
        // rawBody is used only when the form is empty.
        bool multipart = std::any_of(
            request.form.begin(), request.form.end(), [](const HttpFormField& f) { return f.binary; });
        if (multipart) {
            t->mime = curl_mime_init(e);
            for (const auto& f : request.form) {
                curl_mimepart* part = curl_mime_addpart(t->mime);
                curl_mime_name(part, f.name.c_str());
                curl_mime_data(part, f.value.data(), f.value.size());
                if (f.binary) {
                    curl_mime_filename(part, f.fileName.c_str());
                    curl_mime_type(part, f.contentType.c_str());
                }
            }
            curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
        } else {
            std::string body;
            if (!request.form.empty()) {
                for (const auto& f : request.form) {
                    if (!body.empty()) body += '&';
                    body += Escape(e, f.name) + '=' + Escape(e, f.value);
                }
            } else {
                body = std::move(request.rawBody);
            }
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at once.
            // Without it libcurl would stop at the first zero byte. The copy is needed because
            // body ends with this block.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
        }
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK)
        return fail("the transfer could not be queued");
    t->completion = std::move(completion);
    transfers_.emplace(id, std::move(t));
    return id;
}

// An id that is unknown or has already ended is ignored, so a request gets one result only. The
// completion is queued rather than called, and runs in a later Poll like the others.
void CurlHttpClient::Abort(HttpRequestId id)
{
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    HttpResult r;
    r.state = HttpRequestState::Aborted;
    r.errorMessage = "aborted";
    ready_.Push(std::move(it->second->completion), std::move(r));
    transfers_.erase(it);
}

// Turns libcurl's outcome into a result and moves the completion, and on success the body, out of
// the transfer. The caller must erase the transfer afterwards.
void CurlHttpClient::Finish(Transfer& t, int curlCode)
{
    auto code = static_cast<CURLcode>(curlCode);
    HttpResult r;
    // This means that an HTTP answer came in, whatever its status: a 404 is Finished too, with
    // statusCode 404.
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.state = HttpRequestState::Finished;
        r.statusCode = static_cast<int>(status);
        r.statusMessage = std::move(t.statusMessage);
        r.body = std::move(t.body);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t connected = 0;
        curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connected);
        // The connect time stays 0 until a connection is made, which separates a server that was
        // never reached from one that answered too slowly.
        r.state = connected > 0 ? HttpRequestState::TimedOut : HttpRequestState::ConnectionTimedOut;
        r.errorMessage = t.error[0] ? t.error : curl_easy_strerror(code);
    } else {
        r.state = HttpRequestState::Error;
        if (t.tooLarge)
            r.errorMessage = "the answer is longer than " + std::to_string(t.maxBody) + " bytes";
        else
            r.errorMessage = t.error[0] ? t.error : curl_easy_strerror(code);
    }
    ready_.Push(std::move(t.completion), std::move(r));
}

void CurlHttpClient::Poll()
{
    Drive();
    ready_.Deliver();
}

std::vector<HttpRequestId> CurlHttpClient::RunningIds() const
{
    std::vector<HttpRequestId> ids;
    for (const auto& [id, t] : transfers_) ids.push_back(id);
    return ids;
}

// Completions are not run here, so no caller's code can send or abort while the loop is changing
// transfers_.
void CurlHttpClient::Drive()
{
    if (auto* multi = static_cast<CURLM*>(multi_); multi && !transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* t = reinterpret_cast<Transfer*>(priv);
            // The message belongs to the multi handle and is no longer valid once its easy handle
            // is removed, so the result is copied first.
            CURLcode result = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            if (!t) continue;
            Finish(*t, result);
            transfers_.erase(t->id);
        }
    }
}

void CurlHttpClient::CloseIdleConnections()
{
    // The connection cache belongs to the multi handle: a fresh one starts empty.
    if (!multi_ || !transfers_.empty()) return;
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = curl_multi_init();
    if (!multi_) spdlog::error("HTTP: libcurl could not start again; every request will fail");
}

void CurlHttpClient::Wait(int timeoutMs)
{
    // Results already waiting for Poll must not be held up by a sleep.
    if (!multi_ || !ready_.Empty()) return;
    int running = 0;
    // Gives newly added transfers a chance to open their sockets, so that the poll below has
    // something to watch.
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    if (transfers_.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, std::max(0, timeoutMs), nullptr);
}

} // namespace platform
