// A headless platform and engine for tests that need the frame loop.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessClipboard.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/MemoryPreferenceStore.h"

namespace lumorisle::testing {

// Assembles a platform from headless parts and runs an engine on it, so that tests drive the frame
// loop by hand. SetUp fills the platform before it makes the engine; a test then adds screens,
// queues input on the window and steps time with Frames or Tap. TearDown drops the engine while
// the platform it was given still exists.
inline platform::Platform MakeHeadlessPlatform()
{
    platform::Platform p;
    p.window = std::make_unique<platform::HeadlessWindow>();
    p.renderer = std::make_unique<platform::HeadlessRenderer>();
    p.audio = std::make_unique<platform::HeadlessAudio>();
    p.device = std::make_unique<platform::HeadlessDevice>();
    p.preferences = std::make_unique<platform::MemoryPreferenceStore>();
    p.clipboard = std::make_unique<platform::HeadlessClipboard>();
    return p;
}

// An engine on the headless platform, stepping 1/60 s frames.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform_ = MakeHeadlessPlatform();
        engine::Engine::Options options;
        options.assetDirs = {LUMORISLE_ASSET_DIR};
        engine_ = std::make_unique<engine::Engine>(platform_, options);
    }
    void TearDown() override { engine_.reset(); }

    void Frames(int n)
    {
        // Frames(60) passes one second in total to the engine.
        for (int i = 0; i < n; ++i) engine_->Frame(1.f / 60.f);
    }
    // The unchecked cast relies on MakeHeadlessPlatform putting a HeadlessWindow here; another
    // window type would make it undefined behaviour.
    platform::HeadlessWindow& Window() { return static_cast<platform::HeadlessWindow&>(*platform_.window); }
    // A press and release at a canvas position, delivered in the next frame.
    void Tap(engine::Vec2 canvas)
    {
        // Input events carry window coordinates, so the canvas point is converted first. Both
        // events are queued before the single frame runs.
        engine::Vec2 w = engine_->CanvasToWindow(canvas);
        Window().Push({platform::InputEvent::Kind::PointerDown, w.x, w.y, {}});
        Window().Push({platform::InputEvent::Kind::PointerUp, w.x, w.y, {}});
        Frames(1);
    }
    engine::GameObject* Screen(const std::string& name)
    {
        engine::GameObject* s = engine_->World()->AddChild(name);
        s->SetSize({480, 854});
        return s;
    }

    // Declared before engine_, because members are destroyed in reverse order and the engine has
    // to go first.
    platform::Platform platform_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace lumorisle::testing
