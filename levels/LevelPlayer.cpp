// Driving one attempt frame by frame with a bot's swaps, as a player's presses would.
#include "levels/LevelPlayer.h"

#include <memory>

#include "engine/Random.h"
#include "level/GamePlayHost.h"

namespace lumorisle::levels {

namespace {

// The app around a headless attempt: it only says which level to play; nothing is shown or paid.
class ToolHost : public GamePlayHost {
public:
    ToolHost(int world, int map)
        : world_(world)
        , map_(map)
    {
    }
    int WorldNo() const override { return world_; }
    int MapNo() const override { return map_; }

private:
    int world_, map_;
};

std::uint64_t SplitMix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

bool LimitLeft(const GameTimeStepStar& t)
{
    return t.AorB ? t.TimeLeft > 0 : t.MoveLeft > 0;
}

// Chips on the board plus chips collected. Fewer than the level's chips means one was overwritten by a
// falling piece, and the level can no longer be won.
int ChipsAccountedFor(const Board& board)
{
    int n = 0;
    for (const Jewel& j : board.cells) n += j.isIntial && j.kind == JewelKind::chip;
    for (bool collected : board.ChipFlying) n += collected;
    return n;
}

} // namespace

std::uint64_t LevelPlayer::RunSeed(std::uint64_t seed, int world, int map, int run)
{
    std::uint64_t key = (static_cast<std::uint64_t>(world) << 48) ^ (static_cast<std::uint64_t>(map) << 32)
        ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(run));
    return SplitMix(SplitMix(seed) ^ key);
}

AttemptOutcome LevelPlayer::PlayOnce(
    int world, int map, LevelBot& bot, const PlayOptions& options, std::uint64_t runSeed)
{
    AttemptOutcome out;
    engine::Random::Seed(runSeed);
    ToolHost host(world, map);
    auto attempt = std::make_unique<LevelAttempt>(&host);
    if (!attempt->GameIntial()) return out;
    out.started = true;
    out.timeLevel = attempt->timeStepStar.AorB;

    Board& board = attempt->board;
    bool thought = false;
    float sinceSwap = 0, playedSeconds = 0;
    while (!attempt->isFail && !attempt->isComplete) {
        float step = options.frameSeconds;
        // A player moves only while something is left of the limit; in the second of grace after a
        // collected chip the stop check waits, and a move made then would be one the level never gave.
        if (attempt->IsAtRest() && board.FirstPressPosition == Jewel::DefaultPosition
            && LimitLeft(attempt->timeStepStar)) {
            if (!thought && options.thinkSeconds > 0) {
                // The board is still, so one long frame is the same as many short ones.
                step = options.thinkSeconds;
                thought = true;
            } else if (std::optional<SwapMove> move = bot.Choose(*attempt)) {
                board.At(move->from.X, move->from.Y).OnPointerDown({ 0, 0 });
                board.At(move->to.X, move->to.Y).OnPointerDown({ 0, 0 });
                if (move->IsCounted()) ++out.moves;
                thought = false;
                sinceSwap = 0;
            }
        }
        attempt->Tick(step);
        sinceSwap += step;
        // The continue offer is declined: boosters and coins are not the bot's to use.
        if (attempt->CurGameState == GameState::Pause && !attempt->PauseFromScreen()) attempt->UnSave();
        playedSeconds += step;
        if (sinceSwap > options.stallSeconds || playedSeconds > options.mostSeconds) {
            out.stalled = true;
            break;
        }
        if (ChipsAccountedFor(board) < board.TotalChipsCount) {
            out.chipLost = true;
            break;
        }
    }
    const GameTimeStepStar& t = attempt->timeStepStar;
    out.won = attempt->isComplete;
    out.stars = out.won ? (t.StarCount <= 0 ? 1 : t.StarCount) : 0;
    out.used = t.AorB ? t.MainCountTime : t.MainCountStep;
    return out;
}

LevelStats LevelPlayer::PlayLevel(int world, int map, LevelBot& bot, const PlayOptions& options)
{
    LevelStats stats;
    stats.world = world;
    stats.map = map;
    for (int run = 0; run < options.runs; ++run)
        stats.Add(PlayOnce(world, map, bot, options, RunSeed(options.seed, world, map, run)));
    return stats;
}

} // namespace lumorisle::levels
