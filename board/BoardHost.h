// What the board engine asks of the screen around it: the sound switch, sounds, rewards and pictures.
// Every call has a do-nothing default, so a headless board (tests, bots, the level tool) needs none.
#pragma once

#include <string>

#include "board/Jewel.h"

namespace lumorisle {

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // The player's sound switch; sounds and their throttles only run while it is on.
    virtual bool SoundOn() const { return false; }
    virtual void PlaySound(const std::string& /*name*/) {}

    // A coin pickup reached the coin counter.
    virtual void AddMoney(int /*coins*/) {}
    // A time pickup reached the limit widget: 15 seconds and 5 moves back.
    virtual void CreditLimit() {}

    // Pictures. Positions are local positions in the board containers.
    // The containers and all 64 cell objects were made anew (a level start).
    virtual void OnBoardBuilt() {}
    // A burst of fragments: of a kind (colour, wood, stone), or of an overlay when dot is Lock or Frozen.
    virtual void OnBurst(Vec2 /*position*/, int /*kind*/, Dot /*dot*/, bool /*behind*/) {}
    // The creation flash of a newborn special.
    virtual void OnCreateBuffEffect(Vec2 /*position*/) {}
    // The animation of a firing special (bomb blast, row or column beam), rotated by degrees.
    virtual void OnBuffEffect(Buff /*buff*/, Vec2 /*position*/, float /*rotation*/) {}
    // A same-colour beam from one cell to another.
    virtual void OnBeam(Vec2 /*from*/, Vec2 /*to*/) {}
    // A coin (type 1) or time (type 2) pickup starts its flight from a cell.
    virtual void OnPickupFlight(int /*type*/, Vec2 /*from*/) {}
    // The pickup arrived: its counter pulses.
    virtual void OnPickupArrived(int /*type*/) {}
    // Chip no (from 1) was collected at the bottom row and flies to its goal icon.
    virtual void OnChipFlight(int /*no*/, Vec2 /*from*/) {}
    // A collected chip's icon arrived; the goal text changed.
    virtual void OnChipCounted(int /*no*/) {}
    // A reshuffled cell object's picture travels to its new place (1.8 s).
    virtual void OnReshuffleMove(const Jewel& /*jewel*/, Vec2 /*target*/) {}
};

} // namespace lumorisle
