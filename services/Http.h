// Downloads of text and pictures with callbacks, and the link helpers that go with them.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "services/HttpRequest.h"

namespace lumorisle {

// Downloads go through the platform's HTTP client (ServiceHost::Http()); callbacks run on the main
// thread, once per download, in a later frame. The component sits on the hidden object "HttpGo",
// made on the first download.
class Http : public engine::Component {
public:
    // Whether url starts with "http://" or "https://", in any case. False for an empty url.
    static bool IsAbsoluteUri(std::string_view url);
    // The normalised absolute form of url (scheme and host in lower case, "/" for an empty path);
    // when the map is not empty its query becomes the pairs key "=" value joined with "&", in map
    // order. Keys and values are not escaped here; only what a link cannot hold (spaces, quotes,
    // non-ASCII) is percent-encoded. "" (and an error in the log) when url is not absolute.
    static std::string CreateUrl(
        const std::string& url, const std::map<std::string, std::string>& queryParameters = {});

    // Start a download and return its id. A failure (no answer, an HTTP error status, or for pictures
    // an answer that is not one) calls back with an error and empty content.
    static std::string DownloadStringAsync(const std::string& url, Web::StringCompletion completed,
        std::optional<std::string> postData = std::nullopt,
        std::optional<std::map<std::string, std::string>> header = std::nullopt);
    static std::string DownloadImageAsync(const std::string& url, Web::ImageCompletion completed,
        std::optional<std::string> postData = std::nullopt,
        std::optional<std::map<std::string, std::string>> header = std::nullopt);

    // Forgets a pending download; its callback still runs when it ends.
    static void RemoveRequest(const std::string& id);
    static bool IsPending(const std::string& id);
    static size_t PendingCount();

    // Drops the pending downloads (aborted, their callbacks never run) and the component (a restarted
    // app, tests).
    static void Reset();

    void OnDestroy() override;

private:
    static std::string Start(Web::HttpRequest request);
    static void Finish(
        const std::string& id, Web::HttpRequest request, const platform::HttpResult& result, int generation);
    static Http* Component();
    static std::string NewGuid();

    static inline Http* instance_ = nullptr;
    static inline std::map<std::string, Web::HttpRequest> _requests;
    static inline std::mutex requestsLock_;
    static inline int generation_ = 0;
};

} // namespace lumorisle
