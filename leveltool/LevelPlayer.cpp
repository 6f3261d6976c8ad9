// Driving one attempt frame by frame with a bot's swaps, as a player's presses would.
#include "leveltool/LevelPlayer.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include "engine/Random.h"
#include "level/GamePlayHost.h"
#include "leveltool/LegalMoves.h"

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

// Playing time as whole frames and thinking pauses.
class PlayClock {
public:
    explicit PlayClock(const PlayOptions& options)
        : frame_(options.frameSeconds)
        , think_(options.thinkSeconds)
    {
    }
    void AddFrames(long n) { frames_ += n; }
    void AddThink() { ++thinks_; }
    double Seconds() const { return SecondsAfter(0); }
    // Frames (1 or more) after which more than `limit` seconds have gone.
    long FramesToPass(double limit) const
    {
        long n = static_cast<long>((limit - SecondsAfter(0)) / frame_);
        n = std::max(n, 1L);
        while (n > 1 && SecondsAfter(n - 1) > limit) --n;
        while (SecondsAfter(n) <= limit) ++n;
        return n;
    }

private:
    double SecondsAfter(long n) const
    {
        return static_cast<double>(frames_ + n) * frame_ + static_cast<double>(thinks_) * think_;
    }
    double frame_, think_;
    long frames_ = 0, thinks_ = 0;
};

std::uint64_t Mix(std::uint64_t h, std::uint64_t v)
{
    return SplitMix(h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)));
}

std::uint64_t TraceBoard(std::uint64_t h, const Board& board, long frame)
{
    h = Mix(h, static_cast<std::uint64_t>(frame));
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c) {
            const Jewel& j = board.At(r, c);
            h = Mix(h,
                static_cast<std::uint64_t>(j.Kind() + 8) | static_cast<std::uint64_t>(j.buff) << 8
                    | static_cast<std::uint64_t>(j.dot) << 16
                    | static_cast<std::uint64_t>(j.timeLimit + 2) << 24
                    | static_cast<std::uint64_t>(j.Action) << 40
                    | static_cast<std::uint64_t>(j.chipNo) << 48);
        }
    return h;
}

std::uint64_t TraceSwap(std::uint64_t h, const Board& board, const SwapMove& move, long frame)
{
    h = TraceBoard(h, board, frame);
    return Mix(
        h, static_cast<std::uint64_t>(move.from.X * 512 + move.from.Y * 64 + move.to.X * 8 + move.to.Y));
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
    // Time is counted in frames and thinking pauses, so the frame at which a limit is passed is known
    // before the frames are run.
    PlayClock sinceSwap(options), played(options);
    while (!attempt->isFail && !attempt->isComplete) {
        bool think = false;
        // A player moves only while something is left of the limit; in the second of grace after a
        // collected chip the stop check waits, and a move made then would be one the level never gave.
        if (attempt->IsAtRest() && board.FirstPressPosition == Jewel::DefaultPosition
            && LimitLeft(attempt->timeStepStar)) {
            if (!thought && options.thinkSeconds > 0) {
                // The board is still, so one long frame is the same as many short ones.
                think = true;
                thought = true;
            } else if (std::optional<SwapMove> move = bot.Choose(*attempt)) {
                if (options.trace) out.trace = TraceSwap(out.trace, board, *move, out.frames);
                board.At(move->from.X, move->from.Y).OnPointerDown({ 0, 0 });
                board.At(move->to.X, move->to.Y).OnPointerDown({ 0, 0 });
                if (move->IsCounted()) ++out.moves;
                thought = false;
                sinceSwap = PlayClock(options);
            }
        }
        if (think) {
            attempt->Tick(options.thinkSeconds);
            sinceSwap.AddThink();
            played.AddThink();
        } else {
            long most = std::min(
                sinceSwap.FramesToPass(options.stallSeconds), played.FramesToPass(options.mostSeconds));
            int ran = options.everyFrame ? 0
                                         : attempt->SkipQuietFrames(options.frameSeconds,
                                             static_cast<int>(std::min<long>(most, 1 << 20)));
            if (ran == 0) {
                attempt->Tick(options.frameSeconds);
                ran = 1;
            }
            sinceSwap.AddFrames(ran);
            played.AddFrames(ran);
            out.frames += ran;
        }
        // The continue offer is declined: boosters and coins are not the bot's to use.
        if (attempt->CurGameState == GameState::Pause && !attempt->PauseFromScreen()) attempt->UnSave();
        if (sinceSwap.Seconds() > options.stallSeconds || played.Seconds() > options.mostSeconds) {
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
    if (options.trace) out.trace = TraceBoard(out.trace, board, out.frames);
    return out;
}

namespace {

// The bot with some of its swaps replaced by random ones, drawn from a source of its own.
class VariedBot : public LevelBot {
public:
    VariedBot(LevelBot& base, std::uint64_t seed, double noise)
        : base_(base)
        , random_(seed)
        , noise_(noise)
    {
    }
    std::string Name() const override { return base_.Name() + " varied"; }
    std::optional<SwapMove> Choose(const BotView& view) override
    {
        view.board.LegalMoves(moves_);
        if (moves_.empty()) return std::nullopt;
        if (static_cast<double>(random_() >> 11) * 0x1.0p-53 < noise_)
            return moves_[random_() % moves_.size()];
        return base_.Choose(view);
    }

private:
    LevelBot& base_;
    std::mt19937_64 random_;
    double noise_;
    std::vector<SwapMove> moves_;
};

} // namespace

LevelStats LevelPlayer::PlayLevel(int world, int map, LevelBot& bot, const PlayOptions& options)
{
    LevelStats stats;
    stats.world = world;
    stats.map = map;
    auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < options.runs; ++run)
        stats.Add(PlayOnce(world, map, bot, options, RunSeed(options.seed, world, map, run)));
    int boards = std::min(options.luckBoards, options.runs);
    if (options.luckChoices >= 2) {
        int needed = options.luckChoices - (options.luckChoices >= 4 ? 1 : 0);
        for (int b = 0; b < boards; ++b) {
            bool won = stats.runWins[static_cast<size_t>(b)] == '1';
            std::uint64_t seed = RunSeed(options.seed, world, map, b);
            int agree = 1;
            for (int v = 1; v < options.luckChoices; ++v) {
                VariedBot varied(bot, SplitMix(seed ^ static_cast<std::uint64_t>(v)), options.choiceNoise);
                AttemptOutcome o = PlayOnce(world, map, varied, options, seed);
                stats.moves += o.moves;
                agree += o.won == won;
            }
            if (agree >= needed) ++(won ? stats.decidedWon : stats.decidedLost);
        }
        stats.luckBoards = boards;
    }
    stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return stats;
}

} // namespace lumorisle::levels
