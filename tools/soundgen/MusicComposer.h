// The background music: a relaxed island groove (steel pan tune, marimba, bass, hand percussion)
// written as a seamless stereo loop.
#pragma once

#include "tools/soundgen/Wave.h"

namespace lumorisle::soundgen {

class MusicComposer {
public:
    static constexpr int kBeatsPerMinute = 105;
    static constexpr int kBars = 32;
    // 105 beats a minute makes a sixteenth exactly 6300 samples, so every note starts on a whole sample
    // and the loop is a whole number of bars long.
    static constexpr int kFramesPerSixteenth = kSampleRate * 60 / kBeatsPerMinute / 4;

    // The whole tune as a looping stereo wave, 32 bars (about 73 s), unmastered. Notes ringing past
    // the last bar are carried round into the first, so the loop joins without a seam.
    static Wave Compose();
};

} // namespace lumorisle::soundgen
