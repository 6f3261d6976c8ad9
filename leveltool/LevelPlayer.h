// Plays attempts at the levels of the loaded level file with a bot, headless: on the level tool's compact
// rules (CompactAttempt), or on the game's own board engine and attempt state machine, which play the
// very same games. Same seed, same games. The attempt runs in frames of frameSeconds; by default the
// still frames between two moments when something happens are run at once, which gives the very same
// games as running every frame.
#pragma once

#include <cstdint>
#include <string>

#include "leveltool/LevelBot.h"
#include "leveltool/LevelStats.h"
#include "leveltool/LookaheadBot.h"

namespace lumorisle::levels {

struct PlayOptions {
    int runs = 100; // attempts per level
    std::uint64_t seed = 1; // every attempt is seeded from this, its level and its number
    std::string bot = "greedy";
    LookaheadSettings lookahead; // the lookahead bot's strength and cost
    float frameSeconds = 1.0f / 60; // the frame time of the attempt's clock and animations
    float thinkSeconds = 1.5f; // the bot's thinking time before each swap; the clock runs meanwhile
    float stallSeconds = 120; // an attempt with no swap for this long is counted as lost
    float mostSeconds = 3600; // and so is one still going after this long (time pickups give moves back)
    // Luck: the first boards of the first luckBoards runs are replayed luckChoices - 1 more times, each
    // time a share choiceNoise of the bot's swaps replaced by random ones (from a source of the replay's
    // own); a board whose replays end as the run did, all but one at most, decided the attempt.
    int luckBoards = 20;
    int luckChoices = 5;
    double choiceNoise = 0.25;
    bool everyFrame = false; // run every frame with Tick instead of skipping the still ones (for checks)
    // Play on the game's own Board and LevelAttempt instead of the level tool's compact rules (the same
    // games, far slower: for checks).
    bool gameBoard = false;
    bool trace = false; // fill AttemptOutcome::trace
};

// How one attempt ended.
struct AttemptOutcome {
    bool started = false;
    bool won = false;
    bool stalled = false; // no swap for PlayOptions::stallSeconds (a board that reshuffles without end), or
                          // still going after PlayOptions::mostSeconds
    bool chipLost = false; // a chip vanished from the board uncollected: the attempt could never be won
    int stars = 0; // 1..3 for a win (as the end screen gives them), 0 otherwise
    int used = 0; // moves used, or seconds on a time level
    bool timeLevel = false;
    int moves = 0; // swaps counted
    long frames = 0; // frames of PlayOptions::frameSeconds run, think time not counted
    // With PlayOptions::trace: a digest of every swap made, the frame it was made in and the board it was
    // made on, and of the board at the end; two ways of playing that agree on it played the same game.
    std::uint64_t trace = 0;

    bool operator==(const AttemptOutcome&) const = default;
};

class LevelPlayer {
public:
    // The seed of attempt `run` (from 0) at level world-map.
    static std::uint64_t RunSeed(std::uint64_t seed, int world, int map, int run);

    // One attempt at level world-map of GameConfigModel::LevelSetting.
    static AttemptOutcome PlayOnce(
        int world, int map, LevelBot& bot, const PlayOptions& options, std::uint64_t runSeed);
    // options.runs attempts at one level.
    static LevelStats PlayLevel(int world, int map, LevelBot& bot, const PlayOptions& options);
};

} // namespace lumorisle::levels
