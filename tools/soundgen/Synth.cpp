// Building blocks for synthesized sounds: tones, filtered noise and struck bars, drawn into a Wave.
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumorisle::soundgen {
namespace {

// Draws sounds into a Wave sample by sample. Tone, Noise and Struck share one scheme: turn start
// and length into frames, compute a value for each frame, shape it with an envelope and EdgeTaper,
// and hand it to AddPanned. The Curve factories supply the time-varying inputs, called with
// seconds since the sound's own start. Phases and filters are local to a call, so sounds do not
// affect each other, except that Noise advances the caller's Prng.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Start and end tapers that every drawn sound gets, so nothing begins or stops on a step.
double EdgeTaper(double t, double length)
{
    const double in = 0.001;
    // The fade-out takes at most a quarter of the sound: 6 ms from a length of 24 ms upwards, but
    // 2.5 ms for a 10 ms sound.
    const double out = std::min(0.006, length * 0.25);
    double g = 1.0;
    if (t < in) {
        g *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / in);
    }
    const double left = length - t;
    if (left < out) {
        // Clamping holds the gain at 0 past the end, where the cosine would start to rise again.
        g *= 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(left, 0.0) / out);
    }
    return g;
}

// Band-limited step correction for saw and square edges.
double PolyBlep(double phase, double step)
{
    // The correction covers one step either side of the wrap: it climbs from 0 to 1 just before,
    // jumps to -1 and returns to 0. Subtracted from the saw, it makes both sides of the jump meet
    // at 0.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Oscillator(Shape shape, double phase, double step)
{
    switch (shape) {
    case Shape::Sine:
        return std::sin(kTwoPi * phase);
    case Shape::Triangle:
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Shape::Saw:
        return 2.0 * phase - 1.0 - PolyBlep(phase, step);
    case Shape::Square: {
        double v = phase < 0.5 ? 1.0 : -1.0;
        v += PolyBlep(phase, step);
        // The falling edge lies half a cycle on, so the phase is shifted by 0.5 and the sign
        // reversed.
        v -= PolyBlep(std::fmod(phase + 0.5, 1.0), step);
        return v;
    }
    }
    return 0.0;
}

long long FirstFrame(double start)
{
    return std::llround(start * kSampleRate);
}

long long FrameCount(double length)
{
    return static_cast<long long>(std::ceil(length * kSampleRate));
}

} // namespace

Curve Synth::Constant(double value)
{
    return [value](double) { return value; };
}

Curve Synth::Glide(double from, double to, double time)
{
    return [=](double t) {
        // Testing the end first also means a time of 0 never reaches the division.
        if (t >= time) {
            return to;
        }
        // Equal times give equal ratios, so pitch moves evenly: 400 to 100 over 1 s passes 200 at
        // 0.5 s. Both ends must be non-zero and of the same sign.
        return from * std::pow(to / from, std::max(t, 0.0) / time);
    };
}

Curve Synth::Ramp(double from, double to, double time)
{
    return [=](double t) {
        if (t >= time) {
            return to;
        }
        return from + (to - from) * std::max(t, 0.0) / time;
    };
}

Curve Synth::Percussive(double attack, double decay)
{
    return [=](double t) {
        if (t < attack) {
            return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
        }
        // decay is the time to fall to 1/e, about 37 %, not to silence; the drawn length decides
        // where the sound ends.
        return std::exp(-(t - attack) / decay);
    };
}

Curve Synth::Swell(double attack, double hold, double release)
{
    return [=](double t) {
        if (t < attack) {
            return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
        }
        if (t < attack + hold) {
            return 1.0;
        }
        // With attack 0.1, hold 0.3 and release 0.2, t = 0.5 gives r = 0.1, halfway down the
        // release, so the gain is 0.5.
        const double r = t - attack - hold;
        if (r < release) {
            return 0.5 + 0.5 * std::cos(std::numbers::pi * r / release);
        }
        return 0.0;
    };
}

double Synth::MidiToHz(double note)
{
    // Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz; fractions of a note work
    // too.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void Synth::Tone(Wave& wave, const ToneSpec& params)
{
    const long long first = FirstFrame(params.start);
    const long long count = FrameCount(params.length);
    Svf filter(FilterMode::Lowpass);
    double phase = 0.0;
    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double step = std::clamp(params.frequency(t) / kSampleRate, 0.0, 0.49);
        double v = Oscillator(params.shape, phase, std::max(step, 1e-9));
        // Phase is accumulated rather than computed from t, so a changing frequency bends the wave
        // without jumps. Wrapping keeps it in [0, 1), the range Oscillator expects.
        phase += step;
        phase -= std::floor(phase);
        if (params.lowpass) {
            v = filter.Process(v, params.lowpass(t), params.resonance);
        }
        v *= params.amplitude(t) * params.gain * EdgeTaper(t, params.length);
        wave.AddPanned(first + i, v, params.pan);
    }
}

void Synth::Noise(Wave& wave, const NoiseSpec& params, Prng& prng)
{
    const long long first = FirstFrame(params.start);
    const long long count = FrameCount(params.length);
    Svf filter(params.mode);
    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // One random value is drawn per frame, so changing a sound's length shifts all later noise
        // taken from the same Prng.
        double v = filter.Process(prng.Bipolar(), params.cutoff(t), params.resonance);
        v *= params.amplitude(t) * params.gain * EdgeTaper(t, params.length);
        wave.AddPanned(first + i, v, params.pan);
    }
}

void Synth::Struck(Wave& wave, const StruckSpec& params)
{
    const long long first = FirstFrame(params.start);
    const long long count = FrameCount(params.length);
    std::vector<double> phases(params.partials.size(), 0.0);
    std::vector<double> decayPerFrame;
    std::vector<double> levels;
    for (const Partial& p : params.partials) {
        // Multiplying by this factor once per frame brings a partial to 1/e after its decay time,
        // without an exp for every sample. The decay must be above 0.
        decayPerFrame.push_back(std::exp(-1.0 / (p.decay * kSampleRate)));
        levels.push_back(p.amplitude);
    }
    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double bend = 1.0;
        if (params.vibratoDepth > 0.0) {
            bend += params.vibratoDepth * std::sin(kTwoPi * params.vibratoRate * t);
        }
        double v = 0.0;
        for (std::size_t p = 0; p < params.partials.size(); ++p) {
            const double step = params.frequency * params.partials[p].ratio * bend / kSampleRate;
            // Partials too close to half the sample rate are muted, as they would alias. Their
            // phase and level still advance, so one that vibrato brings back under the limit
            // carries on in place.
            if (step < 0.45) {
                v += levels[p] * std::sin(kTwoPi * phases[p]);
            }
            phases[p] += step;
            phases[p] -= std::floor(phases[p]);
            levels[p] *= decayPerFrame[p];
        }
        double env = EdgeTaper(t, params.length);
        if (t < params.attack) {
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / params.attack);
        }
        wave.AddPanned(first + i, v * env * params.gain, params.pan);
    }
}

} // namespace lumorisle::soundgen
