// Tests of the SDL2_mixer audio under the dummy driver, and without any sound device.
#include "platform/sdl/SdlAudio.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include <SDL.h>

#include "ScratchDir.h"
#include "SdlTestDrivers.h"

namespace {

using namespace std::chrono_literals;

// A mono 16-bit WAV file of a tone lasting seconds.
std::string ToneWav(double seconds)
{
    // For 0.5 seconds this gives 11025 samples, so 22050 data bytes and a RIFF size of 22086.
    const int rate = 22050;
    const int samples = static_cast<int>(rate * seconds);
    // WAV numbers are stored low byte first: the rate 22050 is 0x5622 and is written as 22 56 00
    // 00.
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string wav = "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of headers and then two bytes a
    // sample.
    le(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2); // PCM
    le(wav, 1, 2); // mono
    le(wav, rate, 4);
    // Bytes per second, then bytes per sample frame and bits per sample; all three must agree with
    // 16-bit mono.
    le(wav, rate * 2, 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, samples * 2, 4);
    // The tone peaks at 8000 of 32767, at about 175 Hz. Going through int16_t before uint16_t
    // keeps the sign bits, so -1 is written as FF FF.
    for (int i = 0; i < samples; ++i)
        le(wav, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))), 2);
    return wav;
}

// The drivers are chosen in SetUp(), before a test body makes its SdlAudio. The audio is local to
// the body, so it is gone before dir removes the files.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { UseSdlTestDrivers(); }
    ScratchDir dir;
};

TEST_F(SdlAudioTest, PlaysStopsAndLoopsClipsOnTheSourcesChannel)
{
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    const auto blip = audio.LoadClip("Blip", dir.Write("blip.wav", ToneWav(0.1)));
    const auto music = audio.LoadClip("Music", dir.Write("music.wav", ToneWav(0.5)));
    ASSERT_NE(blip, 0);
    ASSERT_NE(music, 0);
    EXPECT_EQ(audio.ClipName(music), "Music");
    // Clips are known by name: loading "Blip" again gives the first id, although the path is
    // another file.
    EXPECT_EQ(audio.LoadClip("Blip", dir.Write("other.wav", ToneWav(0.2))), blip);
    EXPECT_EQ(audio.LoadClip("Gone", (dir.Path() / "gone.wav").string()), 0);
    // An id of 0 means the load failed, whether the file is missing or, as here, has only the
    // start of a WAV header.
    EXPECT_EQ(audio.LoadClip("Junk", dir.Write("junk.wav", "RIFFjunk")), 0);

    auto source = audio.CreateSource();
    source->Play(); // no clip yet
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(true);
    EXPECT_TRUE(source->IsPlaying()); // muted sources keep their place
    EXPECT_TRUE(source->Mute());
    source->SetClip(blip); // a new clip stops the old one
    EXPECT_FALSE(source->IsPlaying());

    source->SetMute(false);
    source->SetLoop(false);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // A short clip without looping ends by itself.
    for (int i = 0; i < 300 && source->IsPlaying(); ++i) std::this_thread::sleep_for(10ms);
    // The loop above waits up to 300 x 10 ms = 3 s for a clip of 0.1 s, so a slow machine alone
    // should not fail this.
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SdlAudioTest, ASoundDamagedAfterLoadingPlaysNothing)
{
    // Samples are decoded when a sound first plays, so its file may have changed since it was checked.
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    const std::string path = dir.Write("late.wav", ToneWav(0.5));
    const auto late = audio.LoadClip("Late", path);
    ASSERT_NE(late, 0);
    // The file is replaced after LoadClip() accepted it but before anything played, so the failure
    // can only come up inside Play() and PlayOneShot().
    dir.Write("late.wav", "RIFFjunk");
    auto source = audio.CreateSource();
    source->SetClip(late);
    source->Play();
    source->PlayOneShot(late, 1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, OneShotsUseSharedChannelsAndAMutedSourceSkipsThem)
{
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    // Two seconds keep the one-shots sounding while the channels are counted; a short clip could
    // end between two checks.
    const auto blip = audio.LoadClip("Blip", dir.Write("blip.wav", ToneWav(2.0)));
    auto effects = audio.CreateSource();
    auto music = audio.CreateSource();
    music->SetClip(blip);
    music->SetLoop(true);
    music->Play();
    // Given -1, Mix_Playing() counts the sounding channels of the whole mixer, not those of one
    // source.
    EXPECT_EQ(Mix_Playing(-1), 1);

    effects->PlayOneShot(blip, 0.5f);
    effects->PlayOneShot(blip, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_TRUE(music->IsPlaying()); // one-shots never take a source's own channel
    effects->SetMute(true);
    effects->PlayOneShot(blip, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 3);
    effects->PlayOneShot(0, 1.0f);
    effects->SetMute(false);
    effects->PlayOneShot(blip, 2.0f); // volumes beyond 1 are held at 1
    // Only the last call adds a sound to the three: the muted one-shot and clip 0 start nothing.
    EXPECT_EQ(Mix_Playing(-1), 4);

    // More sounds than the first channels hold: more channels are made.
    for (int i = 0; i < 40; ++i) effects->PlayOneShot(blip, 0.1f);
    // The 4 already sounding and 40 more; a one-shot dropped for want of a channel would lower the
    // count.
    EXPECT_EQ(Mix_Playing(-1), 44);
    EXPECT_TRUE(music->IsPlaying());

    // This ends the 43 one-shots of effects and leaves the music's own channel.
    effects.reset(); // a source's sounds end with it
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// The mixer volumes (0..128) of the channels that are sounding, in channel order.
std::vector<int> SoundingVolumes()
{
    std::vector<int> volumes;
    // An argument of -1 makes Mix_AllocateChannels() and Mix_Volume() report their value without
    // changing it.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
    }
    return volumes;
}

TEST_F(SdlAudioTest, VolumesMultiplyAndMuteSilencesWhatAlreadyPlays)
{
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    const auto tone = audio.LoadClip("Tone", dir.Write("tone.wav", ToneWav(2.0)));
    auto music = audio.CreateSource(); // channel 0
    auto effects = audio.CreateSource(); // channel 1
    music->SetClip(tone);
    music->SetLoop(true);
    music->Play();
    effects->SetVolume(0.5f);
    effects->PlayOneShot(tone, 0.5f);
    // The music plays at 128 x 1; the one-shot at 128 x 0.5 (source) x 0.5 (its own volume) = 32.
    EXPECT_EQ(SoundingVolumes(), (std::vector<int> { 128, 32 }));
    effects->SetMute(true);
    EXPECT_EQ(SoundingVolumes(), (std::vector<int> { 128, 0 }));
    effects->SetMute(false);
    // Unmuting must bring back the one-shot's own volume as well; from the source's volume alone
    // it would be 64.
    EXPECT_EQ(SoundingVolumes(), (std::vector<int> { 128, 32 }));
    music->SetMute(true);
    // A volume set while muted must stay unheard until the unmute below, which then gives 128 x
    // 0.25 = 32.
    music->SetVolume(0.25f);
    EXPECT_EQ(SoundingVolumes(), (std::vector<int> { 0, 32 }));
    music->SetMute(false);
    EXPECT_EQ(SoundingVolumes(), (std::vector<int> { 32, 32 }));
}

TEST_F(SdlAudioTest, ManySourcesEachKeepTheirOwnChannel)
{
    platform::SdlAudio audio;
    const auto blip = audio.LoadClip("Blip", dir.Write("blip.wav", ToneWav(2.0)));
    std::vector<std::unique_ptr<platform::AudioSource>> sources;
    // Thirty looping sources need far more than the 8 channels SDL_mixer starts with, and none may
    // take another's.
    for (int i = 0; i < 30; ++i) {
        sources.push_back(audio.CreateSource());
        sources.back()->SetClip(blip);
        sources.back()->SetLoop(true);
        sources.back()->Play();
    }
    for (const auto& s : sources) EXPECT_TRUE(s->IsPlaying());
    // The clip was looping, so it must be halted with its source; otherwise the count would stay
    // at 30 and the next source would seem to play.
    sources[3].reset();
    auto again = audio.CreateSource(); // reuses the freed channel, silent until played
    EXPECT_FALSE(again->IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 29);
}

TEST_F(SdlAudioTest, TheDeviceOpensWhenFirstAskedForNotWhenMade)
{
    platform::SdlAudio audio;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing was asked of it yet";
    // An unknown id gives an empty name, and asking for it must not open the device.
    EXPECT_EQ(audio.ClipName(1), "");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    const auto blip = audio.LoadClip("Blip", dir.Write("blip.wav", ToneWav(0.1)));
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.ClipName(blip), "Blip");
}

TEST_F(SdlAudioTest, WithoutASoundDeviceEverythingWorksAndNothingSounds)
{
    // This replaces the driver chosen in SetUp() and must come before the audio first opens its
    // device.
    setenv("SDL_AUDIODRIVER", "lumorisle-no-such-driver", 1);
    auto audio = std::make_unique<platform::SdlAudio>();
    EXPECT_FALSE(audio->IsOpen());
    const auto blip = audio->LoadClip("Blip", dir.Write("blip.wav", ToneWav(0.1)));
    // Files are still checked without a device: a good one gets an id and a missing one gets 0, so
    // callers see the same results either way.
    EXPECT_NE(blip, 0);
    EXPECT_EQ(audio->ClipName(blip), "Blip");
    EXPECT_EQ(audio->LoadClip("Gone", (dir.Path() / "gone.wav").string()), 0);
    auto source = audio->CreateSource();
    source->SetClip(blip);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(blip, 1);
    source->SetVolume(0.5f);
    EXPECT_FALSE(source->IsPlaying());
    // The source must notice that its audio is gone, since Play() and Stop() are still called on
    // it.
    audio.reset(); // sources may outlive the audio
    source->Play();
    source->Stop();
}

TEST_F(SdlAudioTest, OggMusicIsStreamedAndLoopsUntilStopped)
{
    const std::string path = std::string(LUMORISLE_GENERATED_ASSET_DIR) + "/Audios/bgm.ogg";
    if (!std::ifstream(path)) GTEST_SKIP() << "the music is built by soundgen";
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    const auto music = audio.LoadClip("bgm", path);
    ASSERT_NE(music, 0);
    // The file starts with the Ogg marker but holds no stream, so it must be refused at loading.
    EXPECT_EQ(audio.LoadClip("Broken", dir.Write("broken.ogg", "OggSjunk")), 0);

    auto first = audio.CreateSource();
    auto second = audio.CreateSource();
    first->SetClip(music);
    first->SetLoop(true);
    first->Play();
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0) << "music takes no channel of decoded samples";
    first->SetMute(true);
    EXPECT_TRUE(first->IsPlaying());
    first->SetMute(false);

    // The one stream goes to the source that plays it last; the other hears that it stopped.
    second->SetClip(music);
    second->Play();
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_FALSE(first->IsPlaying());
    // The mixer has a single music stream, so Stop() must first check whose it is, or it would
    // silence second.
    first->Stop(); // not its stream any more: nothing changes
    EXPECT_TRUE(second->IsPlaying());
    second->Stop();
    EXPECT_FALSE(second->IsPlaying());
    // Mix_PlayingMusic() asks the mixer itself, so this shows the stream has ended and not just
    // the source's own state.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

} // namespace
