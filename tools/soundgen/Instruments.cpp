// The voices the effects and the music are played on: steel pan, marimba, bells, bass, hand
// percussion and a few foley gestures (whooshes, thumps, cracks).
#include "tools/soundgen/Instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Synth.h"

namespace lumorisle::soundgen {

// Renders each voice by filling a Synth spec with fixed timbre numbers plus the caller's start,
// pitch and gain, then passing it on with the target wave. Pitched bars, pans and bells are lists
// of partials, each a frequency ratio, a level and a decay time; drums, bass and thumps are
// enveloped tones, and air and impact sounds are filtered noise. Bass and Conga layer two renders
// at the same start. No voice keeps state of its own, but the noise voices share the caller's
// Prng, so reordering their calls can change the samples.
void Instruments::SteelPan(Wave& wave, double start, double hz, double gain, double pan, double length)
{
    // Pans are tuned so the second and third modes sit on the octave and the twelfth; the slight
    // mistuning gives the shimmer.
    StruckSpec s;
    s.start = start;
    s.frequency = hz;
    s.partials = { { 1.0, 1.0, 0.55 }, { 2.004, 0.55, 0.30 }, { 2.997, 0.30, 0.16 }, { 4.01, 0.14, 0.08 },
        { 5.03, 0.06, 0.04 } };
    s.attack = 0.003;
    s.length = length;
    s.gain = gain;
    s.pan = pan;
    Synth::Struck(wave, s);
}

void Instruments::Marimba(Wave& wave, double start, double hz, double gain, double pan, double length)
{
    StruckSpec s;
    s.start = start;
    s.frequency = hz;
    // The upper modes sit off the harmonic series and die far sooner than the fundamental, so they
    // colour only the strike.
    s.partials = { { 1.0, 1.0, 0.30 }, { 3.93, 0.30, 0.05 }, { 9.24, 0.10, 0.015 } };
    s.attack = 0.002;
    s.length = length;
    s.gain = gain;
    s.pan = pan;
    Synth::Struck(wave, s);
}

void Instruments::Bell(Wave& wave, double start, double hz, double gain, double decay, double pan)
{
    StruckSpec s;
    s.start = start;
    s.frequency = hz;
    // Every decay is a fraction of the argument, so the whole timbre stretches together: decay 0.5
    // gives 0.5, 0.25, 0.15, 0.1 and 0.06 s.
    s.partials = { { 1.0, 1.0, decay }, { 2.0, 0.40, decay * 0.5 }, { 3.01, 0.22, decay * 0.3 },
        { 4.17, 0.12, decay * 0.2 }, { 5.43, 0.06, decay * 0.12 } };
    s.attack = 0.0015;
    // Six time constants take the fundamental to about 0.25 % of its level; the 3 s cap takes over
    // once decay passes 0.5.
    s.length = std::min(decay * 6.0, 3.0);
    s.gain = gain;
    s.pan = pan;
    Synth::Struck(wave, s);
}

void Instruments::Bass(Wave& wave, double start, double hz, double length, double gain)
{
    ToneSpec body;
    body.start = start;
    body.length = length;
    body.frequency = Synth::Constant(hz);
    body.amplitude = [length](double t) {
        // Notes under 30 ms shorten the attack to a fifth of their length, so a 20 ms note still
        // peaks after 4 ms.
        const double attack = std::min(0.006, length * 0.2);
        if (t < attack) {
            return t / attack;
        }
        // The level settles towards 0.55 instead of zero, which keeps a long note sounding; 0.12 s
        // after the attack it is about 0.72.
        return 0.55 + 0.45 * std::exp(-(t - attack) / 0.12);
    };
    body.gain = gain;
    Synth::Tone(wave, body);
    // A triangle an octave up, filtered, gives the pluck some definition on small speakers.
    ToneSpec edge = body;
    // The copy inherits start and length from body, so anything set on body above also reaches
    // this layer unless it is replaced here.
    edge.frequency = Synth::Constant(hz * 2.0);
    edge.shape = Shape::Triangle;
    edge.amplitude = Synth::Percussive(0.004, 0.09);
    edge.lowpass = Synth::Glide(1800.0, 500.0, 0.15);
    edge.gain = gain * 0.5;
    Synth::Tone(wave, edge);
}

void Instruments::Kick(Wave& wave, double start, double gain)
{
    ToneSpec t;
    t.start = start;
    t.length = 0.32;
    t.frequency = Synth::Glide(120.0, 48.0, 0.12);
    t.amplitude = Synth::Percussive(0.002, 0.09);
    t.gain = gain;
    Synth::Tone(wave, t);
}

void Instruments::Shaker(Wave& wave, double start, double gain, double pan, Prng& prng)
{
    NoiseSpec n;
    n.start = start;
    n.length = 0.07;
    n.amplitude = Synth::Percussive(0.008, 0.018);
    n.mode = FilterMode::Highpass;
    n.cutoff = Synth::Constant(6500.0);
    n.resonance = 0.7;
    n.gain = gain;
    n.pan = pan;
    Synth::Noise(wave, n, prng);
}

void Instruments::Conga(Wave& wave, double start, double hz, double gain, bool slap, double pan, Prng& prng)
{
    ToneSpec t;
    t.start = start;
    t.length = slap ? 0.12 : 0.35;
    // The pitch starts 12 % sharp and settles within 30 ms, as a struck skin does: 200 Hz begins
    // at 224.
    t.frequency = Synth::Glide(hz * 1.12, hz, 0.03);
    t.amplitude = Synth::Percussive(0.001, slap ? 0.035 : 0.10);
    t.gain = gain;
    t.pan = pan;
    Synth::Tone(wave, t);
    NoiseSpec n;
    n.start = start;
    n.length = 0.05;
    n.amplitude = Synth::Percussive(0.0005, slap ? 0.012 : 0.005);
    n.mode = FilterMode::Bandpass;
    n.cutoff = Synth::Constant(slap ? 3200.0 : 1500.0);
    n.resonance = 0.8;
    // A slap is mostly noise, an open tone mostly pitch: at gain 0.4 the noise gets 0.36 against
    // 0.14.
    n.gain = gain * (slap ? 0.9 : 0.35);
    n.pan = pan;
    Synth::Noise(wave, n, prng);
}

void Instruments::Claves(Wave& wave, double start, double gain, double pan)
{
    StruckSpec s;
    s.start = start;
    s.frequency = 2500.0;
    s.partials = { { 1.0, 1.0, 0.025 }, { 2.71, 0.2, 0.01 } };
    s.attack = 0.0005;
    s.length = 0.15;
    s.gain = gain;
    s.pan = pan;
    Synth::Struck(wave, s);
}

void Instruments::Whoosh(
    Wave& wave, double start, double length, double fromHz, double toHz, double gain, Prng& prng)
{
    NoiseSpec n;
    n.start = start;
    n.length = length;
    // Rise and fall add up to length with no hold between them; 0.4 s splits into 0.18 up and 0.22
    // down.
    n.amplitude = Synth::Swell(length * 0.45, 0.0, length * 0.55);
    n.mode = FilterMode::Bandpass;
    n.cutoff = Synth::Glide(fromHz, toHz, length);
    n.resonance = 1.8;
    n.gain = gain;
    Synth::Noise(wave, n, prng);
}

void Instruments::Thump(Wave& wave, double start, double fromHz, double toHz, double decay, double gain)
{
    ToneSpec t;
    t.start = start;
    t.length = decay * 6.0;
    // The glide is tied to decay so that the drop happens while the hit is still audible.
    t.frequency = Synth::Glide(fromHz, toHz, decay * 1.5);
    t.amplitude = Synth::Percussive(0.0015, decay);
    t.gain = gain;
    Synth::Tone(wave, t);
}

void Instruments::Crack(Wave& wave, double start, double centreHz, double decay, double gain, Prng& prng)
{
    NoiseSpec n;
    n.start = start;
    // The extra 2 ms leaves room for the attack even when decay is tiny.
    n.length = decay * 6.0 + 0.002;
    n.amplitude = Synth::Percussive(0.0003, decay);
    n.mode = FilterMode::Bandpass;
    n.cutoff = Synth::Constant(centreHz);
    n.resonance = 1.1;
    n.gain = gain;
    Synth::Noise(wave, n, prng);
}

} // namespace lumorisle::soundgen
