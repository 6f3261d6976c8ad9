// The voices the effects and the music are played on: steel pan, marimba, bells, bass, hand
// percussion and a few foley gestures (whooshes, thumps, cracks).
#pragma once

#include "tools/soundgen/Prng.h"
#include "tools/soundgen/Wave.h"

namespace lumorisle::soundgen {

class Instruments {
public:
    // Tuned steel drum: near-harmonic partials, bright strike, mellow ring. length in seconds.
    static void SteelPan(
        Wave& wave, double start, double hz, double gain, double pan = 0.0, double length = 1.6);
    // Wooden bar: fundamental plus the bar's high, quickly dying overtones.
    static void Marimba(
        Wave& wave, double start, double hz, double gain, double pan = 0.0, double length = 0.9);
    // Small glassy bell; decay is the fundamental's time constant in seconds.
    static void Bell(Wave& wave, double start, double hz, double gain, double decay, double pan = 0.0);
    // Round plucked bass note lasting length seconds.
    static void Bass(Wave& wave, double start, double hz, double length, double gain);
    static void Kick(Wave& wave, double start, double gain);
    static void Shaker(Wave& wave, double start, double gain, double pan, Prng& prng);
    // Hand drum: an open tone, or with slap a sharper, shorter hit.
    static void Conga(Wave& wave, double start, double hz, double gain, bool slap, double pan, Prng& prng);
    static void Claves(Wave& wave, double start, double gain, double pan);

    // Air moving past: band-passed noise sweeping fromHz → toHz with a swell over length seconds.
    static void Whoosh(
        Wave& wave, double start, double length, double fromHz, double toHz, double gain, Prng& prng);
    // A low body hit: a sine dropping fromHz → toHz, dying with the decay time constant.
    static void Thump(Wave& wave, double start, double fromHz, double toHz, double decay, double gain);
    // A short noise snap around centreHz (wood cracking, impacts).
    static void Crack(Wave& wave, double start, double centreHz, double decay, double gain, Prng& prng);
};

} // namespace lumorisle::soundgen
