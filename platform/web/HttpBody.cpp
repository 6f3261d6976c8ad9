// Form bodies for HTTP clients that are handed finished bytes (the browser's fetch).
#include "platform/web/HttpBody.h"

#include <algorithm>
#include <cctype>

namespace platform {

// Builds the finished bytes of a POST body together with the content type that describes them.
// FromRequest tries three shapes in order: the raw body when there are no fields, name=value pairs
// when no field is binary, multipart parts otherwise. PercentEncode serves the pairs only;
// multipart values go in byte for byte, and the names in their headers get the lighter escaping of
// quoted.
std::string HttpBody::PercentEncode(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // c is unsigned, so both halves of the byte index hex between 0 and 15: 0xE9 becomes
            // %E9.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

HttpBody HttpBody::FromRequest(const HttpRequestData& request, const std::string& boundary)
{
    HttpBody body;
    if (request.form.empty()) {
        body.bytes = request.rawBody;
        return body;
    }
    bool multipart = std::any_of(
        request.form.begin(), request.form.end(), [](const HttpFormField& f) { return f.binary; });
    if (!multipart) {
        body.contentType = "application/x-www-form-urlencoded";
        for (const auto& f : request.form) {
            // Testing the bytes works for every field after the first, since even an empty name
            // and value leave a '=' behind.
            if (!body.bytes.empty()) body.bytes += '&';
            body.bytes += PercentEncode(f.name) + '=' + PercentEncode(f.value);
        }
        return body;
    }
    body.contentType = "multipart/form-data; boundary=" + boundary;
    // Quotes and line breaks in a name would break the part's header: they are escaped as browsers do.
    auto quoted = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '"')
                out += "%22";
            else if (c == '\r')
                out += "%0D";
            else if (c == '\n')
                out += "%0A";
            else
                out += c;
        }
        return out;
    };
    for (const auto& f : request.form) {
        body.bytes += "--" + boundary + "\r\n";
        body.bytes += "Content-Disposition: form-data; name=\"" + quoted(f.name) + "\"";
        if (f.binary) {
            body.bytes += "; filename=\"" + quoted(f.fileName) + "\"\r\n";
            body.bytes += "Content-Type: " + f.contentType + "\r\n";
        } else {
            body.bytes += "\r\n";
        }
        body.bytes += "\r\n" + f.value + "\r\n";
    }
    body.bytes += "--" + boundary + "--\r\n";
    return body;
}

} // namespace platform
