// What the game's first frame waits for at start-up, and what it leaves to the frames after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "HeadlessFixture.h"
#include "app/GameApp.h"
#include "app/MainController.h"
#include "payments/FunctionDefine.h"
#include "widgets/MusicManager.h"

namespace lumorisle {
namespace {

// The headless audio, counting what is asked of it.
class CountingAudio : public platform::Audio {
public:
    platform::ClipId LoadClip(const std::string& name, const std::string& path) override
    {
        // Counted before the call is passed on, so a request counts even if the load fails.
        ++asked;
        return inner.LoadClip(name, path);
    }
    // Looking up a name is not counted; the counter covers clip loads and source creation only.
    std::string ClipName(platform::ClipId clip) const override { return inner.ClipName(clip); }
    std::unique_ptr<platform::AudioSource> CreateSource() override
    {
        ++asked;
        return inner.CreateSource();
    }
    platform::HeadlessAudio inner;
    int asked = 0;
};

TEST(StartupOrderTest, HomeIsDrawnBeforeAnySoundOrSaveAndBothFollowFramesLater)
{
    platform::Platform platform = testing::MakeHeadlessPlatform();
    auto counting = std::make_unique<CountingAudio>();
    // The raw pointer is kept before ownership moves to the platform; moving the unique_ptr leaves
    // the object where it is, so the test can go on reading the counter.
    CountingAudio* audio = counting.get();
    platform.audio = std::move(counting);
    GameApp::Options options;
    options.assetDirs = { LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR };
    options.render = false;
    GameApp app(platform, options);

    auto* saves = static_cast<platform::MemoryPreferenceStore*>(platform.preferences.get());
    app.Frame(1.f / 60.f);
    ASSERT_NE(app.Main(), nullptr);
    EXPECT_EQ(saves->CommitCount(), 0) << "the first frame waits for no save";
    // Read together with the zero commit count above: the id is already in the store but has not
    // been committed yet.
    EXPECT_TRUE(saves->HasKey(FunctionDefine::UserIdKey)) << "the new player's id is made at start";
    EXPECT_NE(app.Engine().World()->Find("Home"), nullptr) << "the first frame holds the home screen";
    EXPECT_EQ(audio->asked, 0) << "the sound device is not asked for before the first frame is drawn";
    EXPECT_EQ(MusicManager::Instance(), nullptr);

    std::vector<std::string> played;
    // These bring the total to four frames. The played names are taken after each frame and
    // gathered, since the music may start in any of the three.
    for (int frame = 0; frame < 3; ++frame) {
        app.Frame(1.f / 60.f);
        for (auto& name : audio->inner.TakePlayed()) played.push_back(name);
    }
    EXPECT_NE(MusicManager::Instance(), nullptr);
    // Exactly one commit is expected over all four frames, so an extra save during start-up fails
    // here too.
    EXPECT_EQ(saves->CommitCount(), 1) << "the id is saved once the first frame is shown";
    // The id has to survive this call, which ties the key to the commit counted above and not just
    // to values waiting in memory.
    saves->Abandon();
    EXPECT_TRUE(saves->HasKey(FunctionDefine::UserIdKey));
    EXPECT_NE(std::find(played.begin(), played.end(), "bgm"), played.end())
        << "the music starts by the fourth frame";
}

} // namespace
} // namespace lumorisle
