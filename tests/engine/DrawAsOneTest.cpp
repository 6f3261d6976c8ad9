// An object marked to be drawn as one while scaled: what the renderer is handed, with and without layers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HeadlessFixture.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Tween.h"

using lumorisle::testing::EngineTest;
using namespace engine;

namespace {

// Keeps layers: records where each begins and the draws between.
class LayeringRenderer : public platform::HeadlessRenderer {
public:
    struct Began {
        float pivotX, pivotY, scaleX, scaleY, alpha;
        size_t firstQuad; // index in the frame's quads
    };
    // Set to false to act as a renderer that keeps no layers; BeginLayer then refuses and the
    // object must be drawn another way.
    bool accept = true;
    std::vector<Began> began;
    int ended = 0;
    std::vector<platform::Quad> quads;

    // The records are emptied here, so after Frames(1) they describe that one frame.
    void BeginFrame(platform::ColorF clear) override
    {
        began.clear();
        ended = 0;
        quads.clear();
        HeadlessRenderer::BeginFrame(clear);
    }
    void DrawQuad(const platform::Quad& quad) override
    {
        quads.push_back(quad);
        HeadlessRenderer::DrawQuad(quad);
    }
    // Refuses before recording, so began counts the accepted layers alone. The quad count at that
    // moment is the index of the next quad drawn, the first one inside the layer.
    bool BeginLayer(
        std::uintptr_t, float pivotX, float pivotY, float scaleX, float scaleY, float alpha) override
    {
        if (!accept) return false;
        began.push_back({ pivotX, pivotY, scaleX, scaleY, alpha, quads.size() });
        return true;
    }
    void EndLayer() override { ++ended; }
};

class DrawAsOne : public EngineTest {
protected:
    // Does the whole setup itself instead of calling EngineTest::SetUp, since the recording
    // renderer has to be in the platform before the engine is built on it.
    void SetUp() override
    {
        platform_ = lumorisle::testing::MakeHeadlessPlatform();
        auto layering = std::make_unique<LayeringRenderer>();
        renderer = layering.get();
        platform_.renderer = std::move(layering);
        engine::Engine::Options options;
        options.assetDirs = { LUMORISLE_ASSET_DIR };
        engine_ = std::make_unique<engine::Engine>(platform_, options);
        GameObject* screen = Screen("Dialog");
        panel = screen->AddChild("Panel");
        panel->SetLocalPosition({ 40, -100, 0 });
        panel->SetSize({ 200, 100 });
        panel->AddComponent<Image>();
        GameObject* badge = panel->AddChild("Badge");
        badge->SetLocalPosition({ 50, 20, 0 });
        badge->SetSize({ 20, 10 });
        badge->AddComponent<Image>();
    }

    LayeringRenderer* renderer = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(DrawAsOne, AScaledObjectIsHandedOverAtRestWithItsScaleAndPivot)
{
    const Vec2 pivot = engine_->CanvasToWindow({ 40, -100 }, panel);
    // Window pixels for one canvas unit, measured as the distance between two converted points, so
    // the expectations hold at whatever canvas scale the window gives.
    const float canvas
        = engine_->CanvasToWindow({ 1, 0 }, panel).x - engine_->CanvasToWindow({ 0, 0 }, panel).x;
    // The rest scale need not be 1: the ratio to it is what the layer is shown at.
    const struct {
        const char* what;
        Vec3 rest, now;
        bool layered;
    } cases[] = {
        { "growing in", { 1, 1, 1 }, { 0.82f, 0.82f, 1 }, true },
        { "overshooting a rest of its own", { 2, 2, 1 }, { 2.1f, 2.1f, 1 }, true },
        { "at rest", { 1, 1, 1 }, { 1, 1, 1 }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool accept : { true, false }) {
            SCOPED_TRACE(accept ? "the renderer keeps layers" : "the renderer keeps none");
            renderer->accept = accept;
            panel->DrawAsOneWhileScaled(c.rest);
            panel->SetLocalScale(c.now);
            Frames(1);
            ASSERT_EQ(renderer->quads.size(), 2u);
            const bool layered = c.layered && accept;
            ASSERT_EQ(renderer->began.size(), layered ? 1u : 0u);
            EXPECT_EQ(renderer->ended, layered ? 1 : 0);
            // Drawn at rest into a layer, else at the scale it has now.
            const float drawn = layered ? c.rest.x : c.now.x;
            const platform::Quad& badge = renderer->quads[1];
            // With rest 2 and now 2.1, the layered badge is drawn 20 * 2 = 40 units wide and 50 *
            // 2 = 100 from the pivot; shown at 2.1 / 2 = 1.05 they come to 42 and 105, the same as
            // drawing directly at 2.1.
            EXPECT_NEAR(renderer->quads[0].width, 200 * drawn * canvas, 1e-3);
            EXPECT_NEAR(badge.width, 20 * drawn * canvas, 1e-3);
            EXPECT_NEAR(badge.centerX, pivot.x + 50 * drawn * canvas, 1e-3);
            // Minus, because the badge sits 20 above the pivot on the canvas, where y grows
            // upwards, and window y grows downwards.
            EXPECT_NEAR(badge.centerY, pivot.y - 20 * drawn * canvas, 1e-3);
            if (layered) {
                const auto& b = renderer->began[0];
                EXPECT_EQ(b.firstQuad, 0u);
                EXPECT_NEAR(b.pivotX, pivot.x, 1e-3);
                EXPECT_NEAR(b.pivotY, pivot.y, 1e-3);
                EXPECT_NEAR(b.scaleX, c.now.x / c.rest.x, 1e-6);
                EXPECT_NEAR(b.scaleY, c.now.y / c.rest.y, 1e-6);
            }
            // Its scale is its own again after the frame.
            EXPECT_EQ(panel->LocalScale(), c.now);
        }
    }
}

TEST_F(DrawAsOne, AFadedGroupFadesItsLayerAsAWholeOrEachOfItsDrawsWithoutOne)
{
    // Faded by its parent and by itself.
    panel->Parent()->SetGroupAlpha(0.5f);
    panel->SetGroupAlpha(0.8f);
    panel->DrawAsOneWhileScaled({ 1, 1, 1 });
    panel->SetLocalScale({ 0.9f, 0.9f, 1 });
    for (const bool accept : { true, false }) {
        SCOPED_TRACE(accept ? "the renderer keeps layers" : "the renderer keeps none");
        renderer->accept = accept;
        Frames(1);
        ASSERT_EQ(renderer->quads.size(), 2u);
        ASSERT_EQ(renderer->began.size(), accept ? 1u : 0u);
        // 0.5 * 0.8 = 0.4 goes either to the layer or to each quad, not both. Faded one by one,
        // the badge lets the panel show through where they overlap; in a layer the quads are drawn
        // at full alpha and the finished picture is faded once.
        const float each = accept ? 1 : 0.4f;
        for (const auto& quad : renderer->quads) EXPECT_NEAR(quad.color.a, each, 1e-6);
        if (accept) {
            EXPECT_NEAR(renderer->began[0].alpha, 0.4f, 1e-6);
        }
        // The quads in the layer come out at alpha 1, yet the panel must still hold its own 0.8
        // after the frame.
        EXPECT_EQ(panel->GroupAlpha(), 0.8f);
    }
    // At rest, not drawn as one, its draws are faded each.
    panel->SetLocalScale({ 1, 1, 1 });
    renderer->accept = true;
    Frames(1);
    EXPECT_TRUE(renderer->began.empty());
    for (const auto& quad : renderer->quads) EXPECT_NEAR(quad.color.a, 0.4f, 1e-6);
}

TEST_F(DrawAsOne, TurnedOrNoLongerMarkedItIsDrawnAsUsual)
{
    panel->DrawAsOneWhileScaled({ 1, 1, 1 });
    panel->SetLocalScale({ 0.9f, 0.9f, 1 });
    panel->SetLocalRotation(10);
    Frames(1);
    EXPECT_TRUE(renderer->began.empty());
    EXPECT_EQ(renderer->quads.size(), 2u);
    // The mark outlives the turned frame: straightened, the panel gets its layer back without
    // being marked again.
    panel->SetLocalRotation(0);
    Frames(1);
    EXPECT_EQ(renderer->began.size(), 1u);
    // The scale stays at 0.9, so the missing layer afterwards is due to the mark being taken away.
    panel->StopDrawingAsOne();
    Frames(1);
    EXPECT_TRUE(renderer->began.empty());
}

} // namespace
