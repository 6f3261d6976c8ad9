// Tests of the SDL renderer under the offscreen driver: quads, pictures, text and the saved frame.
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ScratchDir.h"
#include "SdlTestDrivers.h"

namespace {

using platform::ColorF;
using platform::Quad;
using platform::SdlRenderer;
using platform::SdlWindow;
using platform::TextRun;

struct Rgba {
    int r, g, b, a;
    bool Near(const Rgba& o, int tolerance = 8) const
    {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance
            && std::abs(b - o.b) <= tolerance;
    }
};

std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A saved PNG, read back as RGBA pixels.
class Picture {
public:
    explicit Picture(const std::string& path)
    {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture()
    {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Rgba At(int x, int y) const
    {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return Rgba { p[0], p[1], p[2], p[3] };
    }
    // How many pixels differ from the other picture's (of the same size) by more than tolerance.
    int PixelsApart(const Picture& other, int tolerance) const
    {
        int apart = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (!At(x, y).Near(other.At(x, y), tolerance)) ++apart;
        return apart;
    }
    // How many pixels lie, by more than tolerance in a channel, outside the range of the other
    // picture's pixels reach pixels or less away: a picture stretched once more blends neighbours
    // (its soft edges a pixel or two wider), it makes no colour of its own. seen maps the other's
    // pixels to what this one should show for them.
    int PixelsBeyondNeighbours(
        int reach, const Picture& other, int tolerance,
        const std::function<Rgba(Rgba)>& seen = [](Rgba c) { return c; }) const
    {
        int apart = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) {
                if (At(x, y).Near(seen(other.At(x, y)), tolerance)) continue;
                Rgba low { 255, 255, 255, 255 }, high { 0, 0, 0, 0 };
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const Rgba o = seen(other.At(
                            std::clamp(x + dx, 0, Width() - 1), std::clamp(y + dy, 0, Height() - 1)));
                        low = { std::min(low.r, o.r), std::min(low.g, o.g), std::min(low.b, o.b), 0 };
                        high = { std::max(high.r, o.r), std::max(high.g, o.g), std::max(high.b, o.b), 0 };
                    }
                const Rgba p = At(x, y);
                auto outside
                    = [&](int v, int lo, int hi) { return v < lo - tolerance || v > hi + tolerance; };
                const bool o = outside(p.r, low.r, high.r) || outside(p.g, low.g, high.g)
                    || outside(p.b, low.b, high.b);
                apart += o;
            }
        return apart;
    }
    // The columns holding a pixel near colour inside the rows [top, bottom); {-1, -1} when none.
    std::pair<int, int> Columns(const Rgba& colour, int top, int bottom, int tolerance = 8) const
    {
        int first = -1, last = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < Width(); ++x) {
                if (!At(x, y).Near(colour, tolerance)) continue;
                if (first < 0 || x < first) first = x;
                last = std::max(last, x);
            }
        }
        return { first, last };
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// An upright quad of a colour (or, with a texture set, of a picture) centred at (cx, cy).
Quad Plain(float cx, float cy, float w, float h, ColorF color)
{
    Quad q;
    q.centerX = cx;
    q.centerY = cy;
    q.width = w;
    q.height = h;
    q.color = color;
    return q;
}

const Rgba kBackground { 0, 0, 51, 255 };
const ColorF kClear { 0, 0, 0.2f, 1 };

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseSdlTestDrivers();
        platform::SdlWindowOptions options;
        options.scale = 1;
        options.vsync = false;
        window = std::make_unique<SdlWindow>(options);
        renderer = std::make_unique<SdlRenderer>(*window, rendererOptions);
    }
    void TearDown() override
    {
        renderer.reset();
        window.reset();
    }
    // The name SDL gives the window's renderer ("software", "opengl", ...); "" when it cannot tell.
    std::string RendererName()
    {
        SDL_RendererInfo info {};
        return SDL_GetRendererInfo(window->NativeRenderer(), &info) == 0 && info.name ? info.name : "";
    }
    // The frame as an uncompressed BMP: the same pixels without the time PNG takes to pack (the render
    // suite's shots check the PNGs players get).
    std::unique_ptr<Picture> Shot()
    {
        const std::string path = (dir.Path() / "shot.bmp").string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        auto picture = std::make_unique<Picture>(path);
        EXPECT_TRUE(picture->Loaded());
        return picture;
    }

    ScratchDir dir;
    platform::SdlRendererOptions rendererOptions;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
};

// The offscreen driver's own renderer and SDL's software renderer (whose surface follows the window).
class SdlRendererFrames : public SdlRendererTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        if (GetParam()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SdlRendererTest::SetUp();
    }
    void TearDown() override
    {
        SdlRendererTest::TearDown();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
};

INSTANTIATE_TEST_SUITE_P(Driver, SdlRendererFrames, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? "Software" : "Default"; });

TEST_P(SdlRendererFrames, SavesThePhoneAreaOfTheLastFrameWithWhatWasDrawn)
{
    // A wide window: the saved frame is still the 480:854 area, without the bars.
    SDL_SetWindowSize(window->NativeWindow(), 960, 854);
    EXPECT_FALSE(renderer->SaveScreenshot((dir.Path() / "early.png").string())); // nothing drawn yet

    renderer->BeginFrame(kClear);
    renderer->DrawQuad(Plain(240, 427, 100, 100, { 1, 0, 0, 1 }));
    renderer->DrawQuad(Plain(100, 700, 40, 40, { 0, 1, 0, 0.5f }));
    EXPECT_FALSE(renderer->SaveScreenshot((dir.Path() / "mid.png").string())); // the frame is unfinished
    TextRun run;
    run.text = "Lumorisle";
    run.x = 20;
    run.baselineY = 20;
    run.size = 40;
    renderer->DrawText(run);
    renderer->EndFrame();

    auto shot = Shot();
    ASSERT_TRUE(shot->Loaded());
    EXPECT_EQ(shot->Width(), 480);
    EXPECT_EQ(shot->Height(), 854);
    EXPECT_TRUE(shot->At(240, 427).Near({ 255, 0, 0, 255 })) << shot->At(240, 427);
    EXPECT_TRUE(shot->At(191, 378).Near({ 255, 0, 0, 255 })) << shot->At(191, 378);
    EXPECT_TRUE(shot->At(185, 427).Near(kBackground)) << shot->At(185, 427);
    EXPECT_TRUE(shot->At(100, 700).Near({ 0, 128, 25, 255 }, 12))
        << shot->At(100, 700); // half green over the clear
    EXPECT_TRUE(shot->At(470, 840).Near(kBackground));

    // The text sits right of its left edge and within its measured width.
    const float width = renderer->MeasureText(run.text, run.size);
    const auto [first, last] = shot->Columns({ 255, 255, 255, 255 }, 20, 80, 60);
    ASSERT_GE(first, 0) << "no text drawn";
    EXPECT_GE(first, 20);
    EXPECT_LE(last, 20 + width + 1);
    EXPECT_GT(last - first, width * 0.8f);

    EXPECT_FALSE(renderer->SaveScreenshot((dir.Path() / "missing-dir" / "shot.png").string()));
}

// Fills blend their colour over what is behind by their alpha (fades, dimmed backdrops), also when far
// larger than the window or clipped; an opaque fill covers what is behind.
TEST_P(SdlRendererFrames, FillsBlendTheirColourOverWhatIsBehindByTheirAlpha)
{
    const ColorF behind { 0.8f, 0.4f, 0, 1 };
    auto blend = [&](ColorF c) {
        auto channel = [&](float top, float under) {
            return static_cast<int>(std::lround((top * c.a + under * (1 - c.a)) * 255));
        };
        return Rgba { channel(c.r, behind.r), channel(c.g, behind.g), channel(c.b, behind.b), 255 };
    };
    Quad bar = Plain(240, 700, 400, 30, { 0.9f, 0.1f, 0.1f, 0.8f });
    bar.clip = true;
    bar.clipRect = { 100, 600, 200, 200 };
    struct Pixel {
        int x, y;
    };
    const struct {
        const char* what;
        Quad fill;
        Pixel inside, outside; // a pixel it changes and one it leaves ({-1, -1}: none)
    } cases[] = {
        { "a fade far larger than the window", Plain(240, 427, 8000, 8000, { 0, 0, 0, 0.5f }), { 470, 840 },
            { -1, -1 } },
        { "a dimmed backdrop", Plain(240, 300, 200, 100, { 0.04f, 0.08f, 0.19f, 0.69f }), { 150, 260 },
            { 130, 260 } },
        { "a bar cut by its clip", bar, { 120, 700 }, { 90, 700 } },
        { "an opaque fill", Plain(240, 100, 100, 40, { 0, 1, 0, 1 }), { 240, 100 }, { 240, 130 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->BeginFrame(kClear);
        renderer->DrawQuad(Plain(240, 427, 480, 854, behind));
        renderer->DrawQuad(c.fill);
        renderer->EndFrame();
        auto shot = Shot();
        ASSERT_TRUE(shot->Loaded());
        const Rgba inside = shot->At(c.inside.x, c.inside.y);
        EXPECT_TRUE(inside.Near(blend(c.fill.color), 2)) << inside << " for " << blend(c.fill.color);
        if (c.outside.x >= 0) {
            const Rgba outside = shot->At(c.outside.x, c.outside.y);
            EXPECT_TRUE(outside.Near(blend({ 0, 0, 0, 0 }), 2)) << outside;
        }
    }
}

TEST_P(SdlRendererFrames, PicturesAreCutTurnedAndClipped)
{
    // Red left half, blue right half, 20 × 10 picture units.
    const auto svg = dir.Write("halves.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
        R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
        R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)");
    int w = 0, h = 0;
    const auto halves = renderer->LoadTexture(svg, 4, w, h);
    ASSERT_NE(halves, 0);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    int w2 = 0, h2 = 0;
    EXPECT_EQ(renderer->LoadTexture(svg, 4, w2, h2), halves);

    renderer->BeginFrame(kClear);
    Quad right = Plain(240, 150, 200, 100, { 1, 1, 1, 1 });
    right.texture = halves;
    right.source = { 0.5f, 0, 0.5f, 1 };
    renderer->DrawQuad(right);

    Quad turned = Plain(240, 450, 200, 100, { 1, 1, 1, 1 });
    turned.texture = halves;
    turned.rotation = 90; // counter-clockwise: the left (red) end goes down
    renderer->DrawQuad(turned);

    Quad clipped = Plain(240, 750, 200, 40, { 1, 1, 1, 1 });
    clipped.clip = true;
    clipped.clipRect = { 240, 700, 200, 100 };
    renderer->DrawQuad(clipped);
    Quad hidden = Plain(60, 60, 40, 40, { 1, 1, 1, 1 });
    hidden.clip = true;
    hidden.clipRect = { 0, 0, 0, 50 };
    renderer->DrawQuad(hidden);
    renderer->EndFrame();

    auto shot = Shot();
    ASSERT_TRUE(shot->Loaded());
    const Rgba red { 255, 0, 0, 255 }, blue { 0, 0, 255, 255 }, white { 255, 255, 255, 255 };
    const struct {
        int x, y;
        Rgba colour;
    } expected[] = {
        { 160, 150, blue }, { 320, 150, blue }, // only the right half, stretched over the quad
        { 240, 520, red }, { 240, 380, blue }, // turned upright
        { 320, 450, kBackground }, // now 100 wide
        { 200, 750, kBackground }, { 280, 750, white }, // clipped at x = 240
        { 60, 60, kBackground }, // an empty clip shows nothing
    };
    for (const auto& e : expected)
        EXPECT_TRUE(shot->At(e.x, e.y).Near(e.colour)) << e.x << ", " << e.y << ": " << shot->At(e.x, e.y);
}

// Opaque pictures are copied rather than blended: what is behind shows only through a picture's
// transparent pixels, or through an opaque picture faded.
TEST_P(SdlRendererFrames, WhatIsBehindShowsOnlyThroughTransparentOrFadedPictures)
{
    const auto solid = dir.Write("solid.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
        R"(<rect width="20" height="20" fill="#00ff00"/></svg>)");
    const auto holed = dir.Write("holed.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
        R"(<rect width="10" height="20" fill="#00ff00"/></svg>)");
    int w = 0, h = 0;
    const auto solidId = renderer->LoadTexture(solid, 2, w, h),
               holedId = renderer->LoadTexture(holed, 2, w, h);
    const struct {
        platform::TextureId picture;
        float alpha;
        float x; // the centre of the 40 x 40 quad
    } draws[] = { { solidId, 1, 60 }, { holedId, 1, 160 }, { solidId, 0.5f, 260 }, { solidId, 0, 360 } };
    // A few frames: the pictures are made on the preparing threads, then drawn.
    for (int i = 0; i < 200; ++i) {
        renderer->BeginFrame(kClear);
        renderer->DrawQuad(Plain(240, 100, 480, 200, { 1, 0, 0, 1 }));
        for (const auto& d : draws) {
            Quad q = Plain(d.x, 100, 40, 40, { 1, 1, 1, d.alpha });
            q.texture = d.picture;
            renderer->DrawQuad(q);
        }
        renderer->EndFrame();
        if (!renderer->PreparingPictures() && i > 2) break;
        SDL_Delay(5);
    }
    auto shot = Shot();
    const Rgba red { 255, 0, 0, 255 }, green { 0, 255, 0, 255 }, half { 128, 128, 0, 255 };
    const struct {
        int x, y;
        Rgba colour;
    } expected[] = {
        { 50, 100, green }, { 70, 100, green }, // solid
        { 150, 100, green }, { 170, 100, red }, // its right half transparent
        { 260, 100, half }, // solid, faded to a half
        { 360, 100, red }, // faded out
    };
    for (const auto& e : expected)
        EXPECT_TRUE(shot->At(e.x, e.y).Near(e.colour, 10))
            << e.x << ", " << e.y << ": " << shot->At(e.x, e.y);
}

TEST_P(SdlRendererFrames, AFrameLikeTheOneOnScreenIsNotDrawnAgain)
{
    auto frame = [&](float x, const char* text) {
        renderer->BeginFrame(kClear);
        renderer->DrawQuad(Plain(x, 427, 100, 100, { 1, 0, 0, 1 }));
        TextRun run;
        run.text = text;
        run.x = 20;
        run.baselineY = 20;
        run.size = 30;
        renderer->DrawText(run);
        renderer->EndFrame();
    };
    frame(240, "Still");
    ASSERT_EQ(renderer->PresentedFrames(), 1u);
    while (window->TakeRedrawRequest()) { } // the window's first showing is behind us
    for (int i = 0; i < 5; ++i) frame(240, "Still");
    EXPECT_EQ(renderer->PresentedFrames(), 1u) << "an unchanged frame was drawn again";

    // A moved quad, a changed text, a lost window: each is drawn.
    struct Case {
        const char* what;
        float x;
        const char* text;
        bool lose;
    } cases[] = { { "moved", 241, "Still", false }, { "text", 241, "Moved", false },
        { "window lost", 241, "Moved", true } };
    unsigned long presented = renderer->PresentedFrames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lose) {
            SDL_Event exposed {};
            exposed.type = SDL_WINDOWEVENT;
            exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
            exposed.window.windowID = SDL_GetWindowID(window->NativeWindow());
            SDL_PushEvent(&exposed);
            platform::InputEvent ignored;
            while (window->PollEvent(ignored)) { }
        }
        frame(c.x, c.text);
        EXPECT_EQ(renderer->PresentedFrames(), ++presented);
    }

    // The screen keeps the last drawn frame, and a screenshot after skipped frames shows it.
    frame(241, "Moved");
    EXPECT_EQ(renderer->PresentedFrames(), presented);
    auto shot = Shot();
    ASSERT_TRUE(shot->Loaded());
    EXPECT_TRUE(shot->At(241 + 45, 427).Near({ 255, 0, 0, 255 })) << shot->At(286, 427);
    EXPECT_TRUE(shot->At(241 - 55, 427).Near(kBackground)) << shot->At(186, 427);
}

TEST_F(SdlRendererTest, PicturesAreMadeAheadOrWhenFirstDrawnAndOnlyOnce)
{
    // A small picture is made on the preparing thread as soon as it is loaded; a large one only when
    // it is first drawn, so one that is never shown costs nothing.
    const auto small = dir.Write("small.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
        R"(<rect width="20" height="10" fill="#ff0000"/></svg>)");
    const auto large = dir.Write("large.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1000">)"
        R"(<rect width="2000" height="1000" fill="#00ff00"/></svg>)");
    int w = 0, h = 0;
    const auto smallId = renderer->LoadTexture(small, 1, w, h);
    const auto largeId = renderer->LoadTexture(large, 1, w, h);
    ASSERT_NE(smallId, 0);
    ASSERT_NE(largeId, 0);
    EXPECT_EQ(w, 2000);
    EXPECT_EQ(h, 1000);
    for (int i = 0; i < 400 && renderer->PicturesMade() < 1; ++i) SDL_Delay(5);
    SDL_Delay(50);
    EXPECT_EQ(renderer->PicturesMade(), 1u) << "only the small picture is made ahead";

    auto frame = [&] {
        renderer->BeginFrame(kClear);
        Quad red = Plain(100, 100, 100, 50, { 1, 1, 1, 1 });
        red.texture = smallId;
        renderer->DrawQuad(red);
        Quad green = Plain(300, 500, 200, 100, { 1, 1, 1, 1 });
        green.texture = largeId;
        renderer->DrawQuad(green);
        renderer->EndFrame();
    };
    // The first frame is shown at once; the large picture (a background behind the first screen's fade)
    // is made on a preparing thread meanwhile and drawn in by the frames once made.
    frame();
    EXPECT_EQ(renderer->PresentedFrames(), 1u);
    for (int i = 0; i < 400 && renderer->PicturesMade() < 2; ++i) SDL_Delay(5);
    EXPECT_EQ(renderer->PicturesMade(), 2u) << "the small one is not made again, the large one now";
    frame();
    EXPECT_EQ(renderer->PicturesMadeInFrames(), 0u);
    auto shot = Shot();
    ASSERT_TRUE(shot->Loaded());
    EXPECT_TRUE(shot->At(100, 100).Near({ 255, 0, 0, 255 })) << shot->At(100, 100);
    EXPECT_TRUE(shot->At(300, 500).Near({ 0, 255, 0, 255 })) << shot->At(300, 500);
    EXPECT_EQ(renderer->PicturesMade(), 2u);
}

// Pictures made ahead wait packed until a frame draws them, also through still frames (which take the
// pictures asked for by frames); the frame that first draws one unpacks it, the picture not made again.
TEST_F(SdlRendererTest, PicturesMadeAheadWaitPackedUntilAFrameDrawsThem)
{
    auto square = [&](const std::string& name, const std::string& fill) {
        int w = 0, h = 0;
        return renderer->LoadTexture(dir.Write(name,
                                         R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80">)"
                                         R"(<rect x="20" y="20" width="60" height="40" fill=")"
                                             + fill + R"("/></svg>)"),
            1, w, h);
    };
    const auto red = square("red.svg", "#ff0000"), green = square("green.svg", "#00ff00");
    for (int i = 0; i < 400 && (renderer->PicturesMade() < 2 || renderer->PreparingPictures()); ++i)
        SDL_Delay(5);
    ASSERT_EQ(renderer->PicturesMade(), 2u);
    const size_t pixels = 100u * 80 * 4;
    EXPECT_GT(renderer->PackedPictureBytes(), 0u);
    EXPECT_LT(renderer->PackedPictureBytes(), pixels / 4) << "both together, packed";

    auto frame = [&](platform::TextureId picture) {
        renderer->BeginFrame(kClear);
        if (picture != 0) {
            Quad q = Plain(200, 300, 100, 80, { 1, 1, 1, 1 });
            q.texture = picture;
            renderer->DrawQuad(q);
        }
        renderer->EndFrame();
    };
    for (int i = 0; i < 5; ++i) frame(0);
    EXPECT_EQ(renderer->TextureBytes(), 0u) << "still frames unpacked pictures no frame draws";

    frame(red);
    EXPECT_EQ(renderer->PresentedFrames(), 2u) << "shown at once: its picture was made already";
    EXPECT_EQ(renderer->TextureBytes(), pixels);
    EXPECT_GT(renderer->PackedPictureBytes(), 0u) << "the green one stays packed";
    auto shot = Shot();
    EXPECT_TRUE(shot->At(200, 300).Near({ 255, 0, 0, 255 })) << shot->At(200, 300);
    EXPECT_TRUE(shot->At(165, 300).Near(kBackground)) << "its clear part lets the background show";
    frame(green);
    EXPECT_EQ(renderer->PackedPictureBytes(), 0u);
    EXPECT_TRUE(Shot()->At(200, 300).Near({ 0, 255, 0, 255 }));
    EXPECT_EQ(renderer->PicturesMade(), 2u);
    EXPECT_EQ(renderer->PicturesMadeInFrames(), 0u);
}

// Without a preparing thread (a platform without threads) pictures are made in frames that draw
// nothing new.
class SdlRendererWithoutThread : public SdlRendererTest {
protected:
    void SetUp() override
    {
        rendererOptions.prepareInBackground = false;
        SdlRendererTest::SetUp();
    }
};

TEST_F(SdlRendererWithoutThread, MakesPicturesAheadInStillFrames)
{
    const auto small = dir.Write("small.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
        R"(<rect width="20" height="10" fill="#ff0000"/></svg>)");
    int w = 0, h = 0;
    ASSERT_NE(renderer->LoadTexture(small, 1, w, h), 0);
    auto still = [&] {
        renderer->BeginFrame(kClear);
        renderer->DrawQuad(Plain(240, 427, 10, 10, { 1, 1, 1, 1 }));
        renderer->EndFrame();
    };
    still();
    SDL_Delay(20);
    EXPECT_EQ(renderer->PicturesMade(), 0u) << "a frame that draws is not held up";
    still();
    EXPECT_EQ(renderer->PicturesMade(), 1u);
}

// One frame of a changing screen: a full background, a stretched picture behind, a picture that moves
// and turns, a clipped bar, a line of text and, in some frames, a square that comes and goes in the
// middle of the list.
struct Scene {
    float x = 120, turn = 0;
    const char* text = "One";
    bool square = false, bar = true;
};

void DrawScene(SdlRenderer& renderer, platform::TextureId picture, const Scene& scene)
{
    renderer.BeginFrame(kClear);
    renderer.DrawQuad(Plain(240, 427, 480, 854, { 0.2f, 0.4f, 0.3f, 1 }));
    // Stretched from its 80 x 40 pixels, between pixels: the moving picture's parts cut across it.
    Quad behind = Plain(200.5f, 520.25f, 333, 171, { 1, 1, 1, 0.7f });
    behind.texture = picture;
    renderer.DrawQuad(behind);
    if (scene.square) renderer.DrawQuad(Plain(240, 300, 60, 60, { 1, 1, 0, 0.5f }));
    Quad moving = Plain(scene.x, 500, 120, 60, { 1, 1, 1, 1 });
    moving.texture = picture;
    moving.rotation = scene.turn;
    renderer.DrawQuad(moving);
    if (scene.bar) {
        Quad bar = Plain(240, 700, 400, 30, { 0.9f, 0.1f, 0.1f, 0.8f });
        bar.clip = true;
        bar.clipRect = { 100, 600, 200, 200 };
        renderer.DrawQuad(bar);
    }
    TextRun run;
    run.text = scene.text;
    run.x = 30;
    run.baselineY = 60;
    run.size = 36;
    run.outline = true;
    renderer.DrawText(run);
    renderer.EndFrame();
}

// A GPU renderer (llvmpipe where there is no GPU), which clips pixel for pixel, and SDL's software
// renderer, which samples a stretched picture from where a clip cuts it.
class SdlRendererParts : public SdlRendererTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
        SdlRendererTest::SetUp();
    }
    void TearDown() override
    {
        SdlRendererTest::TearDown();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
};

INSTANTIATE_TEST_SUITE_P(Renderer, SdlRendererParts, ::testing::Values("opengl", "software"),
    [](const auto& info) { return std::string(info.param); });

TEST_P(SdlRendererParts, FramesDrawnWhereTheyChangedLookLikeFramesDrawnWhole)
{
    if (RendererName() != GetParam()) GTEST_SKIP() << "no " << GetParam() << " renderer here";
    ASSERT_TRUE(renderer->DrawsChangedParts());
    const auto svg = dir.Write("halves.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
        R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
        R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)");
    const struct {
        const char* what;
        Scene scene;
        bool small; // a change that covers little of the screen
    } steps[] = {
        { "first", {}, false },
        // The frame after one drawn whole straight into the window fills the kept picture whole.
        { "moved", { .x = 160 }, false },
        { "turned and new text", { .x = 160, .turn = 30, .text = "Two" }, true },
        { "bar gone", { .x = 160, .turn = 30, .text = "Two", .bar = false }, true },
        { "square in between", { .x = 160, .turn = 30, .text = "Two", .square = true, .bar = false }, true },
        { "back to the start", {}, true },
    };
    std::vector<std::unique_ptr<Picture>> stepped;
    int w = 0, h = 0;
    auto picture = renderer->LoadTexture(svg, 4, w, h);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const auto before = renderer->PixelsDrawn();
        DrawScene(*renderer, picture, step.scene);
        if (step.small) {
            EXPECT_LT(renderer->PixelsDrawn() - before, 480u * 854u / 3);
        }
        stepped.push_back(Shot());
    }

    // Each frame drawn alone, whole, by a renderer of its own.
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].what);
        renderer.reset();
        renderer = std::make_unique<SdlRenderer>(*window, rendererOptions);
        picture = renderer->LoadTexture(svg, 4, w, h);
        DrawScene(*renderer, picture, steps[i].scene);
        auto whole = Shot();
        ASSERT_TRUE(whole->Loaded() && stepped[i]->Loaded());
        EXPECT_EQ(whole->PixelsApart(*stepped[i], 2), 0);
    }
}

// Nothing is made ahead: each picture is asked for when a frame first draws it.
class SdlRendererNothingAhead : public SdlRendererTest {
protected:
    void SetUp() override
    {
        rendererOptions.prepareAheadPixels = 0;
        SdlRendererTest::SetUp();
    }
    // Draws a plain frame, then the frame with the picture until it is presented (or 5 s pass).
    void FirstPlainThenWithPicture(platform::TextureId picture)
    {
        renderer->BeginFrame(kClear);
        renderer->DrawQuad(Plain(240, 427, 10, 10, { 1, 1, 1, 1 }));
        renderer->EndFrame();
        ASSERT_EQ(renderer->PresentedFrames(), 1u);
        while (window->TakeRedrawRequest()) { }
        frame = [this, picture] {
            renderer->BeginFrame(kClear);
            renderer->DrawQuad(Plain(240, 427, 10, 10, { 1, 1, 1, 1 }));
            Quad green = Plain(240, 200, 200, 100, { 1, 1, 1, 1 });
            green.texture = picture;
            renderer->DrawQuad(green);
            renderer->EndFrame();
        };
    }
    platform::TextureId Large()
    {
        int w = 0, h = 0;
        return renderer->LoadTexture(
            dir.Write("large.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1000">)"
                R"(<rect width="2000" height="1000" fill="#00ff00"/></svg>)"),
            1, w, h);
    }
    void FramesUntilPresented(unsigned long presented)
    {
        for (int i = 0; i < 1000 && renderer->PresentedFrames() < presented; ++i) {
            frame();
            SDL_Delay(5);
        }
        EXPECT_EQ(renderer->PresentedFrames(), presented);
    }
    std::function<void()> frame;
};

TEST_F(SdlRendererNothingAhead, AFrameWaitsForItsPicturesWhileTheFrameOnScreenStays)
{
    FirstPlainThenWithPicture(Large());
    frame();
    EXPECT_EQ(renderer->PresentedFrames(), 1u) << "the frame did not wait for its picture";
    EXPECT_EQ(renderer->HeldFrames(), 1u);
    FramesUntilPresented(2);
    EXPECT_EQ(renderer->PicturesMadeInFrames(), 0u) << "the picture was made on the main thread";
    auto shot = Shot();
    ASSERT_TRUE(shot->Loaded());
    EXPECT_TRUE(shot->At(240, 200).Near({ 0, 255, 0, 255 })) << shot->At(240, 200);
}

class SdlRendererNoWaiting : public SdlRendererNothingAhead {
protected:
    void SetUp() override
    {
        rendererOptions.maxHoldMs = 0;
        SdlRendererNothingAhead::SetUp();
    }
};

TEST_F(SdlRendererNoWaiting, AFrameThatCannotWaitIsShownAndItsPictureDrawnInOnArrival)
{
    FirstPlainThenWithPicture(Large());
    frame();
    EXPECT_EQ(renderer->PresentedFrames(), 2u) << "shown at once, without the picture";
    FramesUntilPresented(3); // the same frame again, drawn where the picture arrived
    EXPECT_EQ(renderer->PicturesMadeInFrames(), 0u);
    EXPECT_EQ(renderer->HeldFrames(), 0u);
    frame();
    EXPECT_EQ(renderer->PresentedFrames(), 3u) << "a complete still frame is not drawn again";
    auto shot = Shot();
    ASSERT_TRUE(shot->Loaded());
    EXPECT_TRUE(shot->At(240, 200).Near({ 0, 255, 0, 255 })) << shot->At(240, 200);
}

// A font that cannot be opened: lines of text draw nothing.
class SdlRendererWithoutFont : public SdlRendererTest {
protected:
    void SetUp() override
    {
        rendererOptions.fontPath = (dir.Path() / "missing.ttf").string();
        SdlRendererTest::SetUp();
    }
};

TEST_F(SdlRendererWithoutFont, FramesWithTextThatCannotBeMadeDoNotWait)
{
    for (const char* text : { "One", "Two", "Three" }) {
        renderer->BeginFrame(kClear);
        TextRun run;
        run.text = text;
        run.outline = true;
        renderer->DrawText(run);
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->HeldFrames(), 0u);
    EXPECT_EQ(renderer->PresentedFrames(), 3u);
}

TEST_F(SdlRendererTest, LoadsPngsAtTheirPixelSizeAndRefusesUnreadableFiles)
{
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(green);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    const std::string png = (dir.Path() / "green.png").string();
    ASSERT_EQ(IMG_SavePNG(green, png.c_str()), 0);
    SDL_FreeSurface(green);

    int w = 0, h = 0;
    const auto id = renderer->LoadTexture(png, 3, w, h);
    EXPECT_NE(id, 0);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(renderer->LoadTexture((dir.Path() / "none.png").string(), 1, w, h), 0);
    EXPECT_EQ(renderer->LoadTexture(dir.Write("junk.svg", "not a picture"), 1, w, h), 0);
    EXPECT_EQ(renderer->LoadTexture(dir.Write("junk.png", "not a picture"), 1, w, h), 0);

    renderer->BeginFrame(kClear);
    Quad q = Plain(240, 427, 80, 60, { 1, 1, 1, 1 });
    q.texture = id;
    renderer->DrawQuad(q);
    q.texture = 999; // unknown ids draw nothing
    q.centerY = 100;
    renderer->DrawQuad(q);
    renderer->EndFrame();
    auto shot = Shot();
    ASSERT_TRUE(shot->Loaded());
    EXPECT_TRUE(shot->At(240, 427).Near({ 0, 255, 0, 255 })) << shot->At(240, 427);
    EXPECT_TRUE(shot->At(240, 100).Near(kBackground)) << shot->At(240, 100);
}

TEST_F(SdlRendererTest, OutlinedTextDrawsTheOutlineBehindTheFill)
{
    ASSERT_FALSE(renderer->FontPath().empty());
    renderer->BeginFrame(kClear);
    TextRun run;
    run.text = "OO";
    run.x = 40;
    run.baselineY = 100;
    run.size = 80;
    run.color = { 1, 1, 1, 1 };
    run.outline = true;
    run.outlineColor = { 1, 0, 0, 1 };
    run.outlineWidth = 4;
    renderer->DrawText(run);
    renderer->EndFrame();

    auto shot = Shot();
    ASSERT_TRUE(shot->Loaded());
    const auto white = shot->Columns({ 255, 255, 255, 255 }, 100, 220, 30);
    const auto red = shot->Columns({ 255, 0, 0, 255 }, 90, 230, 30);
    ASSERT_GE(white.first, 0);
    ASSERT_GE(red.first, 0);
    EXPECT_LT(red.first, white.first); // the ring reaches further out than the letters
    EXPECT_GT(red.second, white.second);
}

// A line growing frame by frame (a dialog popping in) is drawn from a line rendered at a near size,
// stretched, instead of a new line each frame; once it holds its size its own line is rendered, and the
// frame looks as one drawn at that size from the start.
TEST_F(SdlRendererTest, GrowingTextIsDrawnFromANearLineUntilItHoldsItsSize)
{
    ASSERT_FALSE(renderer->FontPath().empty());
    auto frame = [&](float size) {
        renderer->BeginFrame(kClear);
        TextRun run;
        run.text = "Day 3";
        run.x = 40;
        run.baselineY = 100;
        run.size = size;
        run.outline = true;
        run.outlineColor = { 1, 0, 0, 1 };
        run.outlineWidth = size / 10; // the outline grows with the text, as a scaled label's does
        renderer->DrawText(run);
        renderer->EndFrame();
    };
    frame(36);
    const unsigned long first = renderer->TextLinesRendered();
    EXPECT_EQ(first, 2u); // the letters and their outline
    for (float size = 36.5f; size <= 44; size += 0.5f) frame(size);
    EXPECT_EQ(renderer->TextLinesRendered(), first) << "lines were rendered while the text grew";
    frame(44);
    EXPECT_EQ(renderer->TextLinesRendered(), first + 2);
    auto held = Shot();

    renderer.reset();
    renderer = std::make_unique<SdlRenderer>(*window, rendererOptions);
    frame(44);
    auto fresh = Shot();
    ASSERT_TRUE(held->Loaded() && fresh->Loaded());
    EXPECT_EQ(fresh->PixelsApart(*held, 2), 0);
}

TEST_F(SdlRendererTest, MeasuresTextConsistentlyAcrossSizes)
{
    const float one = renderer->MeasureText("Level 12", 30);
    EXPECT_GT(one, 30);
    EXPECT_FLOAT_EQ(renderer->MeasureText("Level 12", 30), one);
    EXPECT_GT(renderer->MeasureText("Level 123", 30), one);
    EXPECT_NEAR(renderer->MeasureText("Level 12", 60), 2 * one, one * 0.1f);
    EXPECT_EQ(renderer->MeasureText("", 30), 0);
}

TEST(SdlRendererFontPixels, OpensFewSizesForAnimatedText)
{
    const struct {
        float size;
        int pixels;
    } cases[] = { { 0, 1 }, { -3, 1 }, { 0.4f, 1 }, { 12.4f, 12 }, { 24, 24 }, { 25, 26 }, { 33, 34 },
        { 64, 64 }, { 65, 64 }, { 67, 68 }, { 5000, 1000 } };
    for (const auto& c : cases) EXPECT_EQ(SdlRenderer::FontPixels(c.size), c.pixels) << c.size;
}

class SdlRendererSmallCache : public SdlRendererTest {
protected:
    void SetUp() override
    {
        rendererOptions.textCacheEntries = 3;
        SdlRendererTest::SetUp();
    }
};

TEST_F(SdlRendererSmallCache, KeepsOnlyTheMostRecentLinesAndStillDrawsOutlines)
{
    renderer->BeginFrame(kClear);
    for (int i = 0; i < 10; ++i) {
        TextRun run;
        run.text = "Score " + std::to_string(i);
        run.baselineY = static_cast<float>(i * 40);
        run.outline = i == 9;
        run.outlineColor = { 1, 0, 0, 1 };
        run.outlineWidth = 2;
        renderer->DrawText(run);
        EXPECT_LE(renderer->CachedTextLines(), 3u);
    }
    renderer->EndFrame();
    auto shot = Shot();
    ASSERT_TRUE(shot->Loaded());
    EXPECT_GE(shot->Columns({ 255, 255, 255, 255 }, 360, 400, 30).first, 0); // the last, outlined line
    EXPECT_GE(shot->Columns({ 255, 0, 0, 255 }, 358, 402, 30).first, 0);
}

class SdlRendererSmallTextBudget : public SdlRendererTest {
protected:
    void SetUp() override
    {
        rendererOptions.textCacheBytes = 1;
        SdlRendererTest::SetUp();
    }
    // A frame of lines named prefix 0..count-1 and a quad at x, so frames with the same lines differ.
    void Frame(const std::string& prefix, int count, float x)
    {
        renderer->BeginFrame(kClear);
        renderer->DrawQuad(Plain(x, 420, 8, 8, { 0, 0, 1, 1 }));
        for (int i = 0; i < count; ++i) {
            TextRun run;
            run.text = prefix + std::to_string(i);
            run.baselineY = static_cast<float>(i * 40);
            renderer->DrawText(run);
        }
        renderer->EndFrame();
    }
};

TEST_F(SdlRendererSmallTextBudget, KeepsTheLinesOfTheFrameOverBudgetAndDropsTheRest)
{
    Frame("Score ", 6, 20);
    const unsigned long first = renderer->TextLinesRendered();
    EXPECT_EQ(first, 6u);
    for (int i = 1; i <= 5; ++i) Frame("Score ", 6, 20.0f + 10 * i); // the text stays, the quad moves
    EXPECT_EQ(renderer->TextLinesRendered(), first)
        << "a screen of text over the budget is drawn from the cache";
    Frame("Moves ", 2, 90);
    EXPECT_EQ(renderer->CachedTextLines(), 2u) << "lines no frame uses go once over the budget";
    auto shot = Shot();
    EXPECT_GE(shot->Columns({ 255, 255, 255, 255 }, 10, 30, 30).first, 0);
}

class SdlRendererSmallPictureBudget : public SdlRendererTest {
protected:
    void SetUp() override
    {
        rendererOptions.textureBudgetBytes = 1;
        rendererOptions.textureIdleFrames = 2;
        SdlRendererTest::SetUp();
    }
    platform::TextureId Square(const std::string& name, const std::string& fill)
    {
        int w = 0, h = 0;
        return renderer->LoadTexture(dir.Write(name,
                                         R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                                         R"(<rect width="20" height="20" fill=")"
                                             + fill + R"("/></svg>)"),
            1, w, h);
    }
    // Frames drawing picture at the top left and a quad moving along (so each frame is new), until the
    // picture shows (it may be being made again) or count frames have ended.
    bool Frames(platform::TextureId picture, int count, Rgba expected)
    {
        bool showed = false;
        for (int i = 0; i < count; ++i) {
            renderer->BeginFrame(kClear);
            Quad q = Plain(10, 10, 20, 20, { 1, 1, 1, 1 }); // at its own size: no stretched copy is kept
            q.texture = picture;
            renderer->DrawQuad(q);
            renderer->DrawQuad(Plain(100 + static_cast<float>(frame++ % 300), 400, 8, 8, { 0, 0, 1, 1 }));
            renderer->EndFrame();
            if (!showed) {
                showed = Shot()->At(10, 10).Near(expected);
                if (!showed) SDL_Delay(2);
            }
        }
        return showed;
    }
    int frame = 0;
};

TEST_F(SdlRendererSmallPictureBudget, LetsGoOfPicturesLongUnshownAndMakesThemAgainWhenNeeded)
{
    const auto red = Square("red.svg", "#ff0000"), green = Square("green.svg", "#00ff00");
    for (int i = 0; i < 400 && renderer->PicturesMade() < 2; ++i) SDL_Delay(5);
    ASSERT_EQ(renderer->PicturesMade(), 2u);
    EXPECT_TRUE(Frames(red, 1, { 255, 0, 0, 255 }));
    EXPECT_TRUE(Frames(green, 80, { 0, 255, 0, 255 }));
    EXPECT_EQ(renderer->PicturesMade(), 2u) << "the picture on screen stays made";
    EXPECT_EQ(renderer->TextureBytes(), 20u * 20 * 4) << "the red one, unshown for long, went";
    EXPECT_TRUE(Frames(red, 200, { 255, 0, 0, 255 })) << "made again, on the preparing threads";
    EXPECT_EQ(renderer->PicturesMade(), 3u);
    EXPECT_EQ(renderer->PicturesMadeInFrames(), 0u);
}

// The software renderer keeps a picture drawn stretched to one size frame after frame as a copy of that
// size: it counts in the budget and goes with the picture when the picture is let go.
TEST_F(SdlRendererSmallPictureBudget, AStretchedCopyCountsInTheBudgetAndGoesWithItsPicture)
{
    if (RendererName() != "software") GTEST_SKIP() << "the copies are the software renderer's";
    const auto red = Square("red.svg", "#ff0000"), green = Square("green.svg", "#00ff00");
    for (int i = 0; i < 400 && renderer->PicturesMade() < 2; ++i) SDL_Delay(5);
    ASSERT_EQ(renderer->PicturesMade(), 2u);
    auto stretched = [&](platform::TextureId picture, int frames) {
        for (int i = 0; i < frames; ++i) {
            renderer->BeginFrame(kClear);
            Quad q = Plain(50, 50, 60, 40, { 1, 1, 1, 1 });
            q.texture = picture;
            renderer->DrawQuad(q);
            renderer->DrawQuad(Plain(100 + static_cast<float>(frame++ % 300), 400, 8, 8, { 0, 0, 1, 1 }));
            renderer->EndFrame();
        }
    };
    stretched(red, 1);
    EXPECT_EQ(renderer->TextureBytes(), 20u * 20 * 4) << "one frame at a size makes no copy";
    stretched(red, 2);
    // The copy is made on a thread of its own and taken by the next frame after it is made.
    for (int i = 0; i < 400 && renderer->PreparingPictures(); ++i) SDL_Delay(5);
    stretched(red, 1);
    EXPECT_EQ(renderer->TextureBytes(), 20u * 20 * 4 + 60 * 40 * 4);
    auto shot = Shot();
    EXPECT_TRUE(shot->At(21, 31).Near({ 255, 0, 0, 255 }));
    EXPECT_TRUE(shot->At(79, 69).Near({ 255, 0, 0, 255 }));
    EXPECT_TRUE(shot->At(50, 72).Near(kBackground)) << "the copy is the picture's size on screen";
    // The green one shown long enough for the red one to go, with its copy.
    EXPECT_TRUE(Frames(green, 80, { 0, 255, 0, 255 }));
    EXPECT_EQ(renderer->TextureBytes(), 20u * 20 * 4);
}

// Pictures asked for when first drawn, two of them within the budget, let go after two frames unshown.
class SdlRendererTwoPictureBudget : public SdlRendererTest {
protected:
    static constexpr size_t kBytes = 100u * 100 * 4; // of each picture
    void SetUp() override
    {
        rendererOptions.prepareAheadPixels = 0;
        rendererOptions.textureBudgetBytes = 2 * kBytes;
        rendererOptions.textureIdleFrames = 2;
        SdlRendererTest::SetUp();
    }
    platform::TextureId Square(const std::string& name, const std::string& fill)
    {
        int w = 0, h = 0;
        return renderer->LoadTexture(
            dir.Write(name,
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                R"(<rect width="100" height="100" fill=")"
                    + fill + R"("/></svg>)"),
            1, w, h);
    }
    // One frame of the pictures side by side from the left, and a quad moving along (each frame is new).
    void Frame(const std::vector<platform::TextureId>& pictures)
    {
        renderer->BeginFrame(kClear);
        float x = 60;
        for (auto picture : pictures) {
            Quad q = Plain(x, 100, 100, 100, { 1, 1, 1, 1 });
            q.texture = picture;
            renderer->DrawQuad(q);
            x += 120;
        }
        renderer->DrawQuad(Plain(100 + static_cast<float>(marker++ % 300), 400, 8, 8, { 0, 0, 1, 1 }));
        renderer->EndFrame();
    }
    // Frames of the pictures until one is shown (with them: it waits while they are made).
    void Shown(const std::vector<platform::TextureId>& pictures)
    {
        for (int i = 0; i < 400; ++i) {
            const unsigned long presented = renderer->PresentedFrames();
            Frame(pictures);
            if (renderer->PresentedFrames() > presented) return;
            SDL_Delay(5);
        }
        ADD_FAILURE() << "the frame was never shown";
    }
    int marker = 0;
};

// The last screen's pictures go before the next one's are made, not once they are (both held at once
// made the peak of a session's memory); a picture the new frame draws stays however long it was unshown.
TEST_F(SdlRendererTwoPictureBudget, PicturesLongUnshownGoBeforeANewOneIsMadeButNotThoseOfTheFrame)
{
    const auto red = Square("red.svg", "#ff0000"), green = Square("green.svg", "#00ff00"),
               blue = Square("blue.svg", "#0000ff"), white = Square("white.svg", "#ffffff");
    Frame({}); // the first frame would make its pictures at once
    Shown({ red });
    Shown({ green });
    for (int i = 0; i < 3; ++i) Frame({ green });
    ASSERT_EQ(renderer->TextureBytes(), 2 * kBytes);
    Shown({ green, blue });
    EXPECT_EQ(renderer->TextureBytes(), 2 * kBytes) << "the red one, unshown, went before the blue one came";
    auto shot = Shot();
    EXPECT_TRUE(shot->At(60, 100).Near({ 0, 255, 0, 255 }));
    EXPECT_TRUE(shot->At(180, 100).Near({ 0, 0, 255, 255 }));

    for (int i = 0; i < 3; ++i) Frame({ blue });
    Shown({ green, white }); // the green one unshown for three frames, but drawn again
    shot = Shot();
    EXPECT_TRUE(shot->At(60, 100).Near({ 0, 255, 0, 255 }));
    EXPECT_TRUE(shot->At(180, 100).Near({ 255, 255, 255, 255 }));
    EXPECT_EQ(renderer->PicturesMade(), 4u) << "a picture of the frame was let go and made again";
    EXPECT_EQ(renderer->PicturesMadeInFrames(), 0u);
}

// A picture asked for by a frame that no longer draws it when it is made (a screen left at once) waits
// packed, through still frames too, until a frame draws it again: it is not made again.
TEST_F(SdlRendererTwoPictureBudget, APictureNoFrameDrawsAnyMoreWaitsPacked)
{
    const auto red = Square("red.svg", "#ff0000");
    Frame({});
    Frame({ red }); // waits for it
    ASSERT_EQ(renderer->PresentedFrames(), 1u);
    Frame({}); // left before it is made
    for (int i = 0; i < 400 && (renderer->PicturesMade() < 1 || renderer->PreparingPictures()); ++i)
        SDL_Delay(5);
    ASSERT_EQ(renderer->PicturesMade(), 1u);
    EXPECT_GT(renderer->PackedPictureBytes(), 0u);
    EXPECT_LT(renderer->PackedPictureBytes(), kBytes / 10);
    renderer->BeginFrame(kClear);
    renderer->EndFrame();
    for (int i = 0; i < 3; ++i) {
        renderer->BeginFrame(kClear);
        renderer->EndFrame(); // still frames
    }
    EXPECT_EQ(renderer->TextureBytes(), 0u) << "unpacked for no frame";
    Shown({ red });
    EXPECT_TRUE(Shot()->At(60, 100).Near({ 255, 0, 0, 255 }));
    EXPECT_EQ(renderer->PackedPictureBytes(), 0u);
    EXPECT_EQ(renderer->PicturesMade(), 1u);
}

// A picture drawn stretched and tinted frame after frame is drawn from a copy made on a thread of its
// own; the frame looks as it does drawn straight from the picture.
TEST_F(SdlRendererTest, ATintedCopyMadeOnItsThreadLooksAsThePictureDrawnStretched)
{
    if (RendererName() != "software") GTEST_SKIP() << "the copies are the software renderer's";
    const auto svg = dir.Write("rings.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><rect width="40" height="30" fill="#3080ff"/>)"
        R"(<circle cx="20" cy="15" r="11" fill="#ffcc00" fill-opacity="0.6"/></svg>)");
    auto draw = [&](platform::TextureId picture, float marker) {
        renderer->BeginFrame(kClear);
        Quad q = Plain(200, 300, 173, 91, { 0.9f, 0.5f, 1, 0.8f });
        q.texture = picture;
        renderer->DrawQuad(q);
        renderer->DrawQuad(Plain(marker, 700, 8, 8, { 0, 0, 1, 1 })); // so each frame is drawn
        renderer->EndFrame();
    };
    int w = 0, h = 0;
    auto picture = renderer->LoadTexture(svg, 2, w, h);
    const size_t own = 80u * 60 * 4;
    for (int i = 0; i < 400 && renderer->PicturesMade() < 1; ++i) SDL_Delay(5);
    for (int i = 0; i < 3; ++i) draw(picture, 100 + 10.0f * i);
    for (int i = 0; i < 400 && renderer->PreparingPictures(); ++i) SDL_Delay(5);
    draw(picture, 100);
    ASSERT_EQ(renderer->TextureBytes(), own + 173u * 91 * 4) << "no copy was made";
    auto copied = Shot();

    renderer.reset();
    renderer = std::make_unique<SdlRenderer>(*window, rendererOptions);
    picture = renderer->LoadTexture(svg, 2, w, h);
    draw(picture, 100);
    ASSERT_EQ(renderer->TextureBytes(), own) << "a single frame draws the picture itself";
    auto direct = Shot();
    EXPECT_EQ(direct->PixelsApart(*copied, 2), 0);
}

// A large picture that appears faded or stretched makes its frame wait for its copy (drawn without it,
// such a picture costs the software renderer milliseconds a frame); once on screen, one that moves is
// not waited for again.
TEST_F(SdlRendererTest, ALargeFadedPictureWaitsForItsCopyWhereItAppearsButNotWhileItMoves)
{
    if (RendererName() != "software") GTEST_SKIP() << "the copies are the software renderer's";
    int w = 0, h = 0;
    const auto panel = renderer->LoadTexture(
        dir.Write("panel.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="30"><rect width="50" height="30" rx="6" fill="#204060"/></svg>)"),
        2, w, h);
    for (int i = 0; i < 400 && renderer->PicturesMade() < 1; ++i) SDL_Delay(5);
    int marker = 0;
    auto frame = [&](bool withPanel, float width) {
        renderer->BeginFrame(kClear);
        if (withPanel) {
            Quad q = Plain(240, 400, width, 500, { 1, 1, 1, 0.8f });
            q.texture = panel;
            renderer->DrawQuad(q);
        }
        renderer->DrawQuad(Plain(20 + static_cast<float>(marker++ % 300), 820, 8, 8, { 0, 0, 1, 1 }));
        renderer->EndFrame();
    };
    frame(false, 0);
    const unsigned long before = renderer->PresentedFrames();
    for (int i = 0; i < 400 && renderer->PresentedFrames() == before; ++i) {
        frame(true, 600);
        SDL_Delay(2);
    }
    ASSERT_EQ(renderer->PresentedFrames(), before + 1);
    EXPECT_EQ(renderer->TextureBytes(), 100u * 60 * 4 + 600u * 500 * 4)
        << "its first frame drew it from its copy";
    // Growing a little each frame: every frame is shown at once.
    for (int i = 1; i <= 5; ++i) frame(true, 600.0f + 4 * i);
    EXPECT_EQ(renderer->PresentedFrames(), before + 6);
}

class SdlRendererCopiesOnly : public SdlRendererTest {
protected:
    void SetUp() override
    {
        rendererOptions.originalIdleFrames = 2;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SdlRendererTest::SetUp();
    }
    void TearDown() override
    {
        SdlRendererTest::TearDown();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    // Frames drawing picture centred at (160, 160) in the given size, and a quad moving along.
    void Frames(platform::TextureId picture, float w, float h, int count)
    {
        for (int i = 0; i < count; ++i) {
            renderer->BeginFrame(kClear);
            Quad q = Plain(160, 160, w, h, { 1, 1, 1, 1 });
            q.texture = picture;
            renderer->DrawQuad(q);
            renderer->DrawQuad(Plain(100 + static_cast<float>(frame++ % 300), 400, 8, 8, { 0, 0, 1, 1 }));
            renderer->EndFrame();
        }
    }
    int frame = 0;
};

// A large picture drawn stretched to one size for long is drawn from its copy alone: its own pixels go,
// and come back, made on the preparing threads, when it is drawn at another size.
TEST_F(SdlRendererCopiesOnly, ALargePictureDrawnOnlyThroughItsCopyLetsItsPixelsGo)
{
    if (RendererName() != "software") GTEST_SKIP() << "the copies are the software renderer's";
    int w = 0, h = 0;
    const auto red = renderer->LoadTexture(dir.Write("red.svg",
                                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" )"
                                               R"(height="300"><rect width="300" height="300" fill="#ff0000"/></svg>)"),
        1, w, h);
    for (int i = 0; i < 400 && renderer->PicturesMade() < 1; ++i) SDL_Delay(5);
    ASSERT_EQ(renderer->PicturesMade(), 1u);

    Frames(red, 200, 100, 70); // a look for the eviction's once-a-second pass to see
    EXPECT_EQ(renderer->TextureBytes(), 200u * 100 * 4) << "only the copy is kept";
    auto shot = Shot();
    EXPECT_TRUE(shot->At(61, 111).Near({ 255, 0, 0, 255 }));
    EXPECT_TRUE(shot->At(258, 208).Near({ 255, 0, 0, 255 }));
    EXPECT_TRUE(shot->At(160, 220).Near(kBackground));
    EXPECT_EQ(renderer->PicturesMade(), 1u) << "frames and the screenshot draw from the copy";

    // At its own size it needs its pixels: the frame waits for them instead of making them itself.
    for (int i = 0; i < 400 && renderer->PicturesMade() < 2; ++i) {
        Frames(red, 300, 300, 1);
        SDL_Delay(2);
    }
    Frames(red, 300, 300, 3);
    EXPECT_EQ(renderer->PicturesMade(), 2u);
    EXPECT_EQ(renderer->PicturesMadeInFrames(), 0u);
    shot = Shot();
    EXPECT_TRUE(shot->At(15, 15).Near({ 255, 0, 0, 255 }));
    EXPECT_TRUE(shot->At(160, 300).Near({ 255, 0, 0, 255 }));
    EXPECT_TRUE(shot->At(160, 315).Near(kBackground));
}

} // namespace

namespace {

// A dialog of a few draws at rest, around the window's middle: a soft-edged picture stretched, the
// same faded, a see-through bar and an opaque one; `step` moves a spot in it (a count that changes).
void DrawCard(
    SdlRenderer& renderer, platform::TextureId disc, float scale, bool asOne, int step = 0, float alpha = 1)
{
    const float px = 240, py = 427;
    // As the object's scale would move and size a draw, when the renderer is not drawing it as one.
    const float s = asOne ? 1 : scale;
    auto at = [&](Quad q) {
        q.centerX = px + (q.centerX - px) * s;
        q.centerY = py + (q.centerY - py) * s;
        q.width *= s;
        q.height *= s;
        renderer.DrawQuad(q);
    };
    const bool layered = asOne && renderer.BeginLayer(7, px, py, scale, scale, alpha);
    EXPECT_EQ(layered, asOne);
    at(Plain(240, 427, 300, 200, { 0.95f, 0.9f, 0.7f, 1 }));
    Quad big = Plain(200, 420, 130, 130, { 1, 1, 1, 1 });
    big.texture = disc;
    at(big);
    Quad faded = Plain(320, 380, 60, 60, { 1, 1, 1, 0.6f });
    faded.texture = disc;
    at(faded);
    at(Plain(240, 500, 240, 24, { 0.1f, 0.2f, 0.9f, 0.5f }));
    // A glow below it, see-through over what is behind the dialog.
    at(Plain(240, 560, 260, 30, { 1, 0.95f, 0.6f, 0.4f }));
    // Soft-edged and alone over what is behind the dialog: its edge shows whether a layer's
    // see-through pixels come out as they would drawn straight.
    Quad edge = Plain(240, 300, 90, 90, { 1, 1, 1, 1 });
    edge.texture = disc;
    at(edge);
    if (step > 0) at(Plain(140.0f + 10.0f * static_cast<float>(step), 470, 12, 12, { 1, 0, 0, 1 }));
    if (layered) renderer.EndLayer();
}

} // namespace

class SdlRendererLayers : public SdlRendererTest {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SdlRendererTest::SetUp();
        if (RendererName() != "software") GTEST_SKIP() << "no software renderer here";
        disc = dir.Write("disc.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
            R"(<circle cx="20" cy="20" r="18" fill="#e06010"/></svg>)");
    }
    // The disc's picture, once made: a frame that waits for a picture is held, and the frames below
    // count on being shown (the preparing threads may be slower than a few frames).
    platform::TextureId Disc(SdlRenderer& r)
    {
        int w = 0, h = 0;
        const auto made = r.PicturesMade();
        const auto picture = r.LoadTexture(disc, 4, w, h);
        for (int i = 0; i < 400 && r.PicturesMade() == made; ++i) SDL_Delay(5);
        EXPECT_GT(r.PicturesMade(), made) << "the disc was never made";
        return picture;
    }
    void TearDown() override
    {
        SdlRendererTest::TearDown();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    // A frame of the dialog over what is behind it.
    void Frame(
        SdlRenderer& r, platform::TextureId picture, float scale, bool asOne, int step = 0, float alpha = 1)
    {
        r.BeginFrame(kClear);
        r.DrawQuad(Plain(240, 427, 480, 854, { 0.2f, 0.4f, 0.3f, 1 }));
        DrawCard(r, picture, scale, asOne, step, alpha);
        r.EndFrame();
    }
    // Frames until the dialog is on screen (a layer is made in a frame that keeps the one on screen).
    void Show(
        SdlRenderer& r, platform::TextureId picture, float scale, bool asOne, int step = 0, float alpha = 1)
    {
        const auto presented = r.PresentedFrames();
        for (int i = 0; i < 4 && r.PresentedFrames() == presented; ++i)
            Frame(r, picture, scale, asOne, step, alpha);
        EXPECT_GT(r.PresentedFrames(), presented);
    }
    // The dialog drawn the usual way, each picture stretched, by a renderer of its own.
    std::unique_ptr<Picture> DrawnStraight(float scale, int step = 0)
    {
        auto own = std::make_unique<SdlRenderer>(*window, rendererOptions);
        const auto picture = Disc(*own);
        std::swap(own, renderer);
        Show(*renderer, picture, scale, false, step);
        auto shot = Shot();
        std::swap(own, renderer);
        return shot;
    }

    std::string disc;
};

TEST_F(SdlRendererLayers, ADialogDrawnAsOneLooksAsItsPicturesDrawnStretchedAndIsMadeOnce)
{
    const auto picture = Disc(*renderer);
    renderer->BeginFrame(kClear);
    renderer->EndFrame();
    int softEdges = 0;
    for (const float scale : { 0.82f, 0.9f, 1.04f, 0.97f }) {
        SCOPED_TRACE(scale);
        Show(*renderer, picture, scale, true);
        auto layered = Shot();
        auto straight = DrawnStraight(scale);
        // One stretch of the whole against one of each picture: alike but for softer edges.
        EXPECT_EQ(layered->PixelsBeyondNeighbours(2, *straight, 24), 0);
        // Nearer, only a few pixels at the edge of a picture over nothing else in the layer.
        softEdges += layered->PixelsBeyondNeighbours(2, *straight, 8);
    }
    // (Without clear pixels taking their neighbours' colours, the layer's own edges darken: 1,275.)
    EXPECT_LE(softEdges, 300);
    // One picture of the dialog for every size it grew through.
    EXPECT_EQ(renderer->LayersMade(), 1u);
    EXPECT_EQ(renderer->Layers(), 1u);

    // At rest it is drawn as any draws are, and its layer goes.
    Show(*renderer, picture, 1, false);
    EXPECT_EQ(renderer->Layers(), 0u);
    EXPECT_EQ(Shot()->PixelsApart(*DrawnStraight(1), 2), 0);
}

TEST_F(SdlRendererLayers, AFadedLayerShowsWhatIsBehindThroughTheDialogAsAWhole)
{
    const auto picture = Disc(*renderer);
    renderer->BeginFrame(kClear);
    renderer->EndFrame();
    for (const float alpha : { 0.9f, 0.5f }) {
        SCOPED_TRACE(alpha);
        Show(*renderer, picture, 0.9f, true, 0, alpha);
        // The dialog drawn unfaded, then laid over what is behind it at alpha: where its pictures
        // overlap, the one below does not show through the one above.
        const Rgba behind { 51, 102, 77, 255 };
        auto over = [&](Rgba c) {
            auto mix = [&](int b, int v) { return static_cast<int>(std::lround(b + (v - b) * alpha)); };
            return Rgba { mix(behind.r, c.r), mix(behind.g, c.g), mix(behind.b, c.b), 255 };
        };
        EXPECT_EQ(Shot()->PixelsBeyondNeighbours(2, *DrawnStraight(0.9f), 24, over), 0);
    }
}

TEST_F(SdlRendererLayers, DrawsThatChangeEveryFrameAreDrawnAsTheyAreNotMadeIntoALayerEachTime)
{
    const auto picture = Disc(*renderer);
    renderer->BeginFrame(kClear);
    renderer->EndFrame();
    // Its first frame makes a layer; from the next on, its draws have changed in every frame.
    Frame(*renderer, picture, 0.85f, true, 1);
    for (int step = 2; step <= 6; ++step) {
        SCOPED_TRACE(step);
        const float scale = 0.85f + 0.03f * static_cast<float>(step);
        const auto presented = renderer->PresentedFrames();
        Frame(*renderer, picture, scale, true, step);
        EXPECT_EQ(renderer->PresentedFrames(), presented + 1);
        EXPECT_EQ(Shot()->PixelsApart(*DrawnStraight(scale, step), 2), 0);
    }
    EXPECT_EQ(renderer->LayersMade(), 1u);
    EXPECT_EQ(renderer->Layers(), 0u);
}

// No time of a frame for extra work: a layer is made a draw a frame.
class SdlRendererLayersNoTime : public SdlRendererLayers {
protected:
    void SetUp() override
    {
        rendererOptions.frameWorkMs = 0;
        SdlRendererLayers::SetUp();
    }
};

TEST_F(SdlRendererLayersNoTime, ALayerMadeOverSeveralFramesLooksAsOneMadeAtOnce)
{
    const auto picture = Disc(*renderer);
    renderer->BeginFrame(kClear);
    renderer->EndFrame();
    const auto presented = renderer->PresentedFrames();
    const auto held = renderer->HeldFrames();
    for (int i = 0; i < 20 && renderer->PresentedFrames() == presented; ++i)
        Frame(*renderer, picture, 0.9f, true);
    ASSERT_GT(renderer->PresentedFrames(), presented);
    // The frame on screen stayed while the layer's draws went in, a few a frame.
    EXPECT_GT(renderer->HeldFrames() - held, 2u);
    EXPECT_EQ(renderer->LayersMade(), 1u);
    EXPECT_EQ(Shot()->PixelsBeyondNeighbours(2, *DrawnStraight(0.9f), 24), 0);
}
