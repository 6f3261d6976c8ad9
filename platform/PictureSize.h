// Reads the own size of a picture file (PNG header, SVG width/height) without decoding it.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Device.h"

namespace platform {

namespace picture_size_detail {

inline bool EndsWithNoCase(std::string_view s, std::string_view suffix)
{
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<std::ptrdiff_t>(suffix.size()),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The value of attribute name inside one start tag (the text between "<svg" and ">").
inline std::optional<std::string> Attribute(std::string_view tag, std::string_view name)
{
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // A whole attribute name: preceded by white space, followed by optional spaces and '='.
        const bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t p = pos + name.size();
        pos = p;
        if (!startsWord) continue;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const char quote = tag[p++];
        const size_t end = tag.find(quote, p);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(p, end - p));
    }
    return std::nullopt;
}

// An SVG length in CSS pixels (96 per inch); nothing for percentages and unreadable values.
inline std::optional<double> Length(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(number) || number <= 0) return std::nullopt;
    std::string unit(end);
    unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }),
        unit.end());
    if (unit.empty() || unit == "px") return number;
    if (unit == "pt") return number * 96.0 / 72.0;
    if (unit == "pc") return number * 16.0;
    if (unit == "in") return number * 96.0;
    if (unit == "cm") return number * 96.0 / 2.54;
    if (unit == "mm") return number * 96.0 / 25.4;
    return std::nullopt;
}

inline std::optional<Resolution> SvgSize(std::ifstream& in)
{
    // The root element sits near the top, after the XML declaration and comments.
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    size_t pos = 0;
    for (;;) {
        pos = head.find('<', pos);
        if (pos == std::string::npos) return std::nullopt;
        if (head.compare(pos, 4, "<!--") == 0) {
            pos = head.find("-->", pos + 4);
            if (pos == std::string::npos) return std::nullopt;
            continue;
        }
        const size_t after = pos + 4;
        if (head.compare(pos, 4, "<svg") == 0 && after < head.size()
            && (std::isspace(static_cast<unsigned char>(head[after])) || head[after] == '>'
                || head[after] == '/'))
            break;
        ++pos;
    }
    const size_t close = head.find('>', pos);
    if (close == std::string::npos) return std::nullopt;
    const std::string_view tag(head.data() + pos + 4, close - pos - 4);

    std::optional<double> w, h;
    if (auto a = Attribute(tag, "width")) w = Length(*a);
    if (auto a = Attribute(tag, "height")) h = Length(*a);
    if (!w || !h) {
        // Without absolute sizes the picture is as large as its view box.
        if (auto box = Attribute(tag, "viewBox")) {
            std::string values = *box;
            std::replace(values.begin(), values.end(), ',', ' ');
            const char* p = values.c_str();
            char* end = nullptr;
            double v[4];
            int n = 0;
            for (; n < 4; ++n) {
                v[n] = std::strtod(p, &end);
                if (end == p) break;
                p = end;
            }
            if (n == 4 && v[2] > 0 && v[3] > 0) {
                if (!w) w = v[2];
                if (!h) h = v[3];
            }
        }
    }
    if (!w || !h) return std::nullopt;
    return Resolution { static_cast<int>(std::lround(*w)), static_cast<int>(std::lround(*h)) };
}

inline std::optional<Resolution> PngSize(std::ifstream& in)
{
    unsigned char header[24];
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() != static_cast<std::streamsize>(sizeof header)) return std::nullopt;
    static const unsigned char signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (!std::equal(signature, signature + 8, header)) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(header + 12), 4) != "IHDR") return std::nullopt;
    auto be32 = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16)
            | (uint32_t(header[at + 2]) << 8) | uint32_t(header[at + 3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    // PNG limits dimensions to 2^31 - 1; zero is invalid.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
    return Resolution { static_cast<int>(w), static_cast<int>(h) };
}

} // namespace picture_size_detail

// True when path names an SVG file (by its extension).
inline bool IsSvgPath(const std::string& path)
{
    return picture_size_detail::EndsWithNoCase(path, ".svg");
}

// The picture's own size: the SVG's width and height (CSS pixels; its view box when they are missing
// or relative), or a PNG's pixel size. Nothing when the file is missing or unreadable.
inline std::optional<Resolution> ReadPictureSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    if (IsSvgPath(path)) return picture_size_detail::SvgSize(in);
    return picture_size_detail::PngSize(in);
}

} // namespace platform
