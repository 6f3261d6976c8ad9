// Running downloads through the platform's HTTP client and handing out their results.
#include "services/Http.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "services/Debugger.h"
#include "services/ServiceHost.h"
#include "services/UriEscape.h"

namespace lumorisle {

namespace {
// Normalises links and runs downloads, keeping a shared table of the pending ones by id. Both
// download calls fill a request and pass it to Start, which enters it in the table before sending
// it; the answer reaches Finish, which removes the entry, works out error or content and calls
// back. The table is touched only under requestsLock_, and that lock is not held while the client
// or a callback runs. Reset raises the generation number, which makes answers to earlier downloads
// end in Finish without a callback.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace

bool Http::IsAbsoluteUri(std::string_view url)
{
    if (url.empty()) return false;
    static const std::regex pattern("^https?://");
    return std::regex_search(Lower(std::string(url)), pattern);
}

// Cuts the url into scheme, authority, path, query and fragment by position, normalises the parts
// and joins them again. Each search starts where the previous part ended, so a "/" or "?" further
// on cannot be taken for an earlier separator.
std::string Http::CreateUrl(const std::string& url, const std::map<std::string, std::string>& queryParameters)
{
    if (!IsAbsoluteUri(url)) {
        Debugger::Error("Not an absolute http or https address: {0}", url);
        return "";
    }
    const size_t schemeEnd = url.find("://");
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    const size_t authorityStart = schemeEnd + 3;
    // A failed search gives npos, the largest size_t, so min turns "not found" into the end of the
    // url.
    const size_t authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    // The host is case-insensitive; a user name before "@" is not.
    const size_t at = authority.rfind('@');
    const size_t hostStart = at == std::string::npos ? 0 : at + 1;
    // In "User@HOST" the "@" is at 4 and the host starts at 5, which gives "User@host".
    authority = authority.substr(0, hostStart) + Lower(authority.substr(hostStart));

    // Stopping at "#" as well keeps a "?" inside the fragment from starting a query.
    const size_t pathEnd = std::min(url.find_first_of("?#", authorityEnd), url.size());
    std::string path = url.substr(authorityEnd, pathEnd - authorityEnd);
    if (path.empty()) path = "/";
    const size_t fragmentStart = url.find('#', pathEnd);
    std::string query
        = url.substr(pathEnd, (fragmentStart == std::string::npos ? url.size() : fragmentStart) - pathEnd);
    const std::string fragment = fragmentStart == std::string::npos ? "" : url.substr(fragmentStart);

    if (!queryParameters.empty()) {
        std::string pairs;
        for (const auto& [key, value] : queryParameters) {
            if (!pairs.empty()) pairs += "&";
            pairs += key + "=" + value;
        }
        // The pairs replace a query already in the url rather than extend it. The "?" matches the
        // form of the slice above, as its first character is dropped when the link is joined.
        query = "?" + pairs;
    }
    std::string out = scheme + "://" + authority + UriEscape::Query(path);
    if (!query.empty()) out += "?" + UriEscape::Query(query.substr(1));
    if (!fragment.empty()) out += "#" + UriEscape::Query(fragment.substr(1));
    return out;
}

std::string Http::NewGuid()
{
    std::uint64_t hi = engine::Random::Next(), lo = engine::Random::Next();
    // A version 4 (random) GUID: version nibble 4, variant bits 10.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // Zero padding keeps the groups at 8, 4, 4, 4 and 12 digits. The bits set above make the third
    // group start with 4 and the fourth with 8, 9, a or b.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF,
        lo >> 48, lo & 0xFFFFFFFFFFFFull);
}

Http* Http::Component()
{
    if (instance_) return instance_;
    engine::Engine* engine = engine::Engine::Instance();
    if (!engine) return nullptr;
    engine::GameObject* go = engine->World()->AddChild("HttpGo");
    go->SetSize({ 0, 0 });
    instance_ = go->AddComponent<Http>();
    return instance_;
}

void Http::OnDestroy()
{
    // After Reset a newer component may hold the slot, and an older one must not clear it.
    if (instance_ == this) instance_ = nullptr;
}

std::string Http::DownloadStringAsync(const std::string& url, Web::StringCompletion completed,
    std::optional<std::string> postData, std::optional<std::map<std::string, std::string>> header)
{
    Web::HttpRequest request;
    request.Url = url;
    request.PostData = std::move(postData);
    request.Header = std::move(header);
    request.StringCompleted = std::move(completed);
    return Start(std::move(request));
}

std::string Http::DownloadImageAsync(const std::string& url, Web::ImageCompletion completed,
    std::optional<std::string> postData, std::optional<std::map<std::string, std::string>> header)
{
    Web::HttpRequest request;
    request.Url = url;
    request.PostData = std::move(postData);
    request.Header = std::move(header);
    request.ImageCompleted = std::move(completed);
    return Start(std::move(request));
}

// Registers the request, then sends it. The completion holds its own copy of the request,
// callbacks included, so removing the table entry does not silence it.
std::string Http::Start(Web::HttpRequest request)
{
    Component();
    request.Id = NewGuid();
    const std::string id = request.Id;
    platform::HttpClient* client = ServiceHost::Http();
    {
        // Entered before sending, so that Finish finds the entry to erase however early the answer
        // comes.
        std::lock_guard<std::mutex> lock(requestsLock_);
        _requests[id] = request;
    }
    if (!client) {
        // Even without a client the answer comes later, as every download's does.
        platform::HttpResult none;
        none.state = platform::HttpRequestState::Error;
        none.errorMessage = "No HTTP client on this device.";
        engine::Scheduler::After(
            0, [id, request, none, generation = generation_] { Finish(id, request, none, generation); },
            instance_);
        return id;
    }
    platform::HttpRequestData data;
    // The presence of PostData decides, not its length: an empty string still makes a POST.
    data.method = request.PostData ? platform::HttpMethod::Post : platform::HttpMethod::Get;
    data.url = request.Url;
    if (request.PostData) data.rawBody = *request.PostData;
    if (request.Header)
        for (const auto& [name, value] : *request.Header) data.headers.emplace_back(name, value);
    data.timeoutMs = request.Timeout;
    // Connecting may not take longer than the whole download is allowed to.
    data.connectTimeoutMs = std::min(data.connectTimeoutMs, request.Timeout);
    platform::HttpRequestId platformId = client->Send(
        std::move(data), [id, request, generation = generation_](const platform::HttpResult& result) {
            Finish(id, request, result, generation);
        });
    std::lock_guard<std::mutex> lock(requestsLock_);
    // The download may have finished or been removed by now; indexing with [] would bring its
    // entry back and leave it pending.
    if (auto it = _requests.find(id); it != _requests.end()) it->second.platformRequest = platformId;
    return id;
}

void Http::Finish(
    const std::string& id, Web::HttpRequest request, const platform::HttpResult& result, int generation)
{
    // Downloads of an app that has since been torn down tell nobody.
    if (generation != generation_) return;
    {
        // The entry goes before the callbacks run, so they see the download as no longer pending,
        // and the released lock lets them start another.
        std::lock_guard<std::mutex> lock(requestsLock_);
        _requests.erase(id);
    }
    // Without a response the platform's message is used, or the state's name if that is empty. A
    // failing status becomes a status line, such as "HTTP/1.1 404 Not Found", or "HTTP/1.1 404"
    // without a message.
    Web::DownloadError error;
    if (!result.HasResponse())
        error = result.errorMessage.empty() ? std::string(platform::HttpRequestStateName(result.state))
                                            : result.errorMessage;
    else if (!result.IsSuccess())
        error = result.statusMessage.empty()
            ? fmt::format("HTTP/1.1 {}", result.statusCode)
            : fmt::format("HTTP/1.1 {} {}", result.statusCode, result.statusMessage);

    std::string text;
    std::optional<DownloadedImage> image;
    if (!error) {
        if (request.StringCompleted) text = result.body;
        if (request.ImageCompleted) {
            // A successful answer can still fail here; image then stays empty and the callback
            // gets the error.
            image = DownloadedImage::FromBytes(result.body);
            if (!image) error = "The answer from " + request.Url + " is not a PNG, JPEG or GIF picture.";
        }
    }
    if (request.StringCompleted) request.StringCompleted(error, text);
    if (request.ImageCompleted) request.ImageCompleted(error, image);
}

// Reset can no longer abort a download forgotten here, though its generation check still stops the
// callback.
void Http::RemoveRequest(const std::string& id)
{
    std::lock_guard<std::mutex> lock(requestsLock_);
    _requests.erase(id);
}

bool Http::IsPending(const std::string& id)
{
    std::lock_guard<std::mutex> lock(requestsLock_);
    return _requests.count(id) > 0;
}

size_t Http::PendingCount()
{
    std::lock_guard<std::mutex> lock(requestsLock_);
    return _requests.size();
}

void Http::Reset()
{
    std::map<std::string, Web::HttpRequest> pending;
    {
        std::lock_guard<std::mutex> lock(requestsLock_);
        // Swapping the table out lets the aborts below run without the lock.
        pending.swap(_requests);
    }
    // Raised before the aborts, so an answer that an abort triggers is already out of date when it
    // reaches Finish.
    ++generation_;
    if (platform::HttpClient* client = ServiceHost::Http())
        for (const auto& [id, request] : pending)
            if (request.platformRequest) client->Abort(request.platformRequest);
    instance_ = nullptr;
}

} // namespace lumorisle
