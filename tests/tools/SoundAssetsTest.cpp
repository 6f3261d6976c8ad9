// Checks the sounds and music the build synthesizes into generated-assets/Audios: every name the
// game plays exists (effects as 16-bit PCM, the music as Ogg Vorbis), nothing clips or clicks, effects
// are evenly loud, and the music is a quieter, minute-long loop that, decoded, joins without a jump.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Loads the sounds once for the whole suite into a map of decoded samples, then measures them.
// ReadWav and ReadOgg turn both formats into the same Pcm and put a failure into its error text
// instead of stopping, so a test has to check error before it touches the samples. Levels are
// compared in decibels relative to full scale, where 0 is the loudest possible and quieter sounds
// are negative. The loop is judged by setting the music's last samples against its first.
const std::vector<std::string> kEffects = { "JewelChange", "JewelFall", "disppear1", "disppear2", "disppear3",
    "disppear4", "disppear5", "wood", "lock", "creat", "baozha", "zhenghang", "SameColor", "getcoin",
    "addtime", "hurry", "xuanfeng", "undo", "loudou", "hammer", "arrow", "axe", "magic", "wheel", "sword",
    "pickitem", "btn", "btn_on", "Win", "MissionFail", "UnlockNewMission" };
const std::vector<std::string> kJingles = { "Win", "MissionFail", "UnlockNewMission" };
const std::string kMusic = "bgm";
constexpr int kRate = 44100;

// A WAV file as read back from disk; error is empty when it parsed as 16-bit PCM.
struct Pcm {
    std::string error;
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples; // interleaved

    // A frame is one sample per channel, so 88200 stereo samples are 44100 frames. A Pcm that
    // failed to load may have zero channels, hence the guard against dividing by them.
    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
    // Maps -32768 to -1.0 and 32767 to just under 1.0. The frame is not range-checked and must be
    // below Frames().
    double At(std::size_t frame, int channel) const { return samples[frame * channels + channel] / 32768.0; }
};

// Reads the lowest byte first, so 44 AC 00 00 in hexadecimal gives 44100. The top byte is made
// unsigned before the shift, since from 128 up it would reach the sign bit of an int. The caller
// makes sure that four bytes are there.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Walks the chunks that follow the 12-byte header, skips unknown ones and returns at the first
// data chunk. The first problem met ends the walk.
Pcm ReadWav(const std::string& path)
{
    Pcm pcm;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        pcm.error = "missing " + path;
        return pcm;
    }
    const std::vector<unsigned char> b(
        (std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF"
        || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        pcm.error = "not a RIFF/WAVE file";
        return pcm;
    }
    // The size field leaves out the eight bytes of the tag and the field itself: a file of 1044
    // bytes states 1036.
    if (U32(b, 4) + 8 != b.size()) {
        pcm.error = "RIFF size does not match the file size";
        return pcm;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        // Tested before any body is read, so that the reads below stay inside the file.
        if (body + size > b.size()) {
            pcm.error = "chunk " + tag + " runs past the end of the file";
            return pcm;
        }
        if (tag == "fmt ") {
            // The fields read from this chunk end at byte 16, hence the smallest size allowed.
            // Format 1 is integer PCM, and the bits per sample stand at offset 14.
            if (size < 16 || U16(b, body) != 1 || U16(b, body + 14) != 16) {
                pcm.error = "not 16-bit integer PCM";
                return pcm;
            }
            pcm.channels = U16(b, body + 2);
            pcm.rate = static_cast<int>(U32(b, body + 4));
            // For mono at 44100 Hz the block align is 2 and the byte rate 88200.
            if (U16(b, body + 12) != pcm.channels * 2
                || U32(b, body + 8) != static_cast<std::uint32_t>(pcm.rate * pcm.channels * 2)) {
                pcm.error = "block align or byte rate inconsistent with the channels";
                return pcm;
            }
            haveFormat = true;
        } else if (tag == "data") {
            if (!haveFormat) {
                pcm.error = "data before fmt";
                return pcm;
            }
            // Zero channels must be ruled out first, because the remainder would otherwise divide
            // by zero.
            if (pcm.channels == 0 || size == 0 || size % (2u * pcm.channels) != 0) {
                pcm.error = "data is not a whole number of frames";
                return pcm;
            }
            for (std::size_t i = body; i < body + size; i += 2) {
                pcm.samples.push_back(static_cast<std::int16_t>(U16(b, i)));
            }
            return pcm;
        }
        // Chunks start at even offsets: a body of 7 bytes is followed by one padding byte that its
        // size does not count.
        at = body + size + (size & 1);
    }
    pcm.error = "no data chunk";
    return pcm;
}

// An Ogg Vorbis file decoded to 16-bit samples, as the game's mixer hears it.
Pcm ReadOgg(const std::string& path)
{
    Pcm pcm;
    OggVorbis_File file;
    // After a failed open there is nothing to clear. Past this point both ways out of the loop
    // reach ov_clear.
    if (ov_fopen(path.c_str(), &file) != 0) {
        pcm.error = "missing or not Ogg Vorbis: " + path;
        return pcm;
    }
    const vorbis_info* info = ov_info(&file, -1);
    pcm.channels = info->channels;
    pcm.rate = static_cast<int>(info->rate);
    char buffer[8192];
    int section = 0;
    for (;;) {
        // Asks for little-endian, two-byte, signed samples. The result is the number of bytes
        // delivered, often less than the buffer holds; 0 means the end and a negative value an
        // error.
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            pcm.error = "the stream is damaged";
            break;
        }
        // The casts keep a byte such as FF from being sign-extended and setting all the high bits
        // of the sample.
        for (long i = 0; i + 1 < got; i += 2)
            pcm.samples.push_back(static_cast<std::int16_t>(
                static_cast<unsigned char>(buffer[i]) | (static_cast<unsigned char>(buffer[i + 1]) << 8)));
    }
    ov_clear(&file);
    if (pcm.error.empty() && pcm.samples.empty()) pcm.error = "no samples";
    return pcm;
}

double Db(double linear)
{
    // 1.0 gives 0 dB and 0.5 about -6 dB. The floor turns complete silence into -240 dB, as the
    // logarithm of zero is minus infinity.
    return 20.0 * std::log10(std::max(linear, 1e-12));
}

double PeakDb(const Pcm& pcm)
{
    int peak = 0;
    for (std::int16_t s : pcm.samples) {
        // Widened to int, because the absolute value of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return Db(peak / 32768.0);
}

// RMS over the frames [first, last) of every channel.
double RmsDb(const Pcm& pcm, std::size_t first = 0, std::size_t last = SIZE_MAX)
{
    // Lets the default SIZE_MAX mean the end of the sound. first must stay below last, since the
    // sum is divided by the number of samples.
    last = std::min(last, pcm.Frames());
    double sum = 0.0;
    for (std::size_t f = first; f < last; ++f) {
        for (int c = 0; c < pcm.channels; ++c) {
            sum += pcm.At(f, c) * pcm.At(f, c);
        }
    }
    return Db(std::sqrt(sum / static_cast<double>((last - first) * pcm.channels)));
}

class SoundAssetsTest : public ::testing::Test {
protected:
    // Runs once for all the tests, which share the samples and only read them.
    static void SetUpTestSuite()
    {
        sounds_ = new std::map<std::string, Pcm>();
        std::vector<std::string> names = kEffects;
        names.push_back(kMusic);
        const std::string dir = std::string(LUMORISLE_GENERATED_ASSET_DIR) + "/Audios/";
        for (const std::string& name : names) {
            (*sounds_)[name] = name == kMusic ? ReadOgg(dir + name + ".ogg") : ReadWav(dir + name + ".wav");
        }
    }
    static void TearDownTestSuite()
    {
        delete sounds_;
        sounds_ = nullptr;
    }
    // at throws for a name that was not loaded, where [] would add an empty sound.
    static const Pcm& Sound(const std::string& name) { return sounds_->at(name); }

    static std::map<std::string, Pcm>* sounds_;
};

std::map<std::string, Pcm>* SoundAssetsTest::sounds_ = nullptr;

TEST_F(SoundAssetsTest, EveryNameIsA16BitPcmFileOfTheRightShape)
{
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Pcm& pcm = Sound(name);
        ASSERT_EQ(pcm.error, "");
        EXPECT_EQ(pcm.rate, kRate);
        EXPECT_EQ(pcm.channels, 1);
        const bool jingle = std::find(kJingles.begin(), kJingles.end(), name) != kJingles.end();
        EXPECT_GE(pcm.Seconds(), 0.09);
        EXPECT_LE(pcm.Seconds(), jingle ? 3.2 : 1.6);
    }
    const Pcm& music = Sound(kMusic);
    ASSERT_EQ(music.error, "");
    EXPECT_EQ(music.rate, kRate);
    EXPECT_TRUE(music.channels == 1 || music.channels == 2) << music.channels;
    EXPECT_GE(music.Seconds(), 60.0);
}

TEST_F(SoundAssetsTest, NothingClipsAndEffectsStartAndEndInSilence)
{
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Pcm& pcm = Sound(name);
        // An empty error also promises at least one frame, without which Frames() - 1 below would
        // wrap around.
        ASSERT_EQ(pcm.error, "");
        // -1 dB is about 0.89 of full scale, a sample value near 29204.
        EXPECT_LE(PeakDb(pcm), -1.0);
        // A sample far from zero at either end is heard as a click when the effect starts or stops.
        EXPECT_LE(std::fabs(pcm.At(0, 0)), 0.01);
        EXPECT_LE(std::fabs(pcm.At(pcm.Frames() - 1, 0)), 0.01);
    }
    ASSERT_EQ(Sound(kMusic).error, "");
    EXPECT_LE(PeakDb(Sound(kMusic)), -1.0);
}

TEST_F(SoundAssetsTest, EffectsAreEvenlyLoudAndTheMusicSitsUnderThem)
{
    // The starting values are opposite extremes, so that the first effect with a level between
    // them replaces both.
    double quietest = 0.0;
    double loudest = -200.0;
    double sum = 0.0;
    std::string quietestName;
    std::string loudestName;
    for (const std::string& name : kEffects) {
        const Pcm& pcm = Sound(name);
        ASSERT_EQ(pcm.error, "") << name;
        const double rms = RmsDb(pcm);
        sum += rms;
        if (rms < quietest) {
            quietest = rms;
            quietestName = name;
        }
        if (rms > loudest) {
            loudest = rms;
            loudestName = name;
        }
    }
    EXPECT_LE(loudest - quietest, 4.0)
        << loudestName << " " << loudest << " dBFS, " << quietestName << " " << quietest << " dBFS";
    EXPECT_GE(quietest, -24.0) << quietestName;

    const Pcm& music = Sound(kMusic);
    ASSERT_EQ(music.error, "");
    const double musicRms = RmsDb(music);
    const double meanEffect = sum / static_cast<double>(kEffects.size());
    EXPECT_LE(musicRms, meanEffect - 6.0)
        << "music " << musicRms << " dBFS, effects " << meanEffect << " dBFS";
    // A second limit for when one effect lies far below the mean. With a mean of -16 and a
    // quietest effect of -20, the mean allows music up to -22 but this asks for -23.
    EXPECT_LE(musicRms, quietest - 3.0)
        << "music " << musicRms << " dBFS, " << quietestName << " " << quietest;
}

TEST_F(SoundAssetsTest, MusicPlaysThroughoutAndLoopsWithoutAJump)
{
    const Pcm& music = Sound(kMusic);
    ASSERT_EQ(music.error, "");
    const std::size_t n = music.Frames();
    // The comparisons below reach back a full second from the end, so n must exceed the rate.
    ASSERT_GT(n, static_cast<std::size_t>(kRate));

    // No gaps: every second of the loop carries sound.
    for (std::size_t second = 0; second + kRate <= n; second += kRate) {
        // A remainder shorter than a second is not measured here; the comparison of the first and
        // last seconds at the end includes it.
        EXPECT_GT(RmsDb(music, second, second + kRate), -45.0) << "second " << second / kRate;
    }

    // Played end to start, the step across the seam must look like the steps around it: a cut-off
    // note or an echo missing at the start shows as a jump many times the typical step.
    const std::size_t around = 1000;
    // Channels are judged separately, since a jump may occur in just one of them.
    for (int c = 0; c < music.channels; ++c) {
        SCOPED_TRACE(c);
        double squares = 0.0;
        std::size_t count = 0;
        auto addStep = [&](std::size_t i) {
            const double step = music.At(i + 1, c) - music.At(i, c);
            squares += step * step;
            ++count;
        };
        // Gives 999 steps before the seam; the loop after it adds 1000 from the start. The step
        // across the seam is left out, so that it cannot raise its own limit.
        for (std::size_t i = n - around; i + 1 < n; ++i) {
            addStep(i);
        }
        for (std::size_t i = 0; i < around; ++i) {
            addStep(i);
        }
        const double typicalStep = std::sqrt(squares / static_cast<double>(count));
        const double seam = std::fabs(music.At(0, c) - music.At(n - 1, c));
        // The two extra sample units keep rounding from failing a seam that lies in near silence.
        EXPECT_LE(seam, 3.0 * typicalStep + 2.0 / 32768.0)
            << "seam " << seam << ", typical step " << typicalStep;
    }
    // And the level carries across: the last and the first second are about as loud (no fade at either end).
    EXPECT_NEAR(RmsDb(music, n - kRate, n), RmsDb(music, 0, kRate), 4.0);
}

} // namespace
