// The compact board's rules agree with the game's board on every board the shipped levels lead to: the
// legal swaps, the hint's search, and what each swap's lines, specials and effects leave behind; and the
// look-ahead, which keeps its masks, holes and measures up to date only where a swap changed the board,
// leaves every swap settled and measured as the settled board measured afresh, and finds the same outcome
// when it judges a swap on the masks alone.
#include <gtest/gtest.h>

#include "LevelXml.h"
#include <spdlog/spdlog.h>

#include "board/GameConfigModel.h"
#include "engine/Random.h"
#include "level/LevelAttempt.h"
#include "leveltool/CompactBoard.h"
#include "leveltool/GreedyBot.h"
#include "leveltool/LegalMoves.h"
#include "leveltool/LevelPlayer.h"
#include "leveltool/MoveEvaluator.h"

using namespace lumorisle;
using namespace lumorisle::levels;

namespace {

// The first difference between the rules' state of the two, or "".
std::string Difference(const CompactBoard& compact, const Board& board)
{
    CompactBoard other;
    other.CopyFrom(board);
    for (int p = 0; p < CompactBoard::Cells; ++p) {
        const CompactCell &a = compact.cells[p], &b = other.cells[p];
        if (a.kind != b.kind || a.buff != b.buff || a.dot != b.dot || a.action != b.action
            || a.waitAdd != b.waitAdd || a.chipNo != b.chipNo || a.complete != b.complete
            || a.timeLimit != b.timeLimit)
            return "cell " + std::to_string(p / 8) + "," + std::to_string(p % 8) + ": compact kind "
                + std::to_string(a.kind) + " buff " + std::to_string(a.buff) + " dot " + std::to_string(a.dot)
                + " action " + std::to_string(a.action) + " / board kind " + std::to_string(b.kind) + " buff "
                + std::to_string(b.buff) + " dot " + std::to_string(b.dot) + " action "
                + std::to_string(b.action);
    }
    if (compact.fallfirst != other.fallfirst || compact.fallsecond != other.fallsecond) return "fall passes";
    return "";
}

std::string Name(const SwapMove& m)
{
    return std::to_string(m.from.X) + std::to_string(m.from.Y) + "-" + std::to_string(m.to.X)
        + std::to_string(m.to.Y) + " (" + std::to_string(static_cast<int>(m.result)) + ")";
}

// Carries out a swap on both, as the attempt does, and clears the first lines.
void Swap(Board& b, CompactBoard& c, const SwapMove& m)
{
    Vec2 from { static_cast<float>(m.from.X), static_cast<float>(m.from.Y) };
    Vec2 to { static_cast<float>(m.to.X), static_cast<float>(m.to.Y) };
    int f = CompactBoard::Place(m.from.X, m.from.Y), t = CompactBoard::Place(m.to.X, m.to.Y);
    switch (m.result) {
    case ExchangeResult::NeedMove: {
        b.MoveOne = from;
        b.MoveTwo = to;
        Jewel* a = b.Jewels[m.from.X][m.from.Y];
        b.Jewels[m.from.X][m.from.Y] = b.Jewels[m.to.X][m.to.Y];
        b.Jewels[m.to.X][m.to.Y] = a;
        b.EliminateJewels();
        c.moveOne = f;
        c.moveTwo = t;
        std::swap(c.cells[f], c.cells[t]);
        c.EliminateJewels();
        break;
    }
    case ExchangeResult::DisppearAllColor1:
        b.DisppearAllColor(b.At(to).Kind(), from);
        b.At(from).ShowDisppear();
        c.DisppearAllColor(c.cells[t].kind);
        CompactBoard::ShowDisppear(c.cells[f]);
        break;
    case ExchangeResult::DisppearAllColor2:
        b.DisppearAllColor(b.At(from).Kind(), to);
        b.At(to).ShowDisppear();
        c.DisppearAllColor(c.cells[f].kind);
        CompactBoard::ShowDisppear(c.cells[t]);
        break;
    default:
        b.DisppearAll();
        c.DisppearAll();
        break;
    }
}

// What is wrong with the look-ahead of a swap, or "": the settled board has no line left, no hole in the
// top row or under a piece that could fall into it, and the outcome's measures are the board's own.
std::string LookAheadFault(const CompactBoard& board, const SwapMove& m, MoveEvaluator& evaluator)
{
    MoveOutcome o = evaluator.Evaluate(board, m);
    const CompactBoard& settled = evaluator.Scratch();
    LineSearch search;
    if (o.waves < 16 && settled.FindLines(search)) return "a line left after settling";
    for (int p = 0; p < CompactBoard::Cells; ++p) {
        if (settled.cells[p].action != static_cast<std::uint8_t>(JewelAction::NeedFall)) continue;
        if (p < CompactBoard::Columns) return "a hole left in the top row at " + std::to_string(p);
        const CompactCell& above = settled.cells[p - CompactBoard::Columns];
        if (!above.IsBlock() && above.IsMovablePiece() && above.AtRest())
            return "a piece left over a hole at " + std::to_string(p);
    }
    MoveEvaluator::Before after = MoveEvaluator::Measure(settled);
    if (after.obstacles != o.obstaclesAfter) return "obstacles " + std::to_string(o.obstaclesAfter);
    if (after.chipCost != o.chipCostAfter) return "chip cost " + std::to_string(o.chipCostAfter);
    if (after.countdownUrgency != o.countdownUrgencyAfter || after.countdownExpired != o.countdownExpired)
        return "countdowns";
    return "";
}

struct Host : GamePlayHost {
    int world = 1, map = 1;
    int WorldNo() const override { return world; }
    int MapNo() const override { return map; }
};

} // namespace

TEST(CompactBoard, AgreesWithTheGameBoardOnEveryShippedLevel)
{
    spdlog::set_level(spdlog::level::warn);
    GameConfigModel::LevelSetting = LevelSetting::Parse(lumorisle::test::ShippedLevelText());
    ASSERT_EQ(GameConfigModel::LevelSetting->Items.size(), 160u);
    const float dt = 1.0f / 60;
    int boards = 0, swaps = 0, specials = 0;
    std::string first;
    auto fail = [&](const std::string& what) {
        if (first.empty()) first = what;
    };
    for (int level = 0; level < 160 && first.empty(); ++level) {
        Host host;
        host.world = level / 20 + 1;
        host.map = level % 20 + 1;
        engine::Random::Seed(LevelPlayer::RunSeed(5, host.world, host.map, 0));
        LevelAttempt attempt(&host);
        ASSERT_TRUE(attempt.GameIntial());
        GreedyBot bot;
        MoveEvaluator evaluator;
        std::string where = std::to_string(host.world) + "-" + std::to_string(host.map) + " ";
        for (long frames = 0;
             frames < 60L * 900 && !attempt.isFail && !attempt.isComplete && first.empty();) {
            Board& board = attempt.board;
            const GameTimeStepStar& t = attempt.timeStepStar;
            if (attempt.IsAtRest() && board.FirstPressPosition == Jewel::DefaultPosition
                && (t.AorB ? t.TimeLeft > 0 : t.MoveLeft > 0)) {
                ++boards;
                CompactBoard compact;
                compact.CopyFrom(board);
                std::vector<SwapMove> expected, got;
                LegalMoves::Find(board, expected);
                compact.LegalMoves(got);
                std::string e, g;
                for (const SwapMove& m : expected) e += Name(m) + " ";
                for (const SwapMove& m : got) g += Name(m) + " ";
                if (e != g) fail(where + "legal swaps: board " + e + "/ compact " + g);
                if (compact.HasLineMove() != board.FindFirstMove(nullptr, nullptr, nullptr))
                    fail(where + "hint search");
                const MoveEvaluator::Before before = MoveEvaluator::Measure(compact);
                for (const SwapMove& m : expected) {
                    Board trial;
                    trial.CopyRulesOf(board);
                    CompactBoard mirror = compact;
                    Swap(trial, mirror, m);
                    ++swaps;
                    specials += m.result != ExchangeResult::NeedMove;
                    std::string d = Difference(mirror, trial);
                    if (!d.empty()) fail(where + "after " + Name(m) + ": " + d);
                    d = LookAheadFault(compact, m, evaluator);
                    if (!d.empty()) fail(where + "look-ahead of " + Name(m) + ": " + d);
                    MoveEvaluator judge;
                    if (judge.Judge(compact, before, m) != evaluator.Evaluate(compact, before, m))
                        fail(where + "judging " + Name(m) + " on masks alone");
                }
                if (std::optional<SwapMove> move = bot.Choose(attempt)) {
                    board.At(move->from.X, move->from.Y).OnPointerDown({ 0, 0 });
                    board.At(move->to.X, move->to.Y).OnPointerDown({ 0, 0 });
                }
            }
            int ran = attempt.SkipQuietFrames(dt, 1 << 20);
            if (ran == 0) {
                attempt.Tick(dt);
                ran = 1;
            }
            frames += ran;
            if (attempt.CurGameState == GameState::Pause && !attempt.PauseFromScreen()) attempt.UnSave();
        }
    }
    EXPECT_EQ(first, "");
    // The boards cover same-colour special swaps as well as line swaps.
    EXPECT_GT(boards, 1000);
    EXPECT_GT(specials, 0);
    EXPECT_GT(swaps, 10 * boards);
    GameConfigModel::LevelSetting.reset();
}
