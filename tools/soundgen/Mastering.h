// Final touches that make the sounds sit together: DC removal, edge fades, a peak limiter and
// loudness matching by RMS.
#pragma once

#include "tools/soundgen/Wave.h"

namespace lumorisle::soundgen {

struct LevelReport {
    double rmsDb = 0.0; // after mastering, dBFS (full-scale square = 0)
    double peakDb = 0.0; // after mastering, dBFS
    double limitedDb = 0.0; // deepest gain reduction the limiter applied, dB (0 = untouched)
};

class Mastering {
public:
    static double ToDb(double linear);
    static double FromDb(double db);

    // Removes any offset from zero (a 20 Hz high pass); non-looping waves only.
    static void RemoveDc(Wave& wave);
    // Raised-cosine fade-in and fade-out over the given seconds; non-looping waves only.
    static void FadeEdges(Wave& wave, double fadeIn, double fadeOut);
    // Smooth look-ahead limiter: no sample ends above ceiling (linear). Wraps around looping waves.
    // Returns the deepest gain reduction in dB.
    static double Limit(Wave& wave, double ceiling);
    // How loud the wave sounds: the loudest 200 ms (shorter sounds count as padded with silence, as the
    // ear integrates them), K-weighted so bass counts less and presence more, in dB against a full-scale
    // sine at 1 kHz ≈ −3.
    static double Loudness(const Wave& wave);
    // Brings the wave's RMS to targetRmsDb, limiting peaks to ceilingDb; a few rounds, because limiting
    // lowers the RMS again.
    static LevelReport Normalize(Wave& wave, double targetRmsDb, double ceilingDb);
};

} // namespace lumorisle::soundgen
