// Laying out and drawing text labels.
#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/GameObject.h"
#include "engine/RichText.h"
#include "engine/Renderer2D.h"

namespace engine {

// Breaks a label's text into coloured runs on lines and hands each run to the renderer. Draw asks
// FittedSize for a size, then calls Layout at that size and places the lines by the anchor. With
// bestFit, FittedSize calls Layout once for each size it tries. All widths come from the caller's
// measure function, so the fitting and the drawing must measure alike, or text that was found to
// fit would wrap differently when drawn.
TextAnchor ParseTextAnchor(const std::string& name)
{
    static const std::map<std::string, TextAnchor> names = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
    auto it = names.find(name);
    return it == names.end() ? TextAnchor::MiddleCenter : it->second;
}

// The size parameter goes unused here because measure already has the size bound into it. There is
// at least one line in the result, even for empty text.
std::vector<Text::Line> Text::Layout(float, float maxWidth,
                                     const std::function<float(const std::string&)>& measure) const
{
    std::vector<RichSegment> segments =
        richText ? RichText::Parse(text_, color_) : std::vector<RichSegment>{{text_, color_}};
    std::vector<Line> lines(1);
    auto append = [&](const std::string& piece, Color c) {
        if (piece.empty()) return;
        Line& line = lines.back();
        float w = measure(piece);
        // Pieces of one colour join into one run, which is measured again as a whole, since the
        // width of joined text need not equal the sum of its parts.
        if (!line.runs.empty() && line.runs.back().color == c) {
            line.runs.back().text += piece;
            line.runs.back().width = measure(line.runs.back().text);
        } else {
            line.runs.push_back({piece, c, w});
        }
        line.width = 0;
        for (auto& r : line.runs) line.width += r.width;
    };
    for (auto& seg : segments) {
        // Words keep their trailing space so widths add up as drawn.
        size_t i = 0;
        while (i < seg.text.size()) {
            if (seg.text[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            // A word ends after one space or just before a newline, which the next pass handles.
            // "a  b" gives "a ", " " and "b", so repeated spaces keep their width.
            size_t end = seg.text.find_first_of(" \n", i);
            if (end == std::string::npos) end = seg.text.size();
            else if (seg.text[end] == ' ') ++end;
            std::string word = seg.text.substr(i, end - i);
            i = end;
            // Wrapping needs something on the line already. A first word wider than maxWidth
            // therefore stays where it is and sticks out, instead of leaving an empty line above
            // it.
            if (wrap && maxWidth > 0 && !lines.back().runs.empty()) {
                std::string trimmed = word;
                while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
                if (lines.back().width + measure(trimmed) > maxWidth + 0.5f) {
                    // The space that ended the previous line is not drawn.
                    Line& prev = lines.back();
                    while (!prev.runs.empty() && !prev.runs.back().text.empty() && prev.runs.back().text.back() == ' ') {
                        prev.runs.back().text.pop_back();
                        prev.runs.back().width = measure(prev.runs.back().text);
                    }
                    prev.width = 0;
                    for (auto& r : prev.runs) prev.width += r.width;
                    lines.emplace_back();
                }
            }
            append(word, seg.color);
        }
    }
    return lines;
}

float Text::FittedSize(const std::function<float(const std::string&, float)>& measure) const
{
    float size = static_cast<float>(fontSize_);
    if (!bestFit) return size;
    Vec2 box = gameObject()->Size();
    // Sizes whose one line is taller than the box cannot fit, so the search starts at the tallest that
    // may; and it tries a bounded number of sizes, so a huge size in a screen asset cannot stall a frame.
    if (lineSpacing > 0 && box.y >= 0) {
        // A box 100 high at spacing 1 gives floor(100.5 / 1.2) + 1 = 84, so a font size of 300
        // starts at 84. That fails at 100.8 high, and 83 passes at 99.6.
        float tallest = std::floor((box.y + 0.5f) / (1.2f * lineSpacing)) + 1;
        if (size > tallest) size = std::max(tallest, static_cast<float>(minSize));
    }
    // The loop ends on reaching minSize without testing it, so text at minSize may still overflow
    // the box.
    for (int tries = 0; size > minSize && tries < 1000; size -= 1, ++tries) {
        auto lines = Layout(size, wrap ? box.x : 0, [&](const std::string& s) { return measure(s, size); });
        float height = lines.size() * size * 1.2f * lineSpacing;
        bool fits = height <= box.y + 0.5f;
        // Width matters even with wrapping, because a single long word can be wider than the box.
        for (auto& l : lines) fits = fits && l.width <= box.x + 0.5f;
        if (fits) break;
    }
    return size;
}

void Text::Draw(Renderer2D& r)
{
    if (text_.empty() || color_.a <= 0) return;
    GameObject* go = gameObject();
    Vec2 box = go->Size();
    float size = FittedSize([&](const std::string& s, float sz) { return r.MeasureCanvas(s, sz); });
    auto lines = Layout(size, wrap ? box.x : 0, [&](const std::string& s) { return r.MeasureCanvas(s, size); });
    float lineHeight = size * 1.2f * lineSpacing;
    float total = lines.size() * lineHeight;
    int a = static_cast<int>(alignment);
    // This relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving row
    // 1 and column 2.
    int vertical = a / 3, horizontal = a % 3;
    float top; // local y of the first line's top edge
    // Local coordinates start at the box's centre with y upwards. For a box 100 high and 60 of
    // text, top is 50, 30 or 10; in the last case the text ends at -50, the bottom edge.
    if (vertical == 0) top = box.y / 2;
    else if (vertical == 1) top = total / 2;
    else top = -box.y / 2 + total;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float left;
        if (horizontal == 0) left = -box.x / 2;
        else if (horizontal == 1) left = -line.width / 2;
        else left = box.x / 2 - line.width;
        float y = top - i * lineHeight;
        for (auto& run : line.runs) {
            Color c = run.color;
            c.a *= color_.a == 0 ? 0 : 1;
            r.DrawTextRun(*go, {left, y}, run.text, size, lineHeight, c, outline, outlineColor, outlineWidth);
            left += run.width;
        }
    }
}

} // namespace engine
