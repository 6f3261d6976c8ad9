// A renderer that draws nothing, for the scenario runner and the tests.
#include "platform/headless/HeadlessRenderer.h"

#include <cstdint>

#include "platform/PictureSize.h"

namespace platform {

namespace {

// Wide East Asian characters take a whole em; everything else about half of one.
bool IsWide(uint32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

TextureId HeadlessRenderer::LoadTexture(const std::string& path, float pixelScale, int& width, int& height)
{
    // The scale is part of the key, so one picture loaded at two scales gets two ids.
    const auto key = std::make_pair(path, pixelScale);
    auto it = loaded_.find(key);
    if (it == loaded_.end()) {
        Loaded entry { 0, 0, 0 };
        // A failed read keeps the zero entry and uses up no id; storing it below prevents another
        // read.
        if (auto size = ReadPictureSize(path)) entry = { nextId_++, size->width, size->height };
        it = loaded_.emplace(key, entry).first;
    }
    width = it->second.width;
    height = it->second.height;
    return it->second.id;
}

float HeadlessRenderer::MeasureText(const std::string& utf8, float size)
{
    float ems = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The high bits of the lead byte give the sequence length; a stray continuation byte
        // counts as length 1.
        int length = lead < 0x80  ? 1
            : (lead >> 5) == 0x6  ? 2
            : (lead >> 4) == 0xE  ? 3
            : (lead >> 3) == 0x1E ? 4
                                  : 1;
        uint32_t code = length == 1 ? lead
            : length == 2           ? (lead & 0x1F)
            : length == 3           ? (lead & 0x0F)
                                    : (lead & 0x07);
        for (int k = 1; k < length; ++k) {
            // Checks the end of the string first, so a sequence cut short is never read past its
            // last byte.
            if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                // A broken sequence counts its lead byte as one narrow character.
                length = 1;
                // Drops the bits gathered so far; 0 is narrow, and scanning resumes at the very
                // next byte.
                code = 0;
                break;
            }
            // Each continuation byte adds six bits: E4 B8 AD gives 0x4, then 0x138, then 0x4E2D,
            // which is wide.
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        ems += IsWide(code) ? 1.0f : 0.5f;
        i += static_cast<size_t>(length);
    }
    // One narrow and one wide character make 1.5 ems, so 30 at size 20.
    return ems * size;
}

void HeadlessRenderer::BeginFrame(ColorF)
{
    quads_.clear();
    texts_.clear();
}

void HeadlessRenderer::DrawQuad(const Quad& quad)
{
    if (recording_) quads_.push_back(quad);
}

void HeadlessRenderer::DrawText(const TextRun& run)
{
    if (recording_) texts_.push_back(run);
}

void HeadlessRenderer::EndFrame()
{
    // After the swap the working lists hold the frame before, until BeginFrame clears them. With
    // recording off, empty lists are swapped in, so an older frame does not linger as the last
    // one.
    lastQuads_.swap(quads_);
    lastTexts_.swap(texts_);
    ++framesFinished_;
}

bool HeadlessRenderer::SaveScreenshot(const std::string&)
{
    return false;
}

} // namespace platform
