// The background music: a relaxed island groove (steel pan tune, marimba, bass, hand percussion)
// written as a seamless stereo loop.
#include "tools/soundgen/MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/soundgen/Instruments.h"
#include "tools/soundgen/Prng.h"
#include "tools/soundgen/Reverb.h"
#include "tools/soundgen/Synth.h"

namespace lumorisle::soundgen {
namespace {

static_assert(kSampleRate * 60 % (MusicComposer::kBeatsPerMinute * 4) == 0,
    "a sixteenth must be a whole number of samples");

constexpr int kSixteenthsPerBar = 16;
constexpr int kBarsPerSection = 8;

// Where the tune is in its four sections.
enum class Section { A, AVaried, Bridge, AFinal };

Section SectionOf(int bar)
{
    return static_cast<Section>(bar / kBarsPerSection);
}

struct Chord {
    int root; // pitch class, C = 0
    bool minor;
    bool seventh; // adds the minor seventh (the turnaround back to the top)
};

// One chord a bar: I vi IV V in F with a few detours, and a bridge that starts on IV.
// clang-format off
const Chord kProgression[MusicComposer::kBars] = {
    {5, false, false},  {9, true, false},  {10, false, false}, {0, false, false},  // F  Am Bb C
    {5, false, false},  {2, true, false},  {7, true, false},   {0, false, false},  // F  Dm Gm C
    {5, false, false},  {9, true, false},  {10, false, false}, {0, false, false},  // F  Am Bb C
    {2, true, false},   {10, false, false}, {0, false, false}, {5, false, false},  // Dm Bb C  F
    {10, false, false}, {0, false, false}, {9, true, false},   {2, true, false},   // Bb C  Am Dm
    {7, true, false},   {0, false, false}, {10, false, false}, {0, false, false},  // Gm C  Bb C
    {5, false, false},  {9, true, false},  {10, false, false}, {0, false, false},  // F  Am Bb C
    {2, true, false},   {7, true, false},  {0, false, false},  {0, false, true},   // Dm Gm C  C7
};
// clang-format on

// The steel pan tune, a section a line, as note:sixteenths ("r" rests). Sections two and four
// restate the first with new turns; the bridge answers itself in short calls.
const char* const kMelody[4] = {
    // A
    "C5:2 F5:2 A5:3 G5:1 A5:2 C6:4 r:2 "
    "A5:3 G5:1 E5:2 C5:2 E5:4 r:2 G5:2 "
    "F5:2 Bb5:2 D6:3 C6:1 Bb5:2 A5:2 Bb5:4 "
    "C6:6 Bb5:2 A5:2 G5:2 E5:4 "
    "C5:2 F5:2 A5:3 G5:1 A5:2 C6:2 D6:2 C6:2 "
    "A5:4 F5:2 D5:2 F5:3 E5:1 D5:2 F5:2 "
    "G5:2 Bb5:2 D6:3 C6:1 Bb5:2 G5:2 E5:2 G5:2 "
    "C6:2 r:2 G5:1 A5:1 Bb5:2 C6:4 r:4",
    // A, varied
    "C5:1 D5:1 F5:2 A5:2 G5:1 A5:1 C6:2 A5:2 F5:4 "
    "E5:2 A5:2 C6:3 A5:1 G5:2 E5:2 C5:4 "
    "D5:2 F5:2 Bb5:2 D6:2 C6:2 Bb5:2 F5:4 "
    "E5:2 G5:2 C6:2 E6:2 D6:2 C6:2 G5:4 "
    "F5:3 E5:1 D5:2 A5:4 G5:2 F5:2 E5:2 "
    "D5:2 F5:2 Bb5:4 A5:2 G5:2 F5:4 "
    "E5:2 G5:2 Bb5:2 C6:2 E6:3 D6:1 C6:2 Bb5:2 "
    "A5:4 C6:2 A5:2 F5:6 r:2",
    // Bridge
    "r:2 D6:2 r:2 D6:2 C6:2 Bb5:2 C6:4 "
    "r:2 E6:2 r:2 E6:2 D6:2 C6:2 G5:4 "
    "r:2 C6:2 r:2 E6:2 D6:2 C6:2 A5:4 "
    "F5:3 G5:1 A5:2 D6:2 C6:2 A5:2 F5:2 D5:2 "
    "r:2 Bb5:2 r:2 Bb5:2 A5:2 G5:2 D6:4 "
    "r:2 C6:2 r:2 E6:2 G6:2 E6:2 C6:4 "
    "D6:3 C6:1 Bb5:2 F5:2 D6:3 C6:1 Bb5:2 D6:2 "
    "C6:4 E5:2 G5:2 Bb5:2 C6:2 E6:4",
    // A, last time, higher and rolled
    "F6:4 C6:2 A5:2 C6:3 A5:1 F5:4 "
    "E6:4 C6:2 A5:2 C6:3 A5:1 E5:4 "
    "D6:3 F6:1 D6:2 Bb5:2 C6:2 D6:2 F6:4 "
    "E6:6 D6:2 C6:2 Bb5:2 G5:4 "
    "A5:2 D6:2 F6:3 E6:1 D6:2 A5:2 F5:4 "
    "G5:2 Bb5:2 D6:3 C6:1 Bb5:2 A5:2 G5:4 "
    "E5:2 G5:2 C6:2 E6:2 G6:3 F6:1 E6:2 D6:2 "
    "C6:6 r:2 Bb5:2 A5:2 G5:2 E5:2",
};

struct Note {
    int start; // sixteenths from the top of the loop
    int length; // sixteenths
    int midi; // -1 for a rest
};

int ParsePitch(const std::string& name)
{
    static const int kLetters[] = { 9, 11, 0, 2, 4, 5, 7 }; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::invalid_argument("bad note name " + name);
    }
    int pc = kLetters[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++pc;
        ++i;
    } else if (name[i] == 'b') {
        --pc;
        ++i;
    }
    const int octave = std::stoi(name.substr(i));
    return 12 * (octave + 1) + pc;
}

std::vector<Note> ParseMelody()
{
    std::vector<Note> notes;
    for (int section = 0; section < 4; ++section) {
        std::istringstream in(kMelody[section]);
        int at = section * kBarsPerSection * kSixteenthsPerBar;
        std::string token;
        while (in >> token) {
            const auto colon = token.find(':');
            const std::string pitch = token.substr(0, colon);
            const int length = std::stoi(token.substr(colon + 1));
            notes.push_back({ at, length, pitch == "r" ? -1 : ParsePitch(pitch) });
            at += length;
        }
        if (at != (section + 1) * kBarsPerSection * kSixteenthsPerBar) {
            throw std::logic_error("melody section " + std::to_string(section) + " does not fill its bars");
        }
    }
    return notes;
}

// Off-beat sixteenths come a touch late: the lilt that makes it an island groove rather than a march.
double Swung(double sixteenth)
{
    const double whole = std::floor(sixteenth);
    const bool offBeat = static_cast<long long>(whole) % 2 != 0;
    return sixteenth + (offBeat ? 0.12 : 0.0);
}

double Seconds(double sixteenth)
{
    return Swung(sixteenth) * MusicComposer::kFramesPerSixteenth / kSampleRate;
}

double SixteenthSeconds()
{
    return static_cast<double>(MusicComposer::kFramesPerSixteenth) / kSampleRate;
}

// Chord tones placed into [low, low + 11], sorted: close voicings that move smoothly.
std::vector<int> Voicing(const Chord& chord, int low)
{
    std::vector<int> tones = { 0, chord.minor ? 3 : 4, 7 };
    if (chord.seventh) {
        tones.push_back(10);
    }
    std::vector<int> notes;
    for (int interval : tones) {
        const int pc = (chord.root + interval) % 12;
        notes.push_back(low + ((pc - low) % 12 + 12) % 12);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

int BassRoot(const Chord& chord)
{
    return Voicing({ chord.root, false, false }, 36).front(); // C2 .. B2
}

// The scale note two steps below, for the harmony pan (thirds under the tune, in F major).
int ThirdBelow(int midi)
{
    static const int kScale[] = { 0, 2, 4, 5, 7, 9, 10 }; // F major from C: C D E F G A Bb
    const int pc = midi % 12;
    for (int i = 0; i < 7; ++i) {
        if (kScale[i] == pc) {
            const int j = (i + 5) % 7; // two steps down
            int down = pc - kScale[j];
            if (down <= 0) {
                down += 12;
            }
            return midi - down;
        }
    }
    return midi - 3;
}

void PlayLead(Wave& lead, Prng& prng)
{
    for (const Note& note : ParseMelody()) {
        if (note.midi < 0) {
            continue;
        }
        const Section section = SectionOf(note.start / kSixteenthsPerBar);
        const double hz = Synth::MidiToHz(note.midi);
        const double velocity = prng.Range(0.9, 1.0) * (note.start % 4 == 0 ? 1.0 : 0.9);
        const double ring = note.length * SixteenthSeconds() + 0.35;
        if (section == Section::AFinal && note.length >= 4) {
            // Long notes are rolled, as pan players sustain them.
            for (int strike = 0; strike < note.length * 2; ++strike) {
                const double g = strike == 0 ? velocity : velocity * prng.Range(0.42, 0.5);
                const double left = (note.length - strike * 0.5) * SixteenthSeconds() + 0.3;
                Instruments::SteelPan(
                    lead, Seconds(note.start) + strike * 0.5 * SixteenthSeconds(), hz, 0.5 * g, -0.15, left);
            }
        } else {
            Instruments::SteelPan(lead, Seconds(note.start), hz, 0.5 * velocity, -0.15, ring);
        }
        if (section == Section::AVaried || section == Section::AFinal) {
            Instruments::SteelPan(lead, Seconds(note.start) + 0.012, Synth::MidiToHz(ThirdBelow(note.midi)),
                0.22 * velocity, 0.35, ring);
        }
    }
}

void PlayComp(Wave& comp, Prng& prng)
{
    for (int bar = 0; bar < MusicComposer::kBars; ++bar) {
        const Chord& chord = kProgression[bar];
        const std::vector<int> chordNotes = Voicing(chord, 57); // A3 .. G#4
        const Section section = SectionOf(bar);
        const int top = bar * kSixteenthsPerBar;
        if (section == Section::Bridge) {
            // Rolling marimba arpeggio in eighths, up and back down the chord.
            std::vector<int> ladder = chordNotes;
            ladder.push_back(chordNotes.front() + 12);
            static const int kShape[] = { 0, 1, 2, 3, 2, 1, 2, 3 };
            for (int i = 0; i < 8; ++i) {
                const int midi = ladder[std::min<std::size_t>(kShape[i], ladder.size() - 1)];
                Instruments::Marimba(
                    comp, Seconds(top + 2 * i), Synth::MidiToHz(midi), 0.3 * prng.Range(0.85, 1.0), 0.3, 0.6);
            }
            continue;
        }
        // Off-beat chord stabs.
        for (int pos : { 2, 6, 10, 14 }) {
            const double velocity = prng.Range(0.85, 1.0) * (pos == 14 ? 0.8 : 1.0);
            for (std::size_t k = 0; k < chordNotes.size(); ++k) {
                // A tiny strum, low to high.
                const double at = Seconds(top + pos) + 0.006 * static_cast<double>(k);
                Instruments::Marimba(comp, at, Synth::MidiToHz(chordNotes[k]), 0.16 * velocity, 0.3, 0.45);
            }
        }
        if (section == Section::AFinal) {
            // A high answering marimba on the last beat of every other bar.
            if (bar % 2 == 1) {
                Instruments::Marimba(
                    comp, Seconds(top + 12), Synth::MidiToHz(chordNotes.back() + 12), 0.2, -0.4, 0.5);
                Instruments::Marimba(
                    comp, Seconds(top + 13), Synth::MidiToHz(chordNotes.front() + 12), 0.16, -0.4, 0.5);
            }
        }
    }
}

void PlayBass(Wave& bass)
{
    struct Step {
        int pos;
        int length;
        int interval; // semitones above the root; 99 means "lead into the next chord"
    };
    static const std::vector<Step> kGroove
        = { { 0, 5, 0 }, { 6, 2, 0 }, { 8, 4, 7 }, { 12, 2, 12 }, { 14, 2, 99 } };
    static const std::vector<Step> kBridge
        = { { 0, 3, 0 }, { 3, 3, 0 }, { 6, 2, 7 }, { 8, 3, 12 }, { 11, 3, 7 }, { 14, 2, 99 } };
    for (int bar = 0; bar < MusicComposer::kBars; ++bar) {
        const Chord& chord = kProgression[bar];
        const Chord& next = kProgression[(bar + 1) % MusicComposer::kBars];
        const int root = BassRoot(chord);
        const int nextRoot = BassRoot(next);
        const auto& steps = SectionOf(bar) == Section::Bridge ? kBridge : kGroove;
        for (const Step& step : steps) {
            int midi = root + step.interval;
            if (step.interval == 99) {
                // Approach the next root from a semitone below, or walk the fifth if the chord stays.
                midi = nextRoot == root ? root + 7 : nextRoot - 1;
                if (midi < 34) {
                    midi += 12;
                }
            }
            const double length = step.length * SixteenthSeconds() * 0.92;
            Instruments::Bass(
                bass, Seconds(bar * kSixteenthsPerBar + step.pos), Synth::MidiToHz(midi), length, 0.5);
        }
    }
}

void PlayDrums(Wave& drums, Prng& prng)
{
    for (int bar = 0; bar < MusicComposer::kBars; ++bar) {
        const Section section = SectionOf(bar);
        const int top = bar * kSixteenthsPerBar;
        const bool lastBarOfSection = bar % kBarsPerSection == kBarsPerSection - 1;

        std::vector<int> kicks = { 0, 8 };
        if (section == Section::Bridge) {
            kicks = { 0, 8, 11 };
        } else if (section == Section::AFinal) {
            kicks = { 0, 4, 8, 12 };
        }
        for (int pos : kicks) {
            Instruments::Kick(drums, Seconds(top + pos), pos % 8 == 0 ? 0.7 : 0.5);
        }

        for (int pos = 0; pos < kSixteenthsPerBar; ++pos) {
            double g = pos % 4 == 2 ? 0.22 : (pos % 2 == 1 ? 0.1 : 0.14);
            Instruments::Shaker(drums, Seconds(top + pos), g * prng.Range(0.8, 1.1), 0.4, prng);
        }

        // Son clave, three side first; the opening four bars leave it out so it arrives with the tune's
        // answer.
        if (bar >= 4) {
            const std::vector<int> clave
                = bar % 2 == 0 ? std::vector<int> { 0, 6, 12 } : std::vector<int> { 4, 8 };
            for (int pos : clave) {
                Instruments::Claves(drums, Seconds(top + pos), 0.28, 0.3);
            }
        }

        if (lastBarOfSection) {
            // Fill into the next section: congas climbing over the last two beats.
            Instruments::Conga(drums, Seconds(top), 170.0, 0.35, false, -0.35, prng);
            Instruments::Conga(drums, Seconds(top + 4), 260.0, 0.4, true, -0.35, prng);
            for (int pos = 8; pos < 16; ++pos) {
                const double hz = pos % 2 == 0 ? 200.0 : 240.0 + 5.0 * pos;
                Instruments::Conga(
                    drums, Seconds(top + pos), hz, 0.25 + 0.03 * (pos - 8), pos == 15, -0.35, prng);
            }
            continue;
        }
        // Tumbao: muffled heel on the beats, a slap on two, open tones closing the bar.
        Instruments::Conga(drums, Seconds(top), 170.0, 0.3, false, -0.35, prng);
        Instruments::Conga(drums, Seconds(top + 4), 260.0, 0.38, true, -0.35, prng);
        Instruments::Conga(drums, Seconds(top + 8), 170.0, 0.25, false, -0.35, prng);
        Instruments::Conga(drums, Seconds(top + 12), 215.0, 0.4, false, -0.35, prng);
        Instruments::Conga(drums, Seconds(top + 14), 215.0, 0.4, false, -0.35, prng);
        if (section != Section::A) {
            Instruments::Conga(drums, Seconds(top + 7), 260.0, 0.22, true, -0.35, prng);
        }
    }
}

// Dotted-eighth echo bouncing between the sides, run round the loop so the echoes of the last bar
// land in the first.
void PingPong(const Wave& dry, Wave& out, double wet)
{
    const long long n = static_cast<long long>(dry.Frames());
    const long long delay = 3LL * MusicComposer::kFramesPerSixteenth;
    const double feedback = 0.35;
    std::vector<float> left(dry.Frames(), 0.0f);
    std::vector<float> right(dry.Frames(), 0.0f);
    for (int pass = 0; pass < 3; ++pass) {
        for (long long i = 0; i < n; ++i) {
            const auto from = static_cast<std::size_t>(((i - delay) % n + n) % n);
            const double mono = 0.5 * (dry.At(from, 0) + dry.At(from, 1));
            left[static_cast<std::size_t>(i)] = static_cast<float>(mono + feedback * right[from]);
            right[static_cast<std::size_t>(i)] = static_cast<float>(feedback * left[from]);
        }
    }
    for (std::size_t i = 0; i < dry.Frames(); ++i) {
        out.At(i, 0) += static_cast<float>(left[i] * wet);
        out.At(i, 1) += static_cast<float>(right[i] * wet);
    }
}

} // namespace

Wave MusicComposer::Compose()
{
    const std::size_t frames = static_cast<std::size_t>(kBars) * kSixteenthsPerBar * kFramesPerSixteenth;
    Prng prng(Prng::SeedFor("bgm"));
    Wave lead(2, frames, true);
    Wave comp(2, frames, true);
    Wave bass(2, frames, true);
    Wave drums(2, frames, true);
    PlayLead(lead, prng);
    PlayComp(comp, prng);
    PlayBass(bass);
    PlayDrums(drums, prng);

    Wave mix(2, frames, true);
    // The tune on top, the rhythm section close behind it.
    mix.Mix(lead, 0.6);
    mix.Mix(comp, 1.05);
    mix.Mix(bass, 0.75);
    mix.Mix(drums, 1.0);
    PingPong(lead, mix, 0.15);

    Wave send(2, frames, true);
    send.Mix(lead, 0.6);
    send.Mix(comp, 0.8);
    send.Mix(drums, 0.3);
    Reverb(0.8, 0.35).Apply(send, mix, 0.3);
    return mix;
}

} // namespace lumorisle::soundgen
