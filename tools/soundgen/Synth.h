// Building blocks for synthesized sounds: tones, filtered noise and struck bars, drawn into a Wave.
#pragma once

#include <functional>
#include <vector>

#include "tools/soundgen/Prng.h"
#include "tools/soundgen/Svf.h"
#include "tools/soundgen/Wave.h"

namespace lumorisle::soundgen {

// A value against the time in seconds since the sound it shapes began.
using Curve = std::function<double(double)>;

enum class Shape { Sine, Triangle, Saw, Square };

struct ToneSpec {
    double start = 0.0; // seconds from the start of the wave
    double length = 0.1; // seconds; the last few milliseconds are tapered to silence
    Curve frequency; // Hz
    Curve amplitude; // linear gain
    Shape shape = Shape::Sine;
    Curve lowpass; // cutoff in Hz; empty leaves the tone unfiltered
    double resonance = 0.7; // filter Q
    double gain = 1.0;
    double pan = 0.0; // -1 left .. 1 right; ignored by mono waves
};

struct NoiseSpec {
    double start = 0.0;
    double length = 0.1;
    Curve amplitude;
    FilterMode mode = FilterMode::Bandpass;
    Curve cutoff; // Hz
    double resonance = 1.0; // filter Q
    double gain = 1.0;
    double pan = 0.0;
};

// One mode of a struck bar, bell or pan.
struct Partial {
    double ratio; // frequency relative to the fundamental
    double amplitude; // linear, relative to the other partials
    double decay; // seconds for the partial to fall to 1/e
};

struct StruckSpec {
    double start = 0.0;
    double frequency = 440.0; // fundamental, Hz
    std::vector<Partial> partials;
    double attack = 0.002; // seconds of raised-cosine rise
    double length = 1.0; // seconds before the tail is tapered off
    double gain = 1.0;
    double pan = 0.0;
    double vibratoDepth = 0.0; // frequency ratio swing, e.g. 0.004
    double vibratoRate = 0.0; // Hz
};

class Synth {
public:
    static Curve Constant(double value);
    // Moves from one value to another by equal ratios over time seconds, then holds (pitch glides).
    static Curve Glide(double from, double to, double time);
    // Moves linearly over time seconds, then holds.
    static Curve Ramp(double from, double to, double time);
    // Rises over attack seconds, then falls exponentially with the decay time constant.
    static Curve Percussive(double attack, double decay);
    // Raised-cosine rise over attack, hold, raised-cosine fall over release, then silence.
    static Curve Swell(double attack, double hold, double release);

    static double MidiToHz(double note);

    static void Tone(Wave& wave, const ToneSpec& params);
    static void Noise(Wave& wave, const NoiseSpec& params, Prng& prng);
    static void Struck(Wave& wave, const StruckSpec& params);
};

} // namespace lumorisle::soundgen
