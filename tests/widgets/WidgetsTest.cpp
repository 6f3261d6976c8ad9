// Shared widgets: counting numbers, frame animations, the word banner, the audio singletons, the crash button.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "widgets/AudioManager.h"
#include "widgets/FrameImage.h"
#include "widgets/MusicManager.h"
#include "widgets/NumberStep.h"
#include "widgets/ThrowMeAnException.h"
#include "widgets/TypeInitializationError.h"
#include "widgets/WordTip.h"

namespace lumorisle::test {
namespace {

// Runs a NumberStep from one number to the other at 60 steps a second and returns the number read
// back from the text after each step. When from equals to, no step is taken and the list is empty.
std::vector<int> Count(int from, int to)
{
    engine::GameObject go("Number");
    auto* text = go.AddComponent<engine::Text>();
    auto* step = go.AddComponent<NumberStep>();
    step->CurText = text;
    step->DelaySet = 0;
    step->SetNumber(from);
    step->tarNumber = to;
    std::vector<int> shown;
    // The limit of 100 steps ends the loop when the counter never arrives, so such a case fails on
    // the compared list instead of hanging.
    for (int i = 0; i < 100 && step->curNumber != to; ++i) {
        step->Step(1.0f / 60);
        shown.push_back(std::stoi(text->text()));
    }
    return shown;
}

TEST(NumberStep, ClosesInByAFifthThenByOnes)
{
    // Each step adds a fifth of the remaining gap, rounded down, and at least 1: 25 / 5 = 5, then
    // 20 / 5 = 4 gives 9, then 16 / 5 = 3 gives 12. From 16 on the gap is below 10, so the rest
    // goes by ones.
    EXPECT_EQ(Count(0, 25), (std::vector<int>{5, 9, 12, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(Count(7, 9), (std::vector<int>{8, 9}));
    // Counting down uses the same rule with the sign turned: a fifth of 100 off 100 leaves 80.
    EXPECT_EQ(Count(100, 0).front(), 80);
    std::vector<int> hundred = Count(0, 100);
    EXPECT_EQ(std::vector<int>(hundred.begin(), hundred.begin() + 3), (std::vector<int>{20, 36, 48}));
}

TEST(FrameImage, OneShotAnimationsHoldOrRemoveThemselves)
{
    engine::Sprite a, b, c;
    for (bool destroy : {false, true}) {
        engine::GameObject root("Root");
        engine::GameObject* go = root.AddChild("Effect");
        auto* image = go->AddComponent<engine::Image>();
        auto* frames = go->AddComponent<FrameImage>();
        frames->CurImage = image;
        frames->IsLoop = false;
        frames->IsDestroySet = destroy;
        frames->FramePerTime = 0.1f;
        frames->Intial({&a, &b, &c});
        EXPECT_EQ(image->sprite(), &a);
        // Sixty steps make one second, well past three pictures of 0.1 s each, so the animation
        // has ended before the checks.
        for (int i = 0; i < 60; ++i) frames->Step(1.0f / 60);
        EXPECT_EQ(image->sprite(), &c);
        // The object is still read here after it removed itself, so removal has to mark it and not
        // free it at once.
        EXPECT_EQ(go->IsDestroyed(), destroy);
    }
    engine::GameObject go("Loop");
    auto* image = go.AddComponent<engine::Image>();
    auto* frames = go.AddComponent<FrameImage>();
    frames->CurImage = image;
    // IsLoop is left alone here, so this part also relies on looping being the default.
    frames->FramePerTime = 0.1f;
    frames->Intial({&a, &b});
    frames->Step(0.1f);
    EXPECT_EQ(image->sprite(), &b);
    frames->Step(0.1f);
    EXPECT_EQ(image->sprite(), &a) << "a loop goes round";
}

TEST(WordTip, ATypeWithoutAPictureDoesNothing)
{
    engine::Sprite w0;
    engine::GameObject go("WordTip");
    // Starting inactive lets the last check show that a refused word did not switch the object on.
    go.SetActive(false);
    auto* tip = go.AddComponent<WordTip>();
    tip->SpriteList = {&w0};
    EXPECT_FALSE(tip->ShowWord(1));
    EXPECT_FALSE(tip->ShowWord(-1));
    EXPECT_FALSE(go.ActiveSelf());
}

TEST(AudioSingletons, SecondInstancesAndMissingInstancesFailWithTheirMessages)
{
    // These calls have to come before the first AudioManager is made, because the static methods
    // look for one shared instance.
    EXPECT_THROW(AudioManager::Mute(), std::logic_error);
    try {
        AudioManager::PreLoad({"btn"});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Audio Manager need instance first.");
    }
    try {
        MusicManager::Play();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "MusicManager need instance first.");
    }
    AudioManager::PlayOnShoot("btn", 1); // nothing to play through: nothing happens

    engine::GameObject go("Audio");
    auto* audio = go.AddComponent<AudioManager>();
    try {
        // The constructor throws, so no destructor runs for this object and the first instance
        // stays the one in use below.
        AudioManager second;
        FAIL();
    } catch (const TypeInitializationError& e) {
        EXPECT_EQ(e.TypeName(), "AudioManager");
        EXPECT_STREQ(e.what(), "AudioManager should have only one instance.");
    }
    // A name with no clip is looked up once and then remembered as nothing.
    AudioManager::PlayOnShoot("no-such-sound", 1);
    AudioManager::PlayOnShoot("no-such-sound", 1);
    EXPECT_EQ(audio->LoadCount("no-such-sound"), 1);

    engine::GameObject music("Music");
    music.AddComponent<MusicManager>();
    try {
        MusicManager second;
        FAIL();
    } catch (const TypeInitializationError& e) {
        EXPECT_STREQ(e.what(), "MusicManager should have only one instance.");
    }
    EXPECT_NO_THROW(MusicManager::Stop());
}

TEST(ThrowMeAnException, CrashForMe)
{
    ThrowMeAnException crash;
    try {
        crash.CrashForMe();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Button press exception");
    }
}

} // namespace
} // namespace lumorisle::test
