// The screen asset fuzz target's body: any text read as a screen asset and built under the world,
// as loading a screen does, then run and drawn for two frames and destroyed again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "fuzz/FuzzCheck.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessClipboard.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/MemoryPreferenceStore.h"

#ifndef LUMORISLE_ASSET_DIR
#error "LUMORISLE_ASSET_DIR names the shipped assets (templates are read from its Prefabs folder)"
#endif

namespace lumorisle::fuzz {

namespace screen {

// One headless engine for the whole run, drawing every frame, with the shipped assets.
struct Stage {
    platform::Platform platform;
    std::unique_ptr<engine::Engine> engine;
    Stage()
    {
        platform.window = std::make_unique<platform::HeadlessWindow>();
        platform.renderer = std::make_unique<platform::HeadlessRenderer>();
        platform.audio = std::make_unique<platform::HeadlessAudio>();
        platform.device = std::make_unique<platform::HeadlessDevice>();
        platform.preferences = std::make_unique<platform::MemoryPreferenceStore>();
        platform.clipboard = std::make_unique<platform::HeadlessClipboard>();
        engine::Engine::Options options;
        options.assetDirs = {LUMORISLE_ASSET_DIR};
        engine = std::make_unique<engine::Engine>(platform, options);
    }
};

inline engine::Engine& TheEngine()
{
    static Stage stage;
    return *stage.engine;
}

} // namespace screen

// Returns 0; throws BrokenPromise when building breaks a promise of SceneManager.h. The engine's
// own component types are known; a game controller's type name is refused as an unknown type.
inline int FuzzScreenAsset(const std::uint8_t* data, std::size_t size)
{
    engine::Engine& engine = screen::TheEngine();
    engine::GameObject* world = engine.World();
    const int before = world->ChildCount();

    const nlohmann::json node = nlohmann::json::parse(data, data + size, nullptr, false);
    if (node.is_discarded()) return 0;
    std::string error;
    engine::GameObject* root = engine::SceneManager::Build(node, world, error);
    if (!root) {
        Expect(!error.empty(), "a refused asset says why");
        Expect(world->ChildCount() == before, "a refused asset leaves nothing behind");
    } else {
        Expect(root->Parent() == world, "the built screen sits under the world");
        engine.Frame(1.f / 60.f);
        engine.Frame(1.f / 60.f);
        root->Destroy();
        engine.Frame(1.f / 60.f);
        Expect(world->ChildCount() == before, "a destroyed screen is gone after the frame");
    }
    // Every name asked for is cached, found or not; forget them so a long run does not grow.
    engine::Resources::Clear();
    return 0;
}

} // namespace lumorisle::fuzz
