// A text label: UTF-8 content with colour tags, wrapped and aligned inside its object's rectangle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Parses "MiddleCenter" etc.; MiddleCenter for an unknown name.
TextAnchor ParseTextAnchor(const std::string& name);

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;          // wrap long lines at the rectangle's width
    bool bestFit = false;      // shrink the font (down to minSize) until the text fits the rectangle
    int minSize = 10;
    float lineSpacing = 1.0f;
    // The text and context the screen asset gave, before translation; empty for a label made in code.
    std::string assetText;
    std::string assetContext;
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.75f};
    float outlineWidth = 2;    // canvas units

    struct Run {
        std::string text;
        Color color;
        float width = 0; // canvas units
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
    };
    // Lays the text out at font size size (canvas units) inside maxWidth (0: no wrapping).
    // measure gives the width of a piece of text at that size.
    std::vector<Line> Layout(float size, float maxWidth, const std::function<float(const std::string&)>& measure) const;
    // The font size used when drawing: fontSize, or smaller with bestFit.
    float FittedSize(const std::function<float(const std::string&, float)>& measure) const;

    void Draw(Renderer2D& renderer) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

private:
    std::string text_;
    int fontSize_ = 24;
};

} // namespace engine
