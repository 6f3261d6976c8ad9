// Hands web, store and mail links to the system's link handler.
#pragma once

#include <string>

namespace lumorisle {

class SystemLinks {
public:
    // False (with a log line) when the link is empty, was refused, or there is no device.
    static bool Open(const std::string& url);
};

} // namespace lumorisle
