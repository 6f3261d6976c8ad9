// Rich-text colour tags in labels: "<color=#10B302FF>12</color>/30".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct RichSegment {
    std::string text;
    Color color;
};

class RichText {
public:
    // Splits text into runs of one colour. <color=#RRGGBB[AA]> and <color=name> nest; </color> ends
    // the innermost. <b>, <i> and <size=..> tags are dropped. A malformed tag stays as text.
    static std::vector<RichSegment> Parse(const std::string& text, Color base);
    // The text without any tags.
    static std::string Strip(const std::string& text);
};

} // namespace engine
