// A small stereo room (parallel damped combs into all-passes) for the music's send bus.
#pragma once

#include "tools/soundgen/Wave.h"

namespace lumorisle::soundgen {

class Reverb {
public:
    // room: comb feedback 0..1 (longer tail when larger); damping: 0..1 (darker tail when larger).
    Reverb(double room, double damping)
        : room_(room)
        , damping_(damping)
    {
    }

    // Adds the reverberated dry signal (mono sum of its channels) to out, scaled by wet. On a looping
    // wave the room is run once around the loop first, so the tail at the start is the tail of the end.
    void Apply(const Wave& dry, Wave& out, double wet) const;

private:
    double room_;
    double damping_;
};

} // namespace lumorisle::soundgen
