// Percent-encoding tables.
#include "services/UriEscape.h"

#include <cctype>

namespace lumorisle {

namespace {
// Percent-encodes text byte by byte, so a UTF-8 character outside ASCII becomes one escape for
// each of its bytes. Data and Query share the escape writer and differ in which bytes they let
// through.
bool Unreserved(unsigned char c)
{
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool AllowedInQuery(unsigned char c)
{
    // The delimiters a query may hold as they are.
    static constexpr std::string_view kDelimiters = "!$&'()*+,;=:@/?";
    return Unreserved(c) || kDelimiters.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

void Escape(std::string& out, unsigned char c)
{
    static const char* hex = "0123456789ABCDEF";
    out += '%';
    // The high half of the byte comes first: a space, 0x20, gives hex[2] and hex[0], so "%20".
    out += hex[c >> 4];
    out += hex[c & 15];
}
} // namespace

std::string UriEscape::Data(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // A plain char may be negative for bytes above 127, which isalnum and the table index in
        // Escape cannot take.
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c))
            out += ch;
        else
            Escape(out, c);
    }
    return out;
}

std::string UriEscape::Query(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // An existing escape is kept: "%41" stays, while the "%" of "100%" or "%4" becomes "%25".
        if (AllowedInQuery(c))
            out += text[i];
        else if (c == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2]))
            out += '%';
        else
            Escape(out, c);
    }
    return out;
}

} // namespace lumorisle
