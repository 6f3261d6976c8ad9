// Colour parsing and rectangle helpers.
#include "engine/Math.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Converts colours between hex text and float channels, and finds the overlap of two rectangles.
// TryParseHex writes its result only after every digit has passed, which is what lets FromHex fall
// back to the default white on bad text.
bool Color::TryParseHex(const std::string& text, Color& out)
{
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha is preset, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0, 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

Color Color::FromHex(const std::string& hex)
{
    Color c;
    TryParseHex(hex, c);
    return c;
}

std::string Color::ToHex() const
{
    // Clamping keeps each channel within two digits, and the added half rounds to nearest: 0.5
    // gives 128, written 80.
    auto byte = [](float f) { return static_cast<unsigned>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

Rect Rect::Intersect(const Rect& o) const
{
    float l = std::max(Left(), o.Left()), r = std::min(Right(), o.Right());
    float b = std::max(Bottom(), o.Bottom()), t = std::min(Top(), o.Top());
    // Rectangles that don't meet collapse to zero size instead of a negative one: spans 0..2 and
    // 5..6 give l = 5, r = 2, so r becomes 5.
    if (r < l) r = l;
    if (t < b) t = b;
    return {(l + r) / 2, (b + t) / 2, r - l, t - b};
}

} // namespace engine
