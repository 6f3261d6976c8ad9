// The body and content type of a POST request, built from its form fields or its raw body.
#pragma once

#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

struct HttpBody {
    std::string contentType; // "" for a raw body: the caller's own headers say what it is
    std::string bytes;

    // Text fields alone go URL-encoded; any binary field makes the whole form multipart/form-data,
    // its parts separated by boundary (which must not occur in any value).
    static HttpBody FromRequest(const HttpRequestData& request, const std::string& boundary);
    // RFC 3986 unreserved characters stay, everything else is %XX (as curl_easy_escape does).
    static std::string PercentEncode(const std::string& text);
};

} // namespace platform
