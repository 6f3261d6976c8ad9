// The game's sound effects, each synthesized from a short recipe and known by the name the game
// plays it under.
#include "tools/soundgen/EffectLibrary.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

#include "tools/soundgen/Instruments.h"
#include "tools/soundgen/Prng.h"
#include "tools/soundgen/Synth.h"

namespace lumorisle::soundgen {
namespace {

using Recipe = std::function<void(Wave&, Prng&)>;

struct Effect {
    std::string name;
    double seconds;
    Recipe recipe;
};

double Note(double midi)
{
    return Synth::MidiToHz(midi);
}

// Jewels trading places: a quick two-way swish with a little tonal body.
void JewelChange(Wave& w, Prng& r)
{
    NoiseSpec n;
    n.length = 0.26;
    n.amplitude = Synth::Swell(0.09, 0.02, 0.15);
    n.cutoff = [](double t) {
        return t < 0.11 ? 700.0 * std::pow(5.0, t / 0.11) : 3500.0 * std::pow(0.45, (t - 0.11) / 0.15);
    };
    n.resonance = 1.6;
    Synth::Noise(w, n, r);
    ToneSpec body;
    body.length = 0.22;
    body.frequency = Synth::Glide(320.0, 640.0, 0.12);
    body.amplitude = Synth::Swell(0.06, 0.02, 0.14);
    body.gain = 0.12;
    Synth::Tone(w, body);
}

// A jewel settling into its cell: soft and low so a whole column landing is not tiring.
void JewelFall(Wave& w, Prng& r)
{
    Instruments::Thump(w, 0.0, 520.0, 360.0, 0.022, 0.8);
    Instruments::Marimba(w, 0.0, 740.0, 0.25, 0.0, 0.12);
    Instruments::Crack(w, 0.0, 2400.0, 0.003, 0.25, r);
}

// Clearing chime; each cascade level starts a step higher on a pentatonic ladder and rings brighter.
void Disppear(Wave& w, Prng& r, int level)
{
    static const double kRoots[] = { 84, 86, 88, 91, 93 }; // C6 D6 E6 G6 A6
    const double root = kRoots[level - 1];
    Instruments::Bell(w, 0.0, Note(root), 0.6, 0.22);
    Instruments::Bell(w, 0.055, Note(root + 7), 0.45, 0.2);
    if (level >= 3) {
        Instruments::Bell(w, 0.11, Note(root + 12), 0.35, 0.18);
    }
    if (level >= 5) {
        Instruments::Bell(w, 0.165, Note(root + 16), 0.28, 0.16);
    }
    NoiseSpec glitter;
    glitter.length = 0.08;
    glitter.amplitude = Synth::Percussive(0.001, 0.02);
    glitter.mode = FilterMode::Highpass;
    glitter.cutoff = Synth::Constant(6000.0 + 600.0 * level);
    glitter.gain = 0.12 + 0.02 * level;
    Synth::Noise(w, glitter, r);
}

// Wooden crate splitting: a burst of cracks over a hollow body.
void Wood(Wave& w, Prng& r)
{
    const double times[] = { 0.0, 0.011, 0.027, 0.05, 0.082 };
    const double gains[] = { 1.0, 0.7, 0.55, 0.35, 0.2 };
    for (int i = 0; i < 5; ++i) {
        Instruments::Crack(w, times[i], r.Range(1400.0, 2400.0), 0.004, gains[i], r);
    }
    Instruments::Thump(w, 0.0, 210.0, 170.0, 0.05, 0.5);
    Instruments::Thump(w, 0.004, 430.0, 400.0, 0.03, 0.25);
    NoiseSpec splinter;
    splinter.start = 0.02;
    splinter.length = 0.25;
    splinter.amplitude = Synth::Percussive(0.005, 0.05);
    splinter.cutoff = Synth::Glide(3500.0, 2000.0, 0.2);
    splinter.resonance = 1.3;
    splinter.gain = 0.3;
    Synth::Noise(w, splinter, r);
}

// A chain snapping: a metallic clank, then loose links tinkling away.
void Lock(Wave& w, Prng& r)
{
    StruckSpec clank;
    clank.frequency = 820.0;
    clank.partials = { { 1.0, 1.0, 0.12 }, { 2.76, 0.6, 0.08 }, { 5.40, 0.4, 0.05 }, { 8.93, 0.25, 0.03 } };
    clank.attack = 0.0008;
    clank.length = 0.5;
    Synth::Struck(w, clank);
    Instruments::Crack(w, 0.0, 3500.0, 0.006, 0.6, r);
    const double links[] = { 0.11, 0.18, 0.255, 0.33, 0.39 };
    for (int i = 0; i < 5; ++i) {
        StruckSpec link;
        link.start = links[i];
        link.frequency = r.Range(2200.0, 3400.0);
        link.partials = { { 1.0, 1.0, 0.035 }, { 2.7, 0.5, 0.02 } };
        link.attack = 0.0005;
        link.length = 0.15;
        link.gain = 0.5 - 0.07 * i;
        Synth::Struck(w, link);
    }
}

// A special jewel forming: a quick upward sparkle.
void Creat(Wave& w, Prng& r)
{
    const double notes[] = { 79, 84, 88, 91, 96, 100 }; // G5 C6 E6 G6 C7 E7
    for (int i = 0; i < 6; ++i) {
        Instruments::Bell(w, 0.04 * i, Note(notes[i]), 0.42, 0.12);
    }
    ToneSpec sweep;
    sweep.length = 0.45;
    sweep.frequency = Synth::Glide(700.0, 2100.0, 0.4);
    sweep.amplitude = Synth::Swell(0.2, 0.05, 0.2);
    sweep.shape = Shape::Triangle;
    sweep.gain = 0.12;
    Synth::Tone(w, sweep);
    NoiseSpec shimmer;
    shimmer.length = 0.6;
    shimmer.amplitude = [](double t) {
        const double swell = t < 0.15 ? t / 0.15 : std::exp(-(t - 0.15) / 0.12);
        return swell * (0.6 + 0.4 * std::sin(2.0 * std::numbers::pi * 23.0 * t));
    };
    shimmer.mode = FilterMode::Highpass;
    shimmer.cutoff = Synth::Constant(7000.0);
    shimmer.gain = 0.18;
    Synth::Noise(w, shimmer, r);
}

// Bomb: sub drop, a roar of noise closing down, and scattered debris.
void Baozha(Wave& w, Prng& r)
{
    Instruments::Thump(w, 0.0, 130.0, 38.0, 0.2, 1.0);
    NoiseSpec roar;
    roar.length = 0.95;
    roar.amplitude = Synth::Percussive(0.002, 0.2);
    roar.mode = FilterMode::Lowpass;
    roar.cutoff = Synth::Glide(7000.0, 250.0, 0.7);
    roar.resonance = 0.8;
    roar.gain = 0.9;
    Synth::Noise(w, roar, r);
    Instruments::Crack(w, 0.0, 900.0, 0.03, 0.8, r);
    for (int i = 0; i < 9; ++i) {
        Instruments::Crack(w, r.Range(0.06, 0.5), r.Range(1200.0, 4000.0), 0.004, r.Range(0.1, 0.3), r);
    }
}

// Line blast: a laser that sweeps down across the row with a rushing tail.
void Zhenghang(Wave& w, Prng& r)
{
    for (double detune : { 1.0, 1.012 }) {
        ToneSpec laser;
        laser.length = 0.45;
        laser.frequency = Synth::Glide(2000.0 * detune, 240.0 * detune, 0.35);
        laser.amplitude = Synth::Percussive(0.006, 0.14);
        laser.shape = Shape::Saw;
        laser.lowpass = Synth::Glide(7000.0, 1500.0, 0.35);
        laser.gain = 0.35;
        Synth::Tone(w, laser);
    }
    Instruments::Whoosh(w, 0.0, 0.5, 6000.0, 900.0, 0.6, r);
}

// Colour bomb: a rising swarm of voices over a bright chord and a swell of air.
void SameColor(Wave& w, Prng& r)
{
    for (int i = 0; i < 8; ++i) {
        const double from = r.Range(300.0, 600.0);
        const double rate = r.Range(5.0, 7.5);
        ToneSpec voice;
        voice.start = r.Range(0.0, 0.05);
        voice.length = 1.0;
        const Curve glide = Synth::Glide(from, from * 4.0, 0.8);
        voice.frequency = [glide, rate](double t) {
            return glide(t) * (1.0 + 0.01 * std::sin(2.0 * std::numbers::pi * rate * t));
        };
        voice.amplitude = Synth::Swell(0.3, 0.3, 0.38);
        voice.shape = Shape::Triangle;
        voice.gain = 0.09;
        Synth::Tone(w, voice);
    }
    const double chord[] = { 77, 81, 84, 89 }; // F5 A5 C6 F6
    for (int i = 0; i < 4; ++i) {
        Instruments::Bell(w, 0.03 * i, Note(chord[i]), 0.3, 0.3);
    }
    Instruments::Whoosh(w, 0.0, 1.1, 900.0, 8000.0, 0.45, r);
}

// Coin: the familiar two-step ding.
void GetCoin(Wave& w, Prng&)
{
    ToneSpec first;
    first.length = 0.075;
    first.frequency = Synth::Constant(Note(83)); // B5
    first.amplitude = Synth::Constant(1.0);
    first.shape = Shape::Square;
    first.lowpass = Synth::Constant(5000.0);
    first.gain = 0.3;
    Synth::Tone(w, first);
    ToneSpec second = first;
    second.start = 0.07;
    second.length = 0.33;
    second.frequency = Synth::Constant(Note(88)); // E6
    second.amplitude = Synth::Percussive(0.002, 0.1);
    Synth::Tone(w, second);
    Instruments::Bell(w, 0.07, Note(100), 0.15, 0.08);
}

// Time bonus: a clock's tick-tock, then three rising bells.
void AddTime(Wave& w, Prng&)
{
    Instruments::Claves(w, 0.0, 0.5, 0.0);
    StruckSpec tock;
    tock.start = 0.09;
    tock.frequency = 1700.0;
    tock.partials = { { 1.0, 1.0, 0.02 }, { 2.71, 0.2, 0.01 } };
    tock.length = 0.12;
    tock.gain = 0.5;
    Synth::Struck(w, tock);
    const double notes[] = { 79, 84, 88 }; // G5 C6 E6
    for (int i = 0; i < 3; ++i) {
        Instruments::Bell(w, 0.19 + 0.07 * i, Note(notes[i]), 0.45, 0.13);
    }
}

// Running out: a short double beep with a tick, meant to repeat once a second.
void Hurry(Wave& w, Prng&)
{
    Instruments::Claves(w, 0.0, 0.4, 0.0);
    for (double start : { 0.0, 0.14 }) {
        ToneSpec beep;
        beep.start = start;
        beep.length = 0.1;
        beep.frequency = Synth::Constant(Note(81)); // A5
        beep.amplitude = Synth::Swell(0.004, 0.06, 0.03);
        beep.shape = Shape::Square;
        beep.lowpass = Synth::Constant(3000.0);
        beep.gain = 0.25;
        Synth::Tone(w, beep);
    }
}

// Whirlwind: air swirling round and rising.
void Xuanfeng(Wave& w, Prng& r)
{
    NoiseSpec swirl;
    swirl.length = 1.2;
    swirl.amplitude = Synth::Swell(0.35, 0.3, 0.5);
    swirl.cutoff = [](double t) {
        // The circling speeds up from 3 to 9 turns a second as the wind climbs.
        const double phase = 2.0 * std::numbers::pi * (3.0 * t + 2.5 * t * t);
        return (700.0 + 900.0 * t) * (1.6 + std::sin(phase));
    };
    swirl.resonance = 2.2;
    Synth::Noise(w, swirl, r);
    NoiseSpec rumble;
    rumble.length = 1.2;
    rumble.amplitude = Synth::Swell(0.3, 0.3, 0.55);
    rumble.mode = FilterMode::Lowpass;
    rumble.cutoff = Synth::Constant(350.0);
    rumble.gain = 0.6;
    Synth::Noise(w, rumble, r);
}

// Not allowed: two low falling blips.
void Undo(Wave& w, Prng&)
{
    const double notes[] = { 62, 57 }; // D4 A3
    const double starts[] = { 0.0, 0.1 };
    const double lengths[] = { 0.09, 0.16 };
    for (int i = 0; i < 2; ++i) {
        ToneSpec blip;
        blip.start = starts[i];
        blip.length = lengths[i];
        blip.frequency = Synth::Constant(Note(notes[i]));
        blip.amplitude = Synth::Swell(0.004, lengths[i] - 0.04, 0.035);
        blip.shape = Shape::Square;
        blip.lowpass = Synth::Constant(1400.0);
        blip.gain = 0.45;
        Synth::Tone(w, blip);
    }
}

// Sandglass: a glass ding and sand trickling through.
void Loudou(Wave& w, Prng& r)
{
    StruckSpec glass;
    glass.frequency = Note(91); // G6
    glass.partials = { { 1.0, 1.0, 0.25 }, { 2.41, 0.35, 0.12 }, { 5.12, 0.15, 0.05 } };
    glass.length = 1.0;
    glass.gain = 0.4;
    Synth::Struck(w, glass);
    for (int i = 0; i < 140; ++i) {
        // Grains thicken then thin out, like a pile settling.
        const double t = 0.05 + 0.85 * std::sqrt(r.Uniform()) * r.Uniform();
        Instruments::Crack(w, t, r.Range(3500.0, 8000.0), 0.0012, r.Range(0.1, 0.35), r);
    }
    NoiseSpec hiss;
    hiss.start = 0.04;
    hiss.length = 0.9;
    hiss.amplitude = Synth::Swell(0.2, 0.4, 0.3);
    hiss.mode = FilterMode::Highpass;
    hiss.cutoff = Synth::Constant(5000.0);
    hiss.gain = 0.08;
    Synth::Noise(w, hiss, r);
}

// Hammer: short swing, a heavy thud and a ringing clank.
void Hammer(Wave& w, Prng& r)
{
    Instruments::Whoosh(w, 0.0, 0.1, 700.0, 1800.0, 0.35, r);
    const double hit = 0.09;
    Instruments::Thump(w, hit, 170.0, 60.0, 0.08, 1.0);
    StruckSpec clank;
    clank.start = hit;
    clank.frequency = 620.0;
    clank.partials = { { 1.0, 1.0, 0.12 }, { 2.32, 0.6, 0.07 }, { 4.13, 0.35, 0.04 } };
    clank.attack = 0.0008;
    clank.length = 0.4;
    clank.gain = 0.4;
    Synth::Struck(w, clank);
    Instruments::Crack(w, hit, 2500.0, 0.012, 0.7, r);
}

// Arrow: a fast flight, a thunk into wood and the shaft quivering.
void Arrow(Wave& w, Prng& r)
{
    Instruments::Whoosh(w, 0.0, 0.15, 2500.0, 6500.0, 0.6, r);
    const double hit = 0.14;
    Instruments::Thump(w, hit, 320.0, 130.0, 0.04, 0.8);
    Instruments::Crack(w, hit, 1600.0, 0.008, 0.7, r);
    ToneSpec twang;
    twang.start = hit;
    twang.length = 0.4;
    twang.frequency = Synth::Constant(190.0);
    twang.amplitude = [](double t) {
        return std::exp(-t / 0.1) * (0.6 + 0.4 * std::sin(2.0 * std::numbers::pi * 28.0 * t));
    };
    twang.shape = Shape::Triangle;
    twang.gain = 0.35;
    Synth::Tone(w, twang);
}

// Axe: a heavy swing and a deep chop with splinters.
void Axe(Wave& w, Prng& r)
{
    Instruments::Whoosh(w, 0.0, 0.18, 500.0, 2200.0, 0.5, r);
    const double hit = 0.17;
    Instruments::Thump(w, hit, 150.0, 90.0, 0.09, 1.0);
    Instruments::Crack(w, hit, 1200.0, 0.02, 0.9, r);
    for (int i = 0; i < 4; ++i) {
        Instruments::Crack(w, hit + 0.015 + 0.02 * i, r.Range(1800.0, 3200.0), 0.004, 0.4 - 0.07 * i, r);
    }
}

// Magic wand: a glittering run up a pentatonic scale over a shimmering pad.
void Magic(Wave& w, Prng& r)
{
    const double scale[] = { 0, 2, 4, 7, 9 };
    for (int i = 0; i < 10; ++i) {
        const double note = 79 + scale[i % 5] + 12 * (i / 5);
        Instruments::Bell(w, 0.035 * i, Note(note), 0.35, 0.1);
    }
    ToneSpec pad;
    pad.length = 0.95;
    pad.frequency
        = [](double t) { return 1320.0 * (1.0 + 0.012 * std::sin(2.0 * std::numbers::pi * 6.0 * t)); };
    pad.amplitude = Synth::Swell(0.25, 0.3, 0.38);
    pad.gain = 0.12;
    Synth::Tone(w, pad);
    NoiseSpec shimmer;
    shimmer.length = 0.9;
    shimmer.amplitude = [](double t) {
        const double swell = t < 0.3 ? t / 0.3 : std::exp(-(t - 0.3) / 0.18);
        return swell * (0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * 17.0 * t));
    };
    shimmer.mode = FilterMode::Highpass;
    shimmer.cutoff = Synth::Constant(8000.0);
    shimmer.gain = 0.2;
    Synth::Noise(w, shimmer, r);
}

// Fire wheel: a spinning, rising whir with a crackle of flame.
void Wheel(Wave& w, Prng& r)
{
    auto spin = [](double t) {
        const double phase = 2.0 * std::numbers::pi * (12.0 * t + 8.0 * t * t);
        return 0.55 + 0.45 * std::sin(phase);
    };
    const Curve airSwell = Synth::Swell(0.15, 0.25, 0.28);
    const Curve motorSwell = Synth::Swell(0.12, 0.25, 0.3);
    NoiseSpec air;
    air.length = 0.7;
    air.amplitude = [spin, airSwell](double t) { return spin(t) * airSwell(t); };
    air.cutoff = Synth::Glide(600.0, 1600.0, 0.6);
    air.resonance = 1.5;
    Synth::Noise(w, air, r);
    ToneSpec motor;
    motor.length = 0.68;
    motor.frequency = Synth::Glide(180.0, 480.0, 0.55);
    motor.amplitude = [spin, motorSwell](double t) { return spin(t) * motorSwell(t); };
    motor.shape = Shape::Saw;
    motor.lowpass = Synth::Constant(1500.0);
    motor.gain = 0.25;
    Synth::Tone(w, motor);
    NoiseSpec flame;
    flame.length = 0.65;
    flame.amplitude = Synth::Swell(0.2, 0.2, 0.25);
    flame.mode = FilterMode::Highpass;
    flame.cutoff = Synth::Constant(5000.0);
    flame.gain = 0.12;
    Synth::Noise(w, flame, r);
}

// Sword: a slash of air and the blade ringing.
void Sword(Wave& w, Prng& r)
{
    Instruments::Whoosh(w, 0.0, 0.12, 2000.0, 7000.0, 0.7, r);
    StruckSpec ring;
    ring.start = 0.08;
    ring.frequency = 2350.0;
    ring.partials = { { 1.0, 1.0, 0.18 }, { 1.007, 0.8, 0.16 }, { 2.63, 0.4, 0.08 }, { 4.1, 0.2, 0.04 } };
    ring.attack = 0.004;
    ring.length = 0.5;
    ring.gain = 0.3;
    Synth::Struck(w, ring);
}

// Booster picked: a bubbly upward pop.
void PickItem(Wave& w, Prng&)
{
    ToneSpec pop;
    pop.length = 0.12;
    pop.frequency = Synth::Glide(500.0, 1250.0, 0.06);
    pop.amplitude = Synth::Percussive(0.002, 0.045);
    pop.gain = 0.8;
    Synth::Tone(w, pop);
    Instruments::Bell(w, 0.05, 1600.0, 0.3, 0.05);
}

// Button pressed: a short woody click.
void Btn(Wave& w, Prng& r)
{
    Instruments::Thump(w, 0.0, 1500.0, 900.0, 0.012, 0.8);
    Instruments::Crack(w, 0.0, 3000.0, 0.002, 0.4, r);
}

// Button released: a lighter, higher click.
void BtnOn(Wave& w, Prng& r)
{
    Instruments::Thump(w, 0.0, 2100.0, 1400.0, 0.01, 0.7);
    Instruments::Crack(w, 0.0, 4500.0, 0.0015, 0.3, r);
}

// Victory: a steel-pan run up to a rolled top note over a full chord.
void Win(Wave& w, Prng& r)
{
    const double run[] = { 67, 72, 76, 79, 76, 79 }; // G4 C5 E5 G5 E5 G5
    const double at[] = { 0.0, 0.1, 0.2, 0.3, 0.45, 0.55 };
    for (int i = 0; i < 6; ++i) {
        Instruments::SteelPan(w, at[i], Note(run[i]), 0.5, 0.0, 0.6);
    }
    // The top C is rolled the way pan players sustain a note.
    for (int i = 0; i < 14; ++i) {
        const double t = 0.7 + 0.07 * i;
        Instruments::SteelPan(w, t, Note(84), 0.5 * (i == 0 ? 1.0 : 0.55 - 0.02 * i), 0.0, 0.8);
    }
    for (double note : { 60.0, 64.0, 67.0, 72.0 }) {
        Instruments::Marimba(w, 0.7, Note(note), 0.3, 0.0, 1.2);
    }
    Instruments::Bass(w, 0.7, Note(36), 1.2, 0.5);
    for (int i = 0; i < 8; ++i) {
        Instruments::Shaker(w, 0.7 + 0.1 * i, 0.3, 0.0, r);
    }
    Instruments::Bell(w, 1.6, Note(96), 0.25, 0.3);
}

// Failure: a sagging four-note "wah wah wah waah" on a muted horn.
void MissionFail(Wave& w, Prng&)
{
    const double notes[] = { 67, 66, 65, 64 }; // G4 F#4 F4 E4
    const double starts[] = { 0.0, 0.42, 0.84, 1.26 };
    const double lengths[] = { 0.38, 0.38, 0.38, 1.05 };
    for (int i = 0; i < 4; ++i) {
        const double length = lengths[i];
        const double hz = Note(notes[i]);
        const bool last = i == 3;
        ToneSpec horn;
        horn.start = starts[i];
        horn.length = length;
        horn.frequency = [hz, last](double t) {
            const double wobble
                = last ? 0.012 * std::sin(2.0 * std::numbers::pi * 5.0 * t) * std::min(t / 0.3, 1.0) : 0.0;
            return hz * (1.0 + wobble) * (last ? std::pow(2.0, -0.6 * std::max(t - 0.6, 0.0) / 12.0) : 1.0);
        };
        horn.amplitude = Synth::Swell(0.05, length - 0.2, 0.14);
        horn.shape = Shape::Saw;
        // The mute opening and closing on each note gives the "wah".
        horn.lowpass = [length](double t) {
            return 400.0 + 1600.0 * std::sin(std::numbers::pi * std::min(t / length, 1.0));
        };
        horn.resonance = 1.4;
        horn.gain = 0.5;
        Synth::Tone(w, horn);
    }
}

// New level unlocked: a latch clicking open, then a bright rising fanfare.
void UnlockNewMission(Wave& w, Prng& r)
{
    Instruments::Crack(w, 0.0, 3000.0, 0.004, 0.6, r);
    StruckSpec latch;
    latch.frequency = 1900.0;
    latch.partials = { { 1.0, 1.0, 0.04 }, { 2.76, 0.5, 0.02 } };
    latch.length = 0.2;
    latch.gain = 0.4;
    Synth::Struck(w, latch);
    const double fanfare[] = { 65, 69, 72, 77 }; // F4 A4 C5 F5
    for (int i = 0; i < 4; ++i) {
        Instruments::SteelPan(w, 0.15 + 0.1 * i, Note(fanfare[i] + 12), 0.5, 0.0, 1.0);
    }
    for (double note : { 77.0, 81.0, 84.0, 89.0 }) {
        Instruments::SteelPan(w, 0.6, Note(note), 0.28, 0.0, 1.5);
    }
    Instruments::Bass(w, 0.6, Note(41), 1.0, 0.45);
    for (int i = 0; i < 5; ++i) {
        Instruments::Bell(w, 0.65 + 0.06 * i, Note(96 + (i % 2) * 5), 0.15, 0.12);
    }
}

const std::vector<Effect>& Table()
{
    static const std::vector<Effect> effects = [] {
        std::vector<Effect> list = {
            { "JewelChange", 0.3, JewelChange },
            { "JewelFall", 0.15, JewelFall },
        };
        for (int level = 1; level <= 5; ++level) {
            list.push_back({ "disppear" + std::to_string(level), 0.7,
                [level](Wave& w, Prng& r) { Disppear(w, r, level); } });
        }
        const std::vector<Effect> rest = {
            { "wood", 0.4, Wood },
            { "lock", 0.55, Lock },
            { "creat", 0.65, Creat },
            { "baozha", 1.0, Baozha },
            { "zhenghang", 0.55, Zhenghang },
            { "SameColor", 1.2, SameColor },
            { "getcoin", 0.42, GetCoin },
            { "addtime", 0.6, AddTime },
            { "hurry", 0.3, Hurry },
            { "xuanfeng", 1.25, Xuanfeng },
            { "undo", 0.3, Undo },
            { "loudou", 1.0, Loudou },
            { "hammer", 0.5, Hammer },
            { "arrow", 0.6, Arrow },
            { "axe", 0.6, Axe },
            { "magic", 1.0, Magic },
            { "wheel", 0.72, Wheel },
            { "sword", 0.6, Sword },
            { "pickitem", 0.2, PickItem },
            { "btn", 0.1, Btn },
            { "btn_on", 0.1, BtnOn },
            { "Win", 2.5, Win },
            { "MissionFail", 2.4, MissionFail },
            { "UnlockNewMission", 2.2, UnlockNewMission },
        };
        list.insert(list.end(), rest.begin(), rest.end());
        return list;
    }();
    return effects;
}

} // namespace

const std::vector<std::string>& EffectLibrary::Names()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Effect& e : Table()) {
            list.push_back(e.name);
        }
        return list;
    }();
    return names;
}

Wave EffectLibrary::Make(const std::string& name)
{
    for (const Effect& e : Table()) {
        if (e.name == name) {
            Wave wave = Wave::OfSeconds(1, e.seconds);
            Prng prng(Prng::SeedFor(e.name.c_str()));
            e.recipe(wave, prng);
            return wave;
        }
    }
    throw std::invalid_argument("no sound effect named \"" + name + "\"");
}

} // namespace lumorisle::soundgen
