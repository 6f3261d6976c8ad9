// Tests of the headless renderer: pictures' own sizes, texture ids, the text measure, recorded frames.
#include "platform/headless/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include "ScratchDir.h"

namespace {

using platform::HeadlessRenderer;

struct SizeCase {
    const char* name;
    std::string contents;
    int width, height; // 0 × 0 with id 0: unreadable
};

TEST(HeadlessRendererTest, ReadsThePicturesOwnSize)
{
    // Units are brought to pixels at 96 to the inch, so 1in, 72pt, 25.4mm and 2.54cm all give 96,
    // and 50.4px becomes 50. Where width and height are missing or in percent, the last two
    // numbers of the viewBox count. The svg tag inside a comment, the stroke-width attribute and
    // the size of an inner rect must not be mistaken for the picture's own size. A PNG cut to 20
    // bytes ends just before its height, and one with a zero side reports 0 for both.
    const SizeCase cases[] = {
        { "plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"></svg>)", 64, 32 },
        { "px.svg", R"(<svg width="100px" height='50.4px' viewBox="0 0 10 5"/>)", 100, 50 },
        { "units.svg", R"(<svg width="1in" height="72pt"/>)", 96, 96 },
        { "mm.svg", R"(<svg height="25.4mm" width="2.54cm"/>)", 96, 96 },
        { "declared.svg",
            "<?xml version=\"1.0\"?>\n<!-- a <svg> in a comment -->\n<svg\n  stroke-width=\"3\"\n  "
            "width=\"12\" "
            "height=\"7\">\n<rect width=\"500\" height=\"500\"/></svg>",
            12, 7 },
        { "viewbox.svg", R"(<svg viewBox="0 0 140 86"/>)", 140, 86 },
        { "percent.svg", R"(<svg width="100%" height="100%" viewBox="0,0,30,40"/>)", 30, 40 },
        { "nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)", 0,
            0 },
        { "notsvg.svg", "hello", 0, 0 },
        { "pixels.png", PngHeader(300, 200), 300, 200 },
        { "wide.png", PngHeader(70000, 1), 70000, 1 },
        { "zero.png", PngHeader(0, 10), 0, 0 },
        { "short.png", PngHeader(3, 4).substr(0, 20), 0, 0 },
        { "fake.png", "GIF89a............................", 0, 0 },
    };
    ScratchDir dir;
    HeadlessRenderer renderer;
    for (const auto& c : cases) {
        const std::string path = dir.Write(c.name, c.contents);
        // Starting from -1 proves that a failed load writes the zeros itself and doesn't leave the
        // caller's values standing.
        int w = -1, h = -1;
        // The scale of 2 must not show in the reported size: plain.svg still gives 64 by 32.
        const auto id = renderer.LoadTexture(path, 2.0f, w, h);
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
        EXPECT_EQ(id == 0, c.width == 0) << c.name;
    }
    int w = -1, h = -1;
    EXPECT_EQ(renderer.LoadTexture((dir.Path() / "missing.png").string(), 1, w, h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(HeadlessRendererTest, GivesOneIdPerPictureAndScale)
{
    ScratchDir dir;
    const auto a = dir.Write("a.png", PngHeader(4, 4));
    const auto b = dir.Write("b.svg", R"(<svg width="8" height="8"/>)");
    HeadlessRenderer renderer;
    int w, h;
    const auto idA = renderer.LoadTexture(a, 1, w, h);
    const auto idB = renderer.LoadTexture(b, 1, w, h);
    const auto idB2 = renderer.LoadTexture(b, 2, w, h);
    EXPECT_NE(idA, 0);
    EXPECT_NE(idA, idB);
    // The scale is part of the key, so one file loaded at two scales is two textures.
    EXPECT_NE(idB, idB2);
    EXPECT_EQ(renderer.LoadTexture(a, 1, w, h), idA);
    // The load of a.png just before left w at 4, so the 8 checked below shows that a repeated load
    // fills in the size too, and not only the id.
    EXPECT_EQ(renderer.LoadTexture(b, 2, w, h), idB2);
    EXPECT_EQ(w, 8); // a larger raster keeps the picture's own size
}

TEST(HeadlessRendererTest, MeasuresHalfAnEmPerNarrowCharacterAndAWholeOnePerWide)
{
    // The width is the font size times the sum of the characters, a half for narrow and one for
    // wide, counted by code point and not by byte. "Play" at 20 is 4 × 0.5 × 20 = 40, and the
    // Hangul syllable with a letter at 10 is 10 + 5 = 15. That literal is split in two because the
    // letter a would otherwise be read as one more digit of the hex escape.
    const struct {
        std::string text;
        float size, width;
    } cases[] = {
        { "", 20, 0 }, { "Play", 20, 40 }, { "x", 30, 15 },
        { "\xE4\xBD\xA0\xE5\xA5\xBD", 20, 40 }, // 你好: two CJK characters
        { "\xEA\xB0\x80"
          "a",
            10, 15 }, // 가a: a Hangul syllable and a letter
        { "caf\xC3\xA9", 10, 20 }, // café: é is one narrow code point
        { "\xF0\xA0\x80\x80", 10, 10 }, // U+20000, an extension-B ideograph
        { "\xE2\x82\xAC 5", 10, 15 }, // € 5
        { "\xFF\xFE", 10, 10 }, // broken bytes count one each
        { "\xE4\xBD", 10, 10 }, // a cut sequence: two broken bytes
    };
    HeadlessRenderer renderer;
    for (const auto& c : cases) EXPECT_FLOAT_EQ(renderer.MeasureText(c.text, c.size), c.width) << c.text;
}

TEST(HeadlessRendererTest, KeepsTheLastFinishedFrameWhenRecording)
{
    HeadlessRenderer renderer;
    platform::Quad quad;
    quad.texture = 3;
    platform::TextRun run;
    run.text = "Hi";

    renderer.BeginFrame({});
    renderer.DrawQuad(quad);
    renderer.EndFrame();
    // The frame was drawn and finished, but it was not kept because recording is off by default.
    EXPECT_TRUE(renderer.LastFrameQuads().empty()); // not recording

    renderer.SetRecording(true);
    renderer.BeginFrame({});
    renderer.DrawQuad(quad);
    renderer.DrawText(run);
    renderer.DrawQuad(quad);
    renderer.EndFrame();
    renderer.BeginFrame({});
    renderer.DrawText(run); // unfinished: not part of the last frame yet
    // The third frame has begun and already holds a text, yet the lists still show the second one:
    // they change when a frame ends, not when one begins. Quads and texts are kept apart, so the
    // order between the two kinds can't be read from them.
    ASSERT_EQ(renderer.LastFrameQuads().size(), 2u);
    EXPECT_EQ(renderer.LastFrameQuads()[0].texture, 3);
    ASSERT_EQ(renderer.LastFrameTexts().size(), 1u);
    EXPECT_EQ(renderer.LastFrameTexts()[0].text, "Hi");
    // The first frame counts although it wasn't recorded, and the open third one does not.
    EXPECT_EQ(renderer.FramesFinished(), 2);
    EXPECT_FALSE(renderer.SaveScreenshot("/tmp/never-written.png"));
}

} // namespace
