// Tests of the headless audio: the sounds played are recorded by name, in order, and mute silences a source.
#include "platform/headless/HeadlessAudio.h"

#include <gtest/gtest.h>

#include "ScratchDir.h"

namespace {

using Names = std::vector<std::string>;

class HeadlessAudioTest : public ::testing::Test {
protected:
    ScratchDir dir;
    platform::HeadlessAudio audio;
    platform::ClipId Load(const std::string& name)
    {
        // The file is written before it is loaded, since a missing one yields no clip. Its four
        // bytes carry no sound, so a clip gets its id here without any audio being decoded.
        return audio.LoadClip(name, dir.Write(name + ".wav", "RIFF"));
    }
};

TEST_F(HeadlessAudioTest, RecordsOneShotsAndPlaysOfEverySourceInOrder)
{
    const auto bomb = Load("Bomb");
    const auto music = Load("Music");
    auto effects = audio.CreateSource();
    auto background = audio.CreateSource();

    effects->PlayOneShot(bomb, 0.5f);
    background->SetClip(music);
    background->SetLoop(true);
    background->Play();
    effects->PlayOneShot(bomb, 1.0f);
    // Both sources report to the one list in the audio object, so their plays interleave in call
    // order: the one-shot, then the music, then the second one-shot.
    EXPECT_EQ(audio.TakePlayed(), (Names { "Bomb", "Music", "Bomb" }));
    EXPECT_EQ(audio.TakePlayed(), Names {}); // taken once
    EXPECT_TRUE(background->IsPlaying());
    background->Stop();
    EXPECT_FALSE(background->IsPlaying());
}

TEST_F(HeadlessAudioTest, AMutedSourceRecordsNothingButOthersStillDo)
{
    const auto tap = Load("Tap");
    auto muted = audio.CreateSource();
    auto loud = audio.CreateSource();
    muted->SetMute(true);
    muted->PlayOneShot(tap, 1);
    muted->SetClip(tap);
    muted->Play();
    loud->PlayOneShot(tap, 1);
    EXPECT_TRUE(muted->Mute());
    // Mute holds back the record but not the state, so code that polls IsPlaying behaves the same
    // with the sound off.
    EXPECT_TRUE(muted->IsPlaying()); // silently
    EXPECT_EQ(audio.TakePlayed(), Names { "Tap" });

    muted->SetMute(false);
    // The single name taken after this also shows that the muted plays were dropped and not saved
    // up for the moment of unmuting.
    muted->PlayOneShot(tap, 1);
    EXPECT_EQ(audio.TakePlayed(), Names { "Tap" });
}

TEST_F(HeadlessAudioTest, UnknownClipsAndUnreadableFilesPlayNothing)
{
    // Id 0 stands for no clip. A missing file gives it, and so does an empty name even when the
    // file can be read.
    EXPECT_EQ(audio.LoadClip("Gone", (dir.Path() / "gone.wav").string()), 0);
    EXPECT_EQ(audio.LoadClip("", dir.Write("x.wav", "RIFF")), 0);
    const auto star = Load("Star");
    // The helper writes the file again and loads it again, yet no second id is made, so repeated
    // loads by name are harmless.
    EXPECT_EQ(Load("Star"), star); // the same name keeps its id
    EXPECT_EQ(audio.ClipName(star), "Star");
    EXPECT_EQ(audio.ClipName(star + 1), "");

    auto source = audio.CreateSource();
    source->PlayOneShot(0, 1);
    // An id that was never given out is ignored just like 0, without a record or a failure.
    source->PlayOneShot(star + 7, 1);
    source->Play(); // no clip set
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.TakePlayed(), Names {});
}

} // namespace
