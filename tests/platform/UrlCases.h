// Links a device is asked to open, and whether it may hand each to the system.
#pragma once

#include <string>

struct UrlCase {
    std::string url;
    bool opens;
};

inline const UrlCase kUrlCases[] = {
    { "https://example.com/more-games", true },
    { "http://example.com/?a=1&b=$(touch /tmp/x);echo", true },
    { "market://details?id=com.brimvale.games.lumora", true },
    { "mailto:help@example.com?subject=Hi there&body=It's `me`", true },
    { "javascript:alert(1)", false },
    { "file:///etc/passwd", false },
    { "http://x\nfoo", false },
    { "https://x\r\nHost: evil", false },
    { "ftp://example.com/", false },
    { "HTTPS://EXAMPLE.COM", false },
    { " https://example.com", false },
    { "-https://example.com", false },
    { "", false },
    { "market:", false },
};
