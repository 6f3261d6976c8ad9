// Error texts of finished HTTP requests and the escaping of query text, shared by both clients.
#pragma once

#include <string>

#include "platform/HttpClient.h"

namespace lumorisle::NetWork {

class HTTPHelper {
public:
    // "Request Successfully, but server error. Status Code: 500-Internal Server Error, Text: ...".
    static std::string ToHTTPResponseErrorString(const platform::HttpResult& response);
    // "result=TimedOut, error=..." with what the client said went wrong, or "No Exception".
    static std::string ToRequestErrorString(const platform::HttpResult& request);
    // Percent-encodes every byte but ASCII letters, digits and "-._~", so that any key or value
    // (with "&", "=", "#", "+", "%", spaces or non-ASCII text) reaches the server unchanged.
    static std::string EscapeQueryText(const std::string& text);
};

} // namespace lumorisle::NetWork
