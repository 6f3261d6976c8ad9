// Every screen asset is built, run for a few frames and freed, one by one and all at once with the app:
// under the address sanitizer this finds components that reach into freed objects when they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "HeadlessFixture.h"
#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace lumorisle {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ScreenAssets()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(LUMORISLE_ASSET_DIR) / "Screens"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ScreenTeardownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform_ = testing::MakeHeadlessPlatform();
        GameApp::Options options;
        options.assetDirs = { LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR };
        options.render = true; // drawing reaches every picture and text of the screen
        app_ = std::make_unique<GameApp>(platform_, options);
        Frames(3);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->Frame(1.f / 60.f);
    }
    engine::GameObject* Build(const std::string& name)
    {
        engine::GameObject* root = engine::SceneManager::LoadSceneNow(name);
        EXPECT_NE(root, nullptr) << name;
        Frames(2); // Start and a first Update
        return root;
    }

    platform::Platform platform_;
    std::unique_ptr<GameApp> app_;
};

TEST_F(ScreenTeardownTest, EachScreenIsDestroyedInAFrame)
{
    const auto names = ScreenAssets();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::GameObject* root = Build(name);
        // A screen may already have removed itself (a second copy of a screen that lives on).
        auto shown = app_->Engine().World()->Children();
        if (std::find(shown.begin(), shown.end(), root) == shown.end()) continue;
        root->Destroy();
        Frames(2);
    }
}

TEST_F(ScreenTeardownTest, EveryScreenGoesWithTheApp)
{
    for (const std::string& name : ScreenAssets()) Build(name);
    app_.reset();
}

} // namespace
} // namespace lumorisle
