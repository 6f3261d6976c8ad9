// One download of the utility package's Http: where it goes, what it sends, and who hears the answer.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/HttpClient.h"
#include "services/DownloadedImage.h"

namespace lumorisle::Web {

// The error of a failed download: the platform's message (or the HTTP status), never empty.
using DownloadError = std::optional<std::string>;
using StringCompletion = std::function<void(const DownloadError& error, const std::string& text)>;
using ImageCompletion
    = std::function<void(const DownloadError& error, const std::optional<DownloadedImage>& image)>;

struct HttpRequest {
    static constexpr int DefaultTimeout = 30000; // milliseconds

    std::string Id; // a random GUID in its standard text form
    std::string Url;
    std::optional<std::string> PostData; // sent as the body of a POST; none: a GET
    std::optional<std::map<std::string, std::string>> Header;
    StringCompletion StringCompleted;
    ImageCompletion ImageCompleted;
    int Timeout = DefaultTimeout; // the whole download, start to last byte
    platform::HttpRequestId platformRequest = 0; // while it runs
};

} // namespace lumorisle::Web
