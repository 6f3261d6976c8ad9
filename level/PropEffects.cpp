// The nine boosters on the board: hammer, arrow, axe, staff, fire wheel and sword strike the pressed
// cell and around it; sandglass, bomb and whirlwind act on the whole board once confirmed.
#include "level/PropEffects.h"

#include "board/Board.h"
#include "board/GameConfigModel.h"
#include "level/LevelAttempt.h"
#include "level/PropItem.h"
#include "level/PropItems.h"

namespace lumorisle {

namespace {

struct Strike {
    LevelAttempt& attempt;
    Board& board;
    GamePlayHost* host;

    void Sound(const char* name) const
    {
        if (host && host->SoundOn()) host->PlaySound(name);
    }
    // An effect hit reaches (row, column) when its cell is at rest and holds neither nothing nor a chip.
    bool Reaches(int row, int column) const
    {
        if (!Board::OnBoard(row, column)) return false;
        const Jewel& j = board.At(row, column);
        return j.Action == JewelAction::None && j.kind != JewelKind::none && j.kind != JewelKind::chip;
    }
    void Hit(int row, int column) const
    {
        board.UseItems({ static_cast<float>(row), static_cast<float>(column) }, false);
    }
    void HitRow(int row, int exceptColumn) const
    {
        for (int c = 0; c < Board::Columns; ++c)
            if (c != exceptColumn && Reaches(row, c)) Hit(row, c);
    }
    void HitColumn(int column, int exceptRow) const
    {
        for (int r = 0; r < Board::Rows; ++r)
            if (r != exceptRow && Reaches(r, column)) Hit(r, column);
    }
    void RowEffect(int row) const
    {
        if (host)
            host->OnBuffEffect(
                Buff::RowClear, { 0, Board::PositionOf({ static_cast<float>(row), 0 }).y }, -90);
    }
    void ColumnEffect(int column) const
    {
        if (host)
            host->OnBuffEffect(
                Buff::ColumnClear, { Board::PositionOf({ 0, static_cast<float>(column) }).x, 0 }, 0);
    }
};

// The board can take a board-wide booster only when nothing on it moves: a reshuffle or a bomb
// volley in the middle of a cascade would act on cells that are still falling.
bool QuietForBoardWide(const LevelAttempt& attempt)
{
    const Board& b = attempt.board;
    return attempt._canMove && !b.isCheckJewels && !b.isRandom && !b.IsFlyingTime && !b.CheckJewelsFalling()
        && !b.CheckJewelsEffect() && b.CheckJewelsStand();
}

} // namespace

void PropEffects::UsePropItem(LevelAttempt& attempt, bool IsConfirm)
{
    Board& b = attempt.board;
    const int propId = PropItem::PropIdToUse;
    if (!PropItems::IsValid(propId)) {
        // Nothing usable is armed: the press is dropped and the selection cleared.
        b.JewelInputIntial();
        b.JewelSelectIntial();
        PropItem::PropIdToUse = 0;
        PropItem::PropUseComfirm = false;
        return;
    }
    if (PropItems::IsToAll(propId) && !IsConfirm) {
        // A press while a board-wide booster waits for its confirm button does nothing.
        b.JewelInputIntial();
        b.JewelSelectIntial();
        return;
    }
    if (PropItems::IsToAll(propId) && !QuietForBoardWide(attempt)) return; // fires on a later, quiet frame

    const Vec2 A = b.FirstPressPosition;
    const bool aimed = !PropItems::IsToAll(propId);
    if (aimed && !Board::OnBoard(A)) {
        b.JewelInputIntial();
        b.JewelSelectIntial();
        return;
    }

    attempt._canMove = false;
    attempt.isMove = true;
    b.LockCountRefresh();
    b.isCheckJewels = true;

    Strike s { attempt, b, attempt.Host() };
    const int row = aimed ? static_cast<int>(A.x) : 0;
    const int column = aimed ? static_cast<int>(A.y) : 0;
    const Vec2 picture = aimed ? b.At(row, column).CurPosition : Vec2 {};

    enum class Ending { Aimed, Counted, BoardWide } ending = Ending::Counted;
    const char* ownSound = nullptr;
    switch (propId) {
    case 1: // Sandglass
        s.Sound("loudou");
        attempt.timeStepStar.LimitCredit();
        ending = Ending::BoardWide;
        break;
    case 2: // Hammer
        s.Hit(row, column);
        ending = Ending::Aimed;
        ownSound = "hammer";
        break;
    case 3: // Arrow
        s.Hit(row, column);
        s.HitRow(row, column);
        s.RowEffect(row);
        s.Sound("zhenghang");
        ending = Ending::Aimed;
        ownSound = "arrow";
        break;
    case 4: // Axe
        s.Hit(row, column);
        s.HitColumn(column, row);
        s.ColumnEffect(column);
        s.Sound("zhenghang");
        ending = Ending::Aimed;
        ownSound = "axe";
        break;
    case 5: // Bomb: every special on the board goes off; one set off by an earlier one is no longer at rest
        for (int r = 0; r < Board::Rows; ++r)
            for (int c = 0; c < Board::Columns; ++c)
                if (b.At(r, c).buff != Buff::None && s.Reaches(r, c)) s.Hit(r, c);
        ending = Ending::BoardWide;
        break;
    case 6: // Staff
        b.DisppearAllColor(b.At(row, column).Kind(), A, false);
        ending = Ending::Aimed;
        ownSound = "magic";
        break;
    case 7: // Whirlwind (the reshuffle plays its own sound)
        b.isRandom = true;
        b.ResetSprites(2);
        ending = Ending::BoardWide;
        break;
    case 8: // FireWheel
        s.Hit(row, column);
        for (const Vec2& d : GameConfigModel::Bomb_direction) {
            int r = row + static_cast<int>(d.x), c = column + static_cast<int>(d.y);
            if (s.Reaches(r, c)) s.Hit(r, c);
        }
        if (s.host) s.host->OnPropEffect(propId, picture);
        s.Sound("wheel");
        s.Sound("baozha");
        ending = Ending::Counted;
        break;
    case 9: // Sword
        s.Hit(row, column);
        s.HitRow(row, column);
        s.HitColumn(column, row);
        s.RowEffect(row);
        s.ColumnEffect(column);
        s.Sound("zhenghang");
        ending = Ending::Aimed;
        ownSound = "sword";
        break;
    }

    if (ending == Ending::Aimed) {
        if (s.host) s.host->OnPropEffect(propId, picture);
        s.Sound(ownSound);
        ending = Ending::Counted;
    }
    if (ending == Ending::Counted) {
        // An aimed booster is a move: it is counted and every countdown ticks.
        PropItems::Consume(propId);
        attempt.timeStepStar.MainCountStep += 1;
        b.AddTimeLimitTime();
    } else {
        PropItems::Consume(propId);
        b.lockcount += 1; // the move's end never finds the block count unchanged: no lock spreads
    }
}

void PropEffects::Install()
{
    LevelAttempt::UsePropItemAction
        = [](LevelAttempt& attempt, bool isConfirm) { UsePropItem(attempt, isConfirm); };
}

} // namespace lumorisle
