// Percent-encoding of link pieces: whole data values, or only what a query may not hold.
#pragma once

#include <string>
#include <string_view>

namespace lumorisle {

class UriEscape {
public:
    // Every byte but letters, digits and "-._~" becomes %XX (upper-case hex): safe as one query value.
    static std::string Data(std::string_view text);
    // Only bytes a query cannot hold become %XX (spaces, quotes, "<>", non-ASCII, a "%" not starting
    // an escape...); "&", "=", "/", "?" and the other delimiters stay as they are.
    static std::string Query(std::string_view text);
};

} // namespace lumorisle
