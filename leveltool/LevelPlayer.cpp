// Driving one attempt frame by frame with a bot's swaps, as a player's presses would.
#include "leveltool/LevelPlayer.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <random>

#include "board/GameConfigModel.h"
#include "engine/Random.h"
#include "level/GamePlayHost.h"
#include "leveltool/CompactAttempt.h"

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

// Playing time as whole frames and thinking pauses, against one limit in seconds.
class PlayClock {
public:
    PlayClock(const PlayOptions& options, double limit)
        : frame_(options.frameSeconds)
        , think_(options.thinkSeconds)
        , limit_(limit)
    {
        FindPassAt();
    }
    void AddFrames(long n) { frames_ += n; }
    void AddThink()
    {
        ++thinks_;
        FindPassAt();
    }
    // More than the limit has gone.
    bool Passed() const { return frames_ >= passAt_; }
    // Frames (1 or more) after which more than the limit has gone.
    long FramesToPass() const { return std::max(passAt_ - frames_, 1L); }

private:
    // The count of frames at which more than the limit has gone. Found again only after a thinking
    // pause: frames run meanwhile only bring the same frame nearer (and the loop asks every frame).
    void FindPassAt()
    {
        long n = static_cast<long>((limit_ - SecondsAfter(0)) / frame_);
        n = std::max(n, 0L);
        while (n > 0 && SecondsAfter(n - 1) > limit_) --n;
        while (SecondsAfter(n) <= limit_) ++n;
        passAt_ = frames_ + n;
    }
    double SecondsAfter(long n) const
    {
        return static_cast<double>(frames_ + n) * frame_ + static_cast<double>(thinks_) * think_;
    }
    double frame_, think_, limit_;
    long frames_ = 0, thinks_ = 0;
    long passAt_ = 0;
};

std::uint64_t Mix(std::uint64_t h, std::uint64_t v)
{
    return SplitMix(h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)));
}

std::uint64_t TraceBoard(std::uint64_t h, const CompactBoard& board, long frame)
{
    h = Mix(h, static_cast<std::uint64_t>(frame));
    for (const CompactCell& j : board.cells)
        h = Mix(h,
            static_cast<std::uint64_t>(j.kind + 8) | static_cast<std::uint64_t>(j.buff) << 8
                | static_cast<std::uint64_t>(j.dot) << 16 | static_cast<std::uint64_t>(j.timeLimit + 2) << 24
                | static_cast<std::uint64_t>(j.action) << 40 | static_cast<std::uint64_t>(j.chipNo) << 48);
    return h;
}

std::uint64_t TraceSwap(std::uint64_t h, const CompactBoard& board, const SwapMove& move, long frame)
{
    h = TraceBoard(h, board, frame);
    return Mix(
        h, static_cast<std::uint64_t>(move.from.X * 512 + move.from.Y * 64 + move.to.X * 8 + move.to.Y));
}

// An attempt on the game's own board and attempt state machine.
class GamePlay {
public:
    GamePlay(int world, int map, const PlayOptions&)
        : host_(world, map)
        , attempt_(std::make_unique<LevelAttempt>(&host_))
    {
        started_ = attempt_->GameIntial();
    }
    bool Started() const { return started_; }
    const GameTimeStepStar& Limit() const { return attempt_->timeStepStar; }
    bool Over() const { return attempt_->isFail || attempt_->isComplete; }
    bool Won() const { return attempt_->isComplete; }
    bool WaitsForSwap() const
    {
        return attempt_->IsAtRest() && attempt_->board.FirstPressPosition == Jewel::DefaultPosition;
    }
    const CompactBoard& Rules()
    {
        rules_.CopyFrom(attempt_->board);
        return rules_;
    }
    const std::vector<SwapMove>* Legal() { return nullptr; }
    void Press(const SwapMove& move)
    {
        attempt_->board.At(move.from.X, move.from.Y).OnPointerDown({ 0, 0 });
        attempt_->board.At(move.to.X, move.to.Y).OnPointerDown({ 0, 0 });
    }
    void Tick(float dt) { attempt_->Tick(dt); }
    int SkipQuietFrames(float dt, int most) { return attempt_->SkipQuietFrames(dt, most); }
    // The continue offer is declined: boosters and coins are not the bot's to use.
    void DeclineOffer()
    {
        if (attempt_->CurGameState == GameState::Pause && !attempt_->PauseFromScreen()) attempt_->UnSave();
    }
    // Chips on the board plus chips collected. Fewer than the level's chips means one was overwritten by
    // a falling piece, and the level can no longer be won.
    bool ChipLost() const
    {
        const Board& board = attempt_->board;
        int n = 0;
        for (const Jewel& j : board.cells) n += j.isIntial && j.kind == JewelKind::chip;
        for (bool collected : board.ChipFlying) n += collected;
        return n < board.TotalChipsCount;
    }

private:
    ToolHost host_;
    std::unique_ptr<LevelAttempt> attempt_;
    CompactBoard rules_;
    bool started_ = false;
};

// The levels' starts, parsed once per level file and level.
const CompactLevel* LevelOf(int world, int map)
{
    thread_local const LevelData* last = nullptr;
    thread_local LevelData copy;
    thread_local std::optional<CompactLevel> parsed;
    if (!GameConfigModel::LevelSetting) GameConfigModel::LevelDatasGet();
    const LevelData* level = GameConfigModel::LevelSetting->Get(world, map);
    if (!level || !level->IsValid()) return nullptr;
    bool same = level == last && level->chip == copy.chip && level->wood == copy.wood
        && level->stone == copy.stone && level->Bulkhead == copy.Bulkhead && level->Time == copy.Time
        && level->Style == copy.Style && level->Locked == copy.Locked && level->Frozen == copy.Frozen
        && level->Limit == copy.Limit;
    if (!same) {
        last = level;
        copy = *level;
        parsed.emplace(*level);
    }
    return &*parsed;
}

// An attempt on the compact board.
class CompactPlay {
public:
    CompactPlay(int world, int map, const PlayOptions& options)
    {
        if (const CompactLevel* level = LevelOf(world, map)) attempt_.emplace(*level, options.frameSeconds);
    }
    bool Started() const { return attempt_.has_value(); }
    const GameTimeStepStar& Limit() const { return attempt_->timeStepStar; }
    bool Over() const { return attempt_->isFail || attempt_->isComplete; }
    bool Won() const { return attempt_->isComplete; }
    bool WaitsForSwap() const { return attempt_->IsAtRest() && !attempt_->Pressed(); }
    const CompactBoard& Rules() const { return attempt_->board; }
    const std::vector<SwapMove>* Legal() { return &attempt_->LegalMoves(); }
    void Press(const SwapMove& move) { attempt_->Press(move.from, move.to); }
    void Tick(float dt) { attempt_->Tick(dt); }
    int SkipQuietFrames(float dt, int most) { return attempt_->SkipQuietFrames(dt, most); }
    void DeclineOffer()
    {
        if (attempt_->OfferOpen()) attempt_->UnSave();
    }
    bool ChipLost() const
    {
        return attempt_->ChipsOnBoard() + attempt_->ChipsCollected() < attempt_->totalChips;
    }

private:
    std::optional<CompactAttempt> attempt_;
};

template <class Play> AttemptOutcome PlayWith(Play& play, LevelBot& bot, const PlayOptions& options)
{
    AttemptOutcome out;
    if (!play.Started()) return out;
    out.started = true;
    out.timeLevel = play.Limit().AorB;
    bool thought = false;
    // Time is counted in frames and thinking pauses, so the frame at which a limit is passed is known
    // before the frames are run.
    PlayClock sinceSwap(options, options.stallSeconds), played(options, options.mostSeconds);
    while (!play.Over()) {
        bool think = false;
        // A player moves only while something is left of the limit; in the second of grace after a
        // collected chip the stop check waits, and a move made then would be one the level never gave.
        if (play.WaitsForSwap() && LimitLeft(play.Limit())) {
            if (!thought && options.thinkSeconds > 0) {
                // The board is still, so one long frame is the same as many short ones.
                think = true;
                thought = true;
            } else {
                const CompactBoard& rules = play.Rules();
                const GameTimeStepStar& t = play.Limit();
                if (std::optional<SwapMove> move
                    = bot.Choose(BotView { rules, t.AorB, t.MoveLeft, play.Legal() })) {
                    if (options.trace) out.trace = TraceSwap(out.trace, rules, *move, out.frames);
                    play.Press(*move);
                    if (move->IsCounted()) ++out.moves;
                    thought = false;
                    sinceSwap = PlayClock(options, options.stallSeconds);
                }
            }
        }
        bool ticked = true;
        if (think) {
            play.Tick(options.thinkSeconds);
            sinceSwap.AddThink();
            played.AddThink();
        } else {
            long most = std::min(sinceSwap.FramesToPass(), played.FramesToPass());
            int ran = options.everyFrame
                ? 0
                : play.SkipQuietFrames(options.frameSeconds, static_cast<int>(std::min<long>(most, 1 << 20)));
            if (ran == 0) {
                play.Tick(options.frameSeconds);
                ran = 1;
            } else {
                ticked = false;
            }
            sinceSwap.AddFrames(ran);
            played.AddFrames(ran);
            out.frames += ran;
        }
        play.DeclineOffer();
        if (sinceSwap.Passed() || played.Passed()) {
            out.stalled = true;
            break;
        }
        // Skipped frames only move pictures and count clocks: no chip is lost in them.
        if (ticked && play.ChipLost()) {
            out.chipLost = true;
            break;
        }
    }
    const GameTimeStepStar& t = play.Limit();
    out.won = play.Won();
    out.stars = out.won ? (t.StarCount <= 0 ? 1 : t.StarCount) : 0;
    out.used = t.AorB ? t.MainCountTime : t.MainCountStep;
    if (options.trace) out.trace = TraceBoard(out.trace, play.Rules(), out.frames);
    return out;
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
    engine::Random::Seed(runSeed);
    if (options.gameBoard) {
        GamePlay play(world, map, options);
        return PlayWith(play, bot, options);
    }
    CompactPlay play(world, map, options);
    return PlayWith(play, bot, options);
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
        // The base bot is asked on the same view: the legal swaps are found once for both.
        BotView same = view;
        same.legal = &view.LegalMoves(moves_);
        if (same.legal->empty()) return std::nullopt;
        if (static_cast<double>(random_() >> 11) * 0x1.0p-53 < noise_)
            return (*same.legal)[random_() % same.legal->size()];
        return base_.Choose(same);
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
