// The daily bonus arriving: its coins and hearts fly from the day's card to a purse at the top of the
// screen whose numbers count up, then the purse fades. Only looks; the bonus is paid already.
#pragma once

#include "engine/Math.h"

namespace lumorisle {

class BonusFlight {
public:
    static constexpr float FlightSeconds = 0.6f; // one coin's way to the purse
    static constexpr float StaggerSeconds = 0.08f; // between two coins leaving
    static constexpr float HoldSeconds = 0.6f; // the purse stays after the last coin arrived

    // from: where the coins start (world position of the day's card).
    static void Play(engine::Vec3 from, int coinsBefore, int coinsAfter, int livesBefore, int livesAfter);
};

} // namespace lumorisle
