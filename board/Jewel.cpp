// One board cell: content setters with their pictures, clearing, random colours, path and scale motion.
#include "board/Jewel.h"

#include <cmath>

#include "board/Board.h"
#include "board/GameConfigModel.h"
#include "board/JewelAndEffectSprites.h"
#include "engine/Random.h"

namespace lumorisle {

// Keeps one cell's content, picture layers and motion in step. The content setters change a value
// together with its layers, mostly switching layers on, so a cell changing content is blanked with
// Intial() first, then given its colour, buff and overlay in that order. Motion runs from
// CurPosition to TarPosition and on through the waypoints in TarPositionList, one step a frame.
// Pointer handlers write presses and drags into the owning board's fields.
void Jewel::Intial(int row, int column)
{
    isIntial = true;
    RowColumn = {static_cast<float>(row), static_cast<float>(column)};
    Speed = 400;
    TarPositionList.clear();
    TarPosition = CurPosition = RowColumnVectorToPosition(RowColumn);
    CurScale = TarScale = 1;
    ScaleSpeed = 0.8f;
    Touch();
}

// Blanks the picture layers and leaves kind, buff, dot and position alone.
void Jewel::Intial()
{
    IconBackFrame.shown = false;
    IconBack.shown = false;
    Icon.shown = false;
    IconFront.shown = false;
    IconFrontFrame.shown = false;
    Tex_LimitShown = false;
    Touch();
}

// Rebuilds the icon from scratch but touches the back and front frames just for a chip or a
// special. Those frames therefore outlast a change to a plain colour unless Intial() ran before.
void Jewel::SetColor(int value)
{
    kind = static_cast<JewelKind>(value);
    Icon.shown = true;
    Icon.alpha = 1;
    Icon.chipPicture = false;
    Icon.frames = nullptr;
    Icon.sprite = JewelAndEffectSprites::SpriteGet(value);
    switch (kind) {
    case JewelKind::none:
        Icon.sprite = nullptr;
        Icon.alpha = 0;
        break;
    case JewelKind::chip:
        IconBackFrame = {true, nullptr, JewelAndEffectSprites::Jewel_ChipBack_Sprites};
        Icon.chipPicture = true;
        break;
    case JewelKind::Special:
        Icon.sprite = nullptr;
        Icon.alpha = 0;
        IconFrontFrame = {true, nullptr, JewelAndEffectSprites::Jewel_Special_Buff_Sprites};
        break;
    default:
        break;
    }
    Touch();
}

void Jewel::SetBuff(int value)
{
    buff = static_cast<lumorisle::Buff>(value);
    // A chip keeps the buff value but shows no picture for it, since its back frame already holds
    // the chip's own animation.
    if (kind == JewelKind::chip) return;
    using S = JewelAndEffectSprites;
    switch (buff) {
    case lumorisle::Buff::Bomb:
        // The bomb glow is picked by colour, so the kind must be set before the buff. Kinds
        // outside 0 to 5 get the buff without a glow.
        if (Kind() >= 0 && Kind() <= 5) IconBackFrame = {true, nullptr, S::BombBuffSprites(Kind())};
        break;
    case lumorisle::Buff::TimeLimit:
        IconFrontFrame = {true, S::Jewel_TimeLimit_Buff, nullptr};
        break;
    case lumorisle::Buff::RowClear:
        IconBackFrame = {true, nullptr, S::Jewel_Diguang_Buff_Sprites};
        IconFrontFrame = {true, nullptr, S::Jewel_RowClear_Buff_Sprites};
        break;
    case lumorisle::Buff::ColumnClear:
        IconBackFrame = {true, nullptr, S::Jewel_Diguang_Buff_Sprites};
        IconFrontFrame = {true, nullptr, S::Jewel_ColumnClear_Buff_Sprites};
        break;
    case lumorisle::Buff::RCClear:
        IconBackFrame = {true, nullptr, S::Jewel_Diguang_Buff_Sprites};
        IconFrontFrame = {true, nullptr, S::Jewel_RCClear_Buff_Sprites};
        break;
    case lumorisle::Buff::SameColor:
        Icon.sprite = S::Jewel_Special;
        Icon.chipPicture = false;
        Icon.alpha = 0;
        IconFrontFrame = {true, nullptr, S::Jewel_Special_Buff_Sprites};
        break;
    case lumorisle::Buff::None:
        break;
    }
    Touch();
}

void Jewel::SetDot(int value)
{
    dot = static_cast<lumorisle::Dot>(value);
    using S = JewelAndEffectSprites;
    const char* picture = nullptr;
    switch (dot) {
    case lumorisle::Dot::None:
        IconFront.shown = false;
        Tex_LimitShown = false;
        Touch();
        return;
    case lumorisle::Dot::TimeLimit: picture = S::Jewel_TimeLimit_Dot; break;
    case lumorisle::Dot::Coin: picture = S::Jewel_Coin_Dot; break;
    case lumorisle::Dot::Lock: picture = S::Jewel_Lock_Dot; break;
    case lumorisle::Dot::Frozen: picture = S::Jewel_Frozen_Dot; break;
    }
    IconFront = {true, picture, nullptr, false, 1, true};
    if (dot == lumorisle::Dot::TimeLimit) {
        Tex_LimitShown = true;
        // Shows the countdown held at this moment; a later SetTimeLimit rewrites the text, so
        // either order ends with the right number.
        Tex_Limit = std::to_string(timeLimit);
    }
    Touch();
}

void Jewel::SetTimeLimit(int value)
{
    timeLimit = value;
    Tex_Limit = std::to_string(value);
    Touch();
}

// Takes over another cell's content and redraws it, but keeps this cell's place, picture position
// and waypoints. The action becomes None whatever the other cell was doing.
void Jewel::ResetJewel(const Jewel& change)
{
    Intial();
    chipNo = change.chipNo;
    SetColor(change.Kind());
    SetBuff(static_cast<int>(change.buff));
    SetDot(static_cast<int>(change.dot));
    SetTimeLimit(change.timeLimit);
    Action = JewelAction::None;
}

// Copies the plain values without calling a setter, so pictures and scale stay as they were.
// Waypoints and the pending completion come along, which lets a copy made in mid-fall go on
// settling from the same point.
void Jewel::CopyContent(const Jewel& o)
{
    isIntial = o.isIntial;
    RowColumn = o.RowColumn;
    kind = o.kind;
    chipNo = o.chipNo;
    buff = o.buff;
    dot = o.dot;
    timeLimit = o.timeLimit;
    Action = o.Action;
    directionCount = o.directionCount;
    WaitAdd = o.WaitAdd;
    Speed = o.Speed;
    TarPositionList = o.TarPositionList;
    TarPosition = o.TarPosition;
    CurPosition = o.CurPosition;
    MoveCompleteAction = o.MoveCompleteAction;
    swapSource = o.swapSource;
    swapDestination = o.swapDestination;
}

// Empties a cell outright, even under a lock or ice, and leaves Action unchanged; ShowDisppear is
// the variant that respects overlays and asks for a fall.
void Jewel::ClearJewel(Jewel& jewel)
{
    jewel.Intial();
    jewel.chipNo = 0;
    jewel.SetColor(JewelKind::none);
    jewel.buff = lumorisle::Buff::None;
    jewel.SetDot(lumorisle::Dot::None);
    jewel.SetTimeLimit(-1);
}

void Jewel::ShowDisppear()
{
    // A lock or ice absorbs the hit: the overlay goes while the jewel, its buff and its action
    // stay. It takes a second call to clear the jewel itself.
    if (dot == lumorisle::Dot::Lock || dot == lumorisle::Dot::Frozen) {
        SetDot(lumorisle::Dot::None);
        return;
    }
    // Hide the glow and front animation of a special too, so an emptied cell shows nothing.
    Intial();
    SetTimeLimit(-1);
    buff = lumorisle::Buff::None;
    SetDot(lumorisle::Dot::None);
    SetColor(JewelKind::none);
    WaitAdd = lumorisle::WaitAdd::None;
    // Marks the emptied place as one to be filled by a fall.
    Action = JewelAction::NeedFall;
}

void Jewel::RandomColor()
{
    int n = static_cast<int>(GameConfigModel::UseJewelNo.size());
    // An empty colour list counts as one colour, which keeps the remainder below from dividing by
    // zero.
    if (n <= 0) n = 1;
    int r = engine::Random::Range(0, n);
    SetColor(r % n);
}

// Draws again until the kind differs from both arguments. With kinds 0, 1 and 2 in play and
// neighbours 0 and 2, the loop ends on 1.
void Jewel::RandomColor(int no1, int no2)
{
    // Level files hold at least three colours, so a colour other than both neighbours always exists.
    do {
        RandomColor();
    } while (Kind() == no1 || Kind() == no2);
}

// Puts the picture at a place at once and drops the waypoints. A pending MoveCompleteAction
// survives, so the next UpdatePath reports it as due.
void Jewel::SetPosition(Vec2 position)
{
    TarPositionList.clear();
    TarPosition = CurPosition = position;
    Touch();
}

// Both tests are needed: between two waypoints the picture is at its target although more of the
// path is still queued.
bool Jewel::IsStand() const { return TarPositionList.empty() && SamePosition(CurPosition, TarPosition); }

void Jewel::SetScale(float inScale) { TarScale = CurScale = inScale; }

void Jewel::OnPointerDown(Vec2 screenPosition)
{
    if (board) {
        // The first slot is taken while it still holds DefaultPosition; later presses overwrite
        // the second until the first is reset.
        if (board->FirstPressPosition == DefaultPosition)
            board->FirstPressPosition = RowColumn;
        else
            board->SecondPressPosition = RowColumn;
        board->DragDirection = {0, 0};
    }
    pointerDownPosition = screenPosition;
}

void Jewel::OnDrag(Vec2 screenPosition)
{
    dragPosition = screenPosition;
    if (!board) return;
    Vec2 d = dragPosition - pointerDownPosition;
    // The longer axis decides, a tie going to x, and it must exceed 20 to count. A drag of (30,
    // -12) gives {1, 0}; one of (15, -12) leaves the direction as it was. The result is in (x, y),
    // not (row, column).
    if (std::fabs(d.x) >= std::fabs(d.y)) {
        if (std::fabs(d.x) > 20) board->DragDirection = d.x > 0 ? Vec2{1, 0} : Vec2{-1, 0};
    } else {
        if (std::fabs(d.y) > 20) board->DragDirection = d.y > 0 ? Vec2{0, 1} : Vec2{0, -1};
    }
}

// Steps are cut off at the target so that CurScale lands on it exactly, which the comparisons rely
// on. Breathing then swings between 0.9 and 1.1, about a quarter of a second each way at speed
// 0.8. A jewel resting at scale 1 does not start by itself: its scale or target must first be
// moved.
void Jewel::UpdateScale(float dt)
{
    if (TarScale != CurScale) {
        float step = ScaleSpeed * dt;
        if (TarScale > CurScale)
            CurScale = CurScale + step >= TarScale ? TarScale : CurScale + step;
        else
            CurScale = CurScale - step <= TarScale ? TarScale : CurScale - step;
    } else if (begintobreath) {
        if (CurScale <= 0.9f)
            TarScale = 1.1f;
        else if (CurScale >= 1.1f)
            TarScale = 0.9f;
    }
}

// True means the picture is at rest with a completion waiting. The action is not cleared here, so
// the answer stays true each frame until the caller resets it.
bool Jewel::UpdatePath(float dt)
{
    if (SamePosition(CurPosition, TarPosition)) {
        if (TarPositionList.empty()) return MoveCompleteAction != MoveComplete::None;
        // Taking up the next waypoint uses this frame; the picture starts towards it on the
        // following call.
        TarPosition = TarPositionList.front();
        TarPositionList.pop_front();
        return false;
    }
    StepToward(CurPosition, TarPosition, Speed, dt, SpeedDirection);
    return false;
}

} // namespace lumorisle
