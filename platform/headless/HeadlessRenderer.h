// A renderer that draws nothing: pictures get ids and their own sizes, text gets a fixed-width measure.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Renderer.h"

namespace platform {

class HeadlessRenderer : public Renderer {
public:
    // Ids are handed out in load order from 1; the same path and scale give the same id. A missing
    // or unreadable file gives 0 and a size of 0 × 0 (and is not read again, as in the SDL renderer).
    TextureId LoadTexture(const std::string& path, float pixelScale, int& width, int& height) override;

    // A deterministic stand-in for a font: half the size per character, the whole size per CJK
    // character (counted in UTF-8 code points).
    float MeasureText(const std::string& utf8, float size) override;

    void BeginFrame(ColorF clear) override;
    void DrawQuad(const Quad& quad) override;
    void DrawText(const TextRun& run) override;
    void EndFrame() override;

    // There is no picture to write.
    bool SaveScreenshot(const std::string& path) override;

    // When on, the quads and texts of the last finished frame are kept for tests to inspect.
    void SetRecording(bool on) { recording_ = on; }
    const std::vector<Quad>& LastFrameQuads() const { return lastQuads_; }
    const std::vector<TextRun>& LastFrameTexts() const { return lastTexts_; }
    int FramesFinished() const { return framesFinished_; }

private:
    struct Loaded {
        TextureId id;
        int width, height;
    };
    std::map<std::pair<std::string, float>, Loaded> loaded_;
    TextureId nextId_ = 1;
    bool recording_ = false;
    std::vector<Quad> quads_, lastQuads_;
    std::vector<TextRun> texts_, lastTexts_;
    int framesFinished_ = 0;
};

} // namespace platform
