// One board cell: the piece it holds, its special power, its overlay, its motion and its six picture layers.
#pragma once

#include <cstdint>
#include <string>

#include "board/DirectionCount.h"
#include "engine/Math.h"

namespace lumorisle {

using engine::Vec2;

enum class JewelKind : int {
    stone = -4,
    wood = -3,
    none = -2,
    chip = -1,
    Yellow = 0,
    Blue = 1,
    Red = 2,
    Green = 3,
    Purple = 4,
    White = 5,
    Special = 6,
};

enum class Buff : int { None = 0, Bomb = 1, TimeLimit = 2, RowClear = 3, ColumnClear = 4, RCClear = 5, SameColor = 6 };

enum class Dot : int { None = 0, TimeLimit = 1, Coin = 2, Lock = 3, Frozen = 4 };

enum class WaitAdd : int {
    None = 0,
    WaitAddBomb = 1,
    WaitAddTimeLimit = 2,
    WaitAddRowClear = 3,
    WaitAddColumnClear = 4,
    WatiAddRCClear = 5,
    WaitAddSameColor = 6,
};

enum class JewelAction : int { None = 0, Falling = 1, NeedFall = 2, Rising = 3 };

// What runs when a cell's picture is at rest at the end of its path. Each one removes itself.
enum class MoveComplete : std::uint8_t {
    None,
    SwapDone,   // a carried-out swap has arrived: the two cell objects exchange places
    Land,       // a falling piece arrived: bounce
    LandEnd,    // the bounce is over: the piece is at rest
    NewArrive,  // a new jewel dropped in from above the board arrived
    FlightDone, // a piece flown into a newborn special arrived: the cell is emptied
};

// What one picture layer shows. The board view draws these; a headless board only keeps them.
struct JewelLayer {
    bool shown = false;
    const char* sprite = nullptr; // a single picture of JewelAndEffectSprites, or none
    const char* frames = nullptr; // an animation of JewelAndEffectSprites, or none
    bool chipPicture = false;     // the chip picture "{world}-{map}-{chipNo}"
    float alpha = 1;
    bool nativeSize = false;
};

class Board;

// The waypoints of a picture's path: at most a few, kept without allocation.
class PathList {
public:
    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    void clear() { count_ = 0; }
    void push_back(Vec2 p)
    {
        if (count_ < kCapacity) items_[count_++] = p;
    }
    Vec2 front() const { return items_[0]; }
    void pop_front()
    {
        for (int i = 1; i < count_; ++i) items_[i - 1] = items_[i];
        if (count_ > 0) --count_;
    }
    Vec2 operator[](int i) const { return items_[i]; }

private:
    static constexpr int kCapacity = 4;
    Vec2 items_[kCapacity];
    int count_ = 0;
};

class Jewel {
public:
    static constexpr float JewelPicW = 60;
    static constexpr float JewelPicH = 60;
    static constexpr Vec2 TopLeftPosition{-211, 228};
    static constexpr Vec2 DefaultPosition{-1, -1};

    Jewel() = default;

    // Binds the cell to its board (for presses and the colours of the level).
    Board* board = nullptr;

    bool isIntial = false;
    JewelLayer IconBackFrame, IconBack, Icon, IconFront, IconFrontFrame;
    bool Tex_LimitShown = false;
    std::string Tex_Limit; // the countdown number shown on the cell
    Vec2 RowColumn{-1, -1};

    // Content. Read the fields; change them through the setters, which also set the pictures.
    JewelKind kind = JewelKind::none;
    int chipNo = 0;
    lumorisle::Buff buff = lumorisle::Buff::None;
    lumorisle::Dot dot = lumorisle::Dot::None;
    int timeLimit = -1;
    JewelAction Action = JewelAction::None;
    lumorisle::DirectionCount directionCount;
    lumorisle::WaitAdd WaitAdd = lumorisle::WaitAdd::None;
    bool begintobreath = false;

    // Motion of the picture, in local units of the board container.
    float Speed = 360;
    Vec2 SpeedDirection;
    PathList TarPositionList;
    Vec2 TarPosition;
    Vec2 CurPosition;
    MoveComplete MoveCompleteAction = MoveComplete::None;
    Vec2 swapSource{-1, -1}, swapDestination{-1, -1}; // the places of a pending SwapDone

    float ScaleSpeed = 0.8f;
    float TarScale = 1;
    float CurScale = 1;

    Vec2 pointerDownPosition, dragPosition, dirPosition, pointerUpPosition;

    // Changes every time a layer changes, so a view redraws only what moved on.
    std::uint32_t revision = 0;
    // Raised each time the picture is brought in front of the other cells.
    std::uint32_t frontOrder = 0;

    void Intial(int row, int column);
    void Intial();
    void SetColor(int value);
    void SetColor(JewelKind value) { SetColor(static_cast<int>(value)); }
    void SetBuff(int value);
    void SetBuff(lumorisle::Buff value) { SetBuff(static_cast<int>(value)); }
    void SetDot(int value);
    void SetDot(lumorisle::Dot value) { SetDot(static_cast<int>(value)); }
    void SetTimeLimit(int value);
    void SetChipNo(int value) { chipNo = value; }
    void ResetJewel(const Jewel& change);
    // Takes over what the rules read and change of another cell (content, state, place, path), not its
    // pictures: for bots' scratch boards.
    void CopyContent(const Jewel& other);
    static void ClearJewel(Jewel& jewel);
    void ShowDisppear();
    void RandomColor();
    void RandomColor(int no1, int no2);
    static Vec2 RowColumnVectorToPosition(float row, float column)
    {
        return {TopLeftPosition.x + column * JewelPicW, TopLeftPosition.y - row * JewelPicH};
    }
    static Vec2 RowColumnVectorToPosition(Vec2 place) { return RowColumnVectorToPosition(place.x, place.y); }
    void SetPosition(Vec2 position);
    bool IsStand() const;
    void SetScale(float inScale);
    bool isBlock() const
    {
        return dot == lumorisle::Dot::Lock || dot == lumorisle::Dot::Frozen || kind == JewelKind::wood ||
               kind == JewelKind::stone;
    }
    bool IsMovablePiece() const { return static_cast<int>(kind) >= -1; }
    int Kind() const { return static_cast<int>(kind); }

    // Pointer events relayed from the cell picture (screen positions in canvas units).
    void OnPointerDown(Vec2 screenPosition);
    void OnDrag(Vec2 screenPosition);
    void OnPointerUp(Vec2 screenPosition) { pointerUpPosition = screenPosition; }

    // The scale part of the per-frame update: the hint pulse.
    void UpdateScale(float dt);
    // Moves the picture one frame along its path. True when the picture is at rest at the end of its
    // path with a completion pending; the board then runs it.
    bool UpdatePath(float dt);
    // The picture is moving towards its waypoint (UpdatePath would move it, not take up the next
    // waypoint or run a completion).
    bool IsMoving() const { return !SamePosition(CurPosition, TarPosition); }
    // One frame of motion from `position` towards `target` at `speed`, exactly as UpdatePath moves a
    // picture; `direction` gets the unit direction. True when the step reaches the target.
    static bool StepToward(Vec2& position, Vec2 target, float speed, float dt, Vec2& direction)
    {
        Vec2 d = target - position;
        float distance = d.Length();
        direction = d / distance;
        if (distance <= speed * dt) {
            position = target;
            return true;
        }
        position = position + direction * (speed * dt);
        return false;
    }

    static bool SamePosition(Vec2 a, Vec2 b)
    {
        float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < 1e-10f;
    }

private:
    void Touch() { ++revision; }
};

} // namespace lumorisle
