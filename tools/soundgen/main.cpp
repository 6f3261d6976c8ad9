// soundgen: synthesizes every sound effect into DIR/NAME.wav and the background music into DIR/bgm.ogg
// at build time.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/soundgen/EffectLibrary.h"
#include "tools/soundgen/Mastering.h"
#include "tools/soundgen/MusicComposer.h"
#include "tools/soundgen/OggWriter.h"
#include "tools/soundgen/WavWriter.h"

namespace {

using namespace lumorisle::soundgen;

// Effects are matched by how loud they sound, but their plain RMS is held within a narrow band
// around -18 dBFS so no effect is far off by either measure. The music sits well under them.
constexpr double kEffectLoudnessDb = -13.0;
constexpr double kEffectRmsLowDb = -19.8;
constexpr double kEffectRmsHighDb = -16.2;
constexpr double kMusicRmsDb = -26.0;
// Below the −1 dBFS limit with room for rounding to 16 bits.
constexpr double kCeilingDb = -1.3;
// Vorbis quality of the music: about 110 kbit/s, a minute and a quarter in about a megabyte.
constexpr float kMusicQuality = 0.3f;

void PrintLevel(const std::string& name, const Wave& wave, const LevelReport& level)
{
    std::printf("  %-17s %5.2f s  rms %6.1f dBFS  peak %5.1f dBFS  loudness %6.1f dB  limited %4.1f dB\n",
        name.c_str(), wave.Seconds(), level.rmsDb, level.peakDb, Mastering::Loudness(wave), level.limitedDb);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr,
            "usage: soundgen OUTPUT_DIR\n  writes every game sound as OUTPUT_DIR/NAME.wav and the "
            "music as OUTPUT_DIR/bgm.ogg\n");
        return 2;
    }
    try {
        const std::filesystem::path dir(argv[1]);
        std::filesystem::create_directories(dir);
        for (const std::string& name : EffectLibrary::Names()) {
            Wave wave = EffectLibrary::Make(name);
            Mastering::RemoveDc(wave);
            Mastering::FadeEdges(wave, 0.001, 0.012);
            const double rmsDb = Mastering::ToDb(wave.Rms());
            const double wantedDb = std::clamp(
                rmsDb + kEffectLoudnessDb - Mastering::Loudness(wave), kEffectRmsLowDb, kEffectRmsHighDb);
            const LevelReport level = Mastering::Normalize(wave, wantedDb, kCeilingDb);
            WavWriter::Write((dir / (name + ".wav")).string(), wave);
            PrintLevel(name, wave, level);
        }
        Wave music = MusicComposer::Compose();
        const LevelReport level = Mastering::Normalize(music, kMusicRmsDb, kCeilingDb);
        // An earlier build's uncompressed music would be found before the Ogg file.
        std::filesystem::remove(dir / "bgm.wav");
        OggWriter::Write((dir / "bgm.ogg").string(), music, kMusicQuality);
        PrintLevel("bgm", music, level);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
