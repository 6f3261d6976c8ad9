// One swap ahead, settled at once on a scratch board.
#include "leveltool/MoveEvaluator.h"

#include <algorithm>

#include "board/GameConfigModel.h"

namespace lumorisle::levels {

namespace {

// Stand-ins for the jewels still to drop in: every one has a kind of its own above the real ones, so no
// line can form with them, while effects still clear them like any jewel.
constexpr int kFirstStandIn = 16;

bool IsObstacle(const Jewel& j)
{
    return j.isBlock();
}

float SpecialWeight(WaitAdd add)
{
    switch (add) {
    case WaitAdd::WaitAddBomb:
        return 3;
    case WaitAdd::WaitAddTimeLimit:
        return 2;
    case WaitAdd::WaitAddRowClear:
        return 3;
    case WaitAdd::WaitAddColumnClear:
        return 4;
    case WaitAdd::WatiAddRCClear:
        return 5;
    case WaitAdd::WaitAddSameColor:
        return 6;
    default:
        return 0;
    }
}

} // namespace

float MoveEvaluator::ChipCost(const Board& board)
{
    float cost = 0;
    for (int c = 0; c < Board::Columns; ++c)
        for (int r = 0; r < Board::Rows; ++r) {
            if (board.At(r, c).kind != JewelKind::chip) continue;
            cost += static_cast<float>(Board::Rows - 1 - r);
            for (int below = r + 1; below < Board::Rows; ++below) {
                const Jewel& j = board.At(below, c);
                if (j.kind == JewelKind::stone)
                    cost += 2.5f; // only an effect removes it
                else if (IsObstacle(j))
                    cost += 1.5f;
            }
        }
    return cost;
}

int MoveEvaluator::ObstacleCount(const Board& board)
{
    return board.BlockCount();
}

float MoveEvaluator::CountdownUrgency(const Board& board)
{
    float urgency = 0;
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c) {
            const Jewel& j = board.At(r, c);
            if (j.dot == Dot::TimeLimit && j.timeLimit >= 0)
                urgency += 1.0f / static_cast<float>(j.timeLimit > 0 ? j.timeLimit : 1);
        }
    return urgency;
}

void MoveEvaluator::MovePiece(Board& b, int fromRow, int fromColumn, int toRow, int toColumn)
{
    Jewel& from = b.At(fromRow, fromColumn);
    Jewel& to = b.At(toRow, toColumn);
    to.ResetJewel(from);
    Jewel::ClearJewel(from);
    from.Action = JewelAction::NeedFall;
}

void MoveEvaluator::Settle(Board& b, std::mt19937_64* refill)
{
    // Each round moves at least one piece or collects a chip; the board has 64 cells, so this ends well
    // before the guard.
    for (int guard = 0; guard < 512; ++guard) {
        bool changed = false;
        for (Jewel& j : b.cells)
            if (j.MoveCompleteAction == MoveComplete::FlightDone) {
                // A piece flown into a newborn special is gone at once.
                j.MoveCompleteAction = MoveComplete::None;
                Jewel::ClearJewel(j);
            }
        // Straight down, as the column pass: a blocked cell holds up everything above it.
        for (int c = 0; c < Board::Columns; ++c) {
            int gap = 0;
            for (int r = Board::Rows - 1; r >= 0; --r) {
                Jewel& j = b.At(r, c);
                if (j.isBlock())
                    gap = 0;
                else if (j.Action == JewelAction::NeedFall)
                    ++gap;
                else if (j.Action == JewelAction::None && j.IsMovablePiece() && gap > 0) {
                    MovePiece(b, r, c, r + gap, c);
                    changed = true;
                }
            }
            for (int r = 0; r < gap; ++r) {
                Jewel& j = b.At(r, c);
                Jewel::ClearJewel(j);
                if (refill) {
                    // The level's colours, as the board draws them.
                    auto colours
                        = static_cast<std::uint64_t>(std::max<size_t>(GameConfigModel::UseJewelNo.size(), 1));
                    j.SetColor(static_cast<int>((*refill)() % colours));
                } else {
                    j.SetColor(kFirstStandIn + nextStandIn_++);
                }
                j.Action = JewelAction::None;
                changed = true;
            }
        }
        // Sideways into holes under a blocked cell, one from each side, as the diagonal pass.
        auto source = [&](int r, int c) {
            if (!Board::OnBoard(r, c)) return false;
            const Jewel& n = b.At(r, c);
            return !n.isBlock() && n.IsMovablePiece() && n.Action == JewelAction::None;
        };
        bool slid = false;
        for (int c = 1; c < Board::Columns && !slid; ++c)
            for (int r = Board::Rows - 1; r >= 1 && !slid; --r)
                if (b.At(r, c).Action == JewelAction::NeedFall && source(r - 1, c - 1)) {
                    MovePiece(b, r - 1, c - 1, r, c);
                    slid = true;
                }
        bool slidRight = false;
        for (int c = Board::Columns - 2; c >= 0 && !slidRight; --c)
            for (int r = Board::Rows - 1; r >= 1 && !slidRight; --r)
                if (b.At(r, c).Action == JewelAction::NeedFall && source(r - 1, c + 1)) {
                    MovePiece(b, r - 1, c + 1, r, c);
                    slidRight = true;
                }
        changed = changed || slid || slidRight;
        for (int c = 0; c < Board::Columns; ++c) {
            Jewel& j = b.At(Board::Rows - 1, c);
            if (j.kind != JewelKind::chip || j.Action != JewelAction::None) continue;
            ++collected_;
            Jewel::ClearJewel(j);
            j.Action = JewelAction::NeedFall;
            changed = true;
        }
        if (!changed) return;
    }
}

MoveOutcome MoveEvaluator::Evaluate(const Board& board, const SwapMove& move)
{
    scratch_.CopyRulesOf(board); // hostless: the copy must not play sounds or pay coins on the real screen
    return Play(scratch_, move, nullptr);
}

MoveOutcome MoveEvaluator::Play(Board& b, const SwapMove& move, std::mt19937_64* refill)
{
    MoveOutcome out;
    const Board& board = b;
    nextStandIn_ = 0;
    collected_ = 0;
    out.counted = move.IsCounted();
    out.chipCostBefore = ChipCost(board);
    out.obstaclesBefore = ObstacleCount(board);
    out.countdownUrgencyBefore = CountdownUrgency(board);
    bool hasLocks = false;
    for (const Jewel& j : board.cells) hasLocks = hasLocks || (j.isIntial && j.dot == Dot::Lock);

    Vec2 from { static_cast<float>(move.from.X), static_cast<float>(move.from.Y) };
    Vec2 to { static_cast<float>(move.to.X), static_cast<float>(move.to.Y) };
    bool searchFirst = false;
    switch (move.result) {
    case ExchangeResult::NeedMove: {
        b.MoveOne = from;
        b.MoveTwo = to;
        b.AddTimeLimitTime();
        Jewel* a = b.Jewels[move.from.X][move.from.Y];
        Jewel* c = b.Jewels[move.to.X][move.to.Y];
        b.Jewels[move.from.X][move.from.Y] = c;
        c->RowColumn = from;
        b.Jewels[move.to.X][move.to.Y] = a;
        a->RowColumn = to;
        searchFirst = true;
        break;
    }
    case ExchangeResult::DisppearAllColor1:
        b.DisppearAllColor(b.At(to).Kind(), from, false);
        b.At(from).ShowDisppear();
        break;
    case ExchangeResult::DisppearAllColor2:
        b.DisppearAllColor(b.At(from).Kind(), to, false);
        b.At(to).ShowDisppear();
        break;
    case ExchangeResult::DisppearAll:
        b.DisppearAll();
        break;
    default:
        break;
    }

    LineSearch search;
    for (int wave = 0; wave < 16; ++wave) {
        if (wave > 0 || searchFirst) {
            b.FindLines(search);
            if (search.count == 0) break;
            for (int i = 0; i < search.runCount; ++i) {
                const LineRun& run = search.runs[i];
                if (run.add == WaitAdd::None) continue;
                ++out.specialsBorn;
                out.specialValue += SpecialWeight(run.add);
            }
            out.cellsCleared += b.EliminateJewels();
            ++out.waves;
        }
        Settle(b, refill);
    }

    out.chipsCollected = collected_;
    out.chipCostAfter = ChipCost(b);
    out.obstaclesAfter = ObstacleCount(b);
    out.countdownUrgencyAfter = CountdownUrgency(b);
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c) {
            const Jewel& j = b.At(r, c);
            if (j.dot == Dot::TimeLimit && j.timeLimit == 0) out.countdownExpired = true;
        }
    out.lockSpreads = out.counted && hasLocks && out.obstaclesAfter >= out.obstaclesBefore;
    return out;
}

} // namespace lumorisle::levels
