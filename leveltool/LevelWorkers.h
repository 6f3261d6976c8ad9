// Plays a list of levels on all cores: worker processes, each with its own random source, bot and copy
// of the level file, take the levels one after the other; the results come back in list order.
#pragma once

#include <functional>
#include <vector>

#include "leveltool/LevelPlayer.h"

namespace lumorisle::levels {

struct LevelJob {
    int world = 0, map = 0;
};

class LevelWorkers {
public:
    // The number of workers when none is asked for: the machine's cores.
    static int DefaultJobs();
    // Plays every job with a fresh bot `options.bot` in `jobs` worker processes (1: in this process) and
    // calls `done` for each job in list order, as soon as it and all before it are played. Every
    // attempt is seeded by its level and number, so the results do not depend on `jobs`. False when a
    // worker could not be started or did not finish.
    static bool Play(const std::vector<LevelJob>& list, const PlayOptions& options, int jobs,
        const std::function<void(size_t index, const LevelStats& stats)>& done);
};

} // namespace lumorisle::levels
