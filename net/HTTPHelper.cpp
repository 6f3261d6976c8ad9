// Error texts and query escaping.
#include "net/HTTPHelper.h"

#include <fmt/format.h>

namespace lumorisle::NetWork {

// Turns finished HTTP results into one-line error texts and percent-encodes query text. The first
// text is for answers that arrived with an error status and includes the whole body; the second is
// for requests that ended without a usable answer.
std::string HTTPHelper::ToHTTPResponseErrorString(const platform::HttpResult& response)
{
    return fmt::format("Request Successfully, but server error. Status Code: {0}-{1}, Text: {2}",
        response.statusCode, response.statusMessage, response.body);
}

std::string HTTPHelper::ToRequestErrorString(const platform::HttpResult& request)
{
    return fmt::format("result={0}, error={1}", platform::HttpRequestStateName(request.state),
        request.errorMessage.empty() ? std::string("No Exception") : request.errorMessage);
}

std::string HTTPHelper::EscapeQueryText(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a byte above 127 could be negative as a plain char and would index hex out
    // of bounds.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: "&" is 0x26 and becomes "%26".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace lumorisle::NetWork
