// Plays one whole attempt headless with the simplest policy: at rest, make the first legal swap in board
// order; at the continue offer, give up. For benchmarks, level checks and the level tool.
#pragma once

#include "level/LevelAttempt.h"

namespace lumorisle {

struct AttemptResult {
    bool started = false;
    bool won = false;
    int stars = 0;       // the live star count when the attempt ended
    int moves = 0;       // moves used
    int seconds = 0;     // seconds used (time levels)
    int chipsLeft = 0;
    long frames = 0;
};

class AttemptBot {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    enum class Policy {
        FirstLegalMove, // the first swap that makes a line, in board order
        ChipSeeker,     // the swap whose lines clear most under the chips (a player who knows the goal)
    };

    enum class Stepping {
        Events,     // the still frames between two moments when something happens run at once
        EveryFrame, // every frame runs through Tick (the same games, slower)
    };

    // Plays level (world, map) of the loaded level file until it ends or maxFrames have run.
    // The host answers the level's world and map; a plain GamePlayHost plays 1-1.
    static AttemptResult Play(LevelAttempt& attempt, long maxFrames = 60L * 60 * 30,
                              Policy policy = Policy::FirstLegalMove, Stepping stepping = Stepping::Events);
    // The swap the policy makes on this board; false when there is none.
    static bool Choose(const Board& board, Policy policy, Point& from, Point& to);
};

} // namespace lumorisle
