// The match board engine: the 8 x 8 grid of cells and every rule that changes it — set-up and first fill,
// swaps, line search and clearing, specials and obstacles, falls and refill, chips, hints and reshuffle.
// Queries (the swap test, the move search, the line search) are const: a hint, a bot or a test can ask
// them of any board without changing it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardHost.h"
#include "board/ExchangeResult.h"
#include "board/Jewel.h"
#include "board/LevelData.h"
#include "board/LineFinder.h"
#include "board/Point.h"

namespace lumorisle {

class Board {
public:
    static constexpr int Rows = 8;
    static constexpr int Columns = 8;

    explicit Board(BoardHost* host = nullptr);
    Board(const Board& other);
    Board& operator=(const Board& other);

    // Takes over what the rules read and change of another board (the cells' content and places, the
    // settling flags, the level's limits), not the pictures, the level's text or the animation timers;
    // the copy has no host. Far cheaper than a copy: the bots' scratch boards use it for every trial.
    void CopyRulesOf(const Board& other);

    void SetHost(BoardHost* host) { host_ = host; }
    BoardHost* Host() const { return host_; }

    // ---- The grid -------------------------------------------------------------------------------
    // Jewels[row][column]; the cell objects themselves stay put in `cells` (creation order), only
    // swaps and reshuffles exchange them between places.
    Jewel* Jewels[Rows][Columns];
    std::array<Jewel, Rows * Columns> cells;

    Jewel& At(int row, int column) { return *Jewels[row][column]; }
    const Jewel& At(int row, int column) const { return *Jewels[row][column]; }
    Jewel& At(Vec2 place) { return At(static_cast<int>(place.x), static_cast<int>(place.y)); }
    const Jewel& At(Vec2 place) const { return At(static_cast<int>(place.x), static_cast<int>(place.y)); }
    static bool OnBoard(int row, int column) { return row >= 0 && row < Rows && column >= 0 && column < Columns; }
    static bool OnBoard(Vec2 place) { return OnBoard(static_cast<int>(place.x), static_cast<int>(place.y)); }

    // ---- The level ------------------------------------------------------------------------------
    LevelData levelData;
    int worldNo = 1, mapNo = 1;
    std::string LevelText;
    bool hasBoard = false;
    bool AorB = false; // time level
    int MainLimit = 0;
    std::vector<Point> chipPosition, woodPosition, stonePosition, LockPosition, FrozenPosition, TimeLimitPosition;
    std::vector<int> TimeLimitTime;
    int TotalChipsCount = 0, LeftChipsCount = 0;
    std::vector<bool> ChipFlying;
    std::vector<Vec2> CurrentChipPosition;
    std::string Text_ChipsCollect;

    // ---- Input and the last swap (kept per board; one board per screen) -------------------------
    Vec2 FirstPressPosition{-1, -1}, SecondPressPosition{-1, -1};
    Vec2 DragDirection{0, 0};
    Vec2 MoveOne{-1, -1}, MoveTwo{-1, -1};
    bool IsReseting = false;

    // ---- Settling, chips, hints, reshuffle ------------------------------------------------------
    bool isCheckJewels = false;
    bool fallfirst = false, fallsecond = false, isStartSetFall = false;
    int DisppearCount = 0;
    float JewDisppearSoundDelay = 0, JewFallSoundDelay = 0;
    bool IsFlyingTime = false;
    float GameFailDelay = 0;
    bool isCollectOver = false;
    bool isHint = false;
    float HintTimer = 0;
    std::vector<Vec2> breathlist;
    bool isRandom = false;
    int randomMoveCount = 0;
    int lockcount = 0;
    std::uint32_t frontCounter = 0;

    // ---- Set-up ---------------------------------------------------------------------------------
    // Reads level (world, map) of the loaded level file into the level fields and draws its colours.
    // False (with the reason) when there is no such level or it was refused.
    bool GetMissionInfo(int world, int map, std::string* error = nullptr);
    // The same from a level given directly (tests, the level tool). The level must be valid.
    bool GetMissionInfo(const LevelData& level, int world, int map, std::string* error = nullptr);
    // 1: a fresh board, filled; 2: a reshuffle.
    void ResetSprites(int createway);
    void GameContainerIntial();
    void CreateRandom();

    // ---- Swaps ----------------------------------------------------------------------------------
    void JewelInputIntial();
    void JewelSelectIntial();
    bool CheckDot(Vec2 source) const;
    ExchangeResult CheckExchange(Vec2 source, Vec2 destination) const;
    ExchangeResult CheckExchange(int sr, int sc, int dr, int dc) const;
    bool CheckDirectionCanExchange(Vec2 source, Vec2 dest) const;
    bool CheckDirectionCanExchange(int sr, int sc, int dr, int dc) const;
    bool IsSameColor(Vec2 location1, Vec2 location2, int color) const;
    bool IsActionNone(Vec2 location) const { return At(location).Action == JewelAction::None; }
    static bool CheckTogether(Vec2 source, Vec2 destination);
    static bool CheckIsBoard(Vec2 source, Vec2 destination);
    static bool CheckIndexAvailable(Vec2 vec) { return OnBoard(vec); }
    void Move(Vec2 source, Vec2 destination);
    void MoveAndMoveBack(Vec2 source, Vec2 destination);

    // ---- Lines ----------------------------------------------------------------------------------
    // The line search without clearing anything.
    void FindLines(LineSearch& out) const;
    // Searches and clears every run; the number of cells taken (0: no runs).
    int EliminateJewels();
    bool CheckisCheck(int row, int col) const;
    void CheckDirectionCount(Vec2 source, int color);
    void DoEliminate(Vec2 location, Vec2 main);
    void DisppearMove(Vec2 source, Vec2 destination);

    // ---- Effects, obstacles, pickups ------------------------------------------------------------
    void UseItems(Vec2 location, bool isCreat);
    void DisppearAllColor(int color, Vec2 from, bool isitem = false);
    void DisppearAll();
    void FlyCoinorTime(int type, Vec2 pos);
    void AddCoinorLock(Dot dot);
    void LockCountRefresh();
    int BlockCount() const;
    void AddTimeLimitTime();
    // The colour a same-colour special clears when a line or an effect reaches it (not a swap): the
    // colour most jewels at rest have (the lowest kind on a tie); -1 when the board holds none.
    int MostCommonColor() const;

    // ---- Falls and chips ------------------------------------------------------------------------
    void SetJewelsFallColumn();
    void SetJewelsFallsecond();
    void Fall(Vec2 location, Vec2 pos);
    void FallNew(Vec2 location, Vec2 pos);
    bool CheckJewelsEffect() const;
    bool CheckJewelsFalling() const;
    bool CheckJewelsStand() const;
    void CheckComplete();
    void ChipFly(int No, Vec2 pos);
    void ChipFlyComplete();

    // ---- Hints and reshuffle --------------------------------------------------------------------
    // The first swap that would make a line, in board order (row, column, then up, right, down, left).
    // Fills hints (when given) with the cells to pulse. Same-colour special swaps do not count.
    bool FindFirstMove(Point* from, Point* to, std::vector<Vec2>* hints) const;
    bool CheckNoResult();
    void JewelBreath();
    void JewelBreathStop();
    void HintIntial();
    void randomMove(Jewel& source, Vec2 target);
    void randomMoveComplete();
    void AutoReSetComplete();
    void ReSetIntial();

    // ---- Frames ---------------------------------------------------------------------------------
    // Moves every cell's picture one frame (cells in creation order) and runs the completions due.
    void UpdateCells(float dt);
    // Animation completions due this frame: pickups, chip icons, reshuffle moves.
    void TickTimers(float dt);
    // Drops the completions that belong to the attempt (chip icons, reshuffle moves); pickups stay.
    void CancelAttemptTimers();
    bool HasPickupInFlight() const;
    bool HasChipInFlight() const;
    void LowerSoundDelays(float dt);

    // ---- Skipping still frames (the level tool's event stepping) ----------------------------------
    // How many of the next frames of dt (at most `most`) UpdateCells would spend only moving pictures
    // along their paths: 0 when a picture at rest has a waypoint or a completion pending; otherwise up
    // to and including the frame in which the first moving picture arrives.
    int CellsQuietFrames(float dt, int most);
    // Runs that many frames of UpdateCells (none may run a completion); right after CellsQuietFrames.
    void MoveCellsQuietly(float dt, int frames);
    // How many of the next frames (at most `most`) TickTimers would only count down: none falls due.
    int TimersQuietFrames(float dt, int most) const;
    // How many of the next frames of dt (at most `most`) a countdown of `left` seconds, lowered by dt a
    // frame, stays above `dueAt`: the frames before the one in which it falls due.
    static int FramesBefore(float left, float dt, int most, float dueAt);
    void LowerTimersQuietly(float dt, int frames);

    // The grid place of a cell's picture position.
    static Vec2 PositionOf(Vec2 place) { return Jewel::RowColumnVectorToPosition(place); }

    // Where a cell's picture was last seen along a recorded path (the board's own cache of paths).
    struct PathCursor {
        int path = -1, next = 0;
        std::uint32_t generation = 0;
    };

private:
    enum class TimerKind : std::uint8_t { Coin, Time, Chip, Reshuffle };
    struct Timer {
        float left;
        TimerKind kind;
        int arg;
    };

    void Sound(const char* name);
    bool SoundOn() const { return host_ && host_->SoundOn(); }
    void Burst(const Jewel& at, int kind, Dot dot, bool behind = false);
    void BreakWoodAround(int row, int column);
    void BringToFront(Jewel& jewel) { jewel.frontOrder = ++frontCounter; }
    void RunCompletion(Jewel& jewel);
    void Land(Jewel& jewel);
    void BindCells();
    // The level's limits and the settling flags, shared by a full copy and a copy of the rules.
    void CopySettlingOf(const Board& other);
    void HitRowOf(int row, int exceptColumn);
    void HitColumnOf(int column, int exceptRow);
    bool HitTarget(int row, int column) const;
    void ComputeDirectionCounts(DirectionCount counts[Rows][Columns]) const;

    BoardHost* host_ = nullptr;
    std::vector<Timer> timers_;
    std::array<PathCursor, Rows * Columns> pathCursors_{};
};

} // namespace lumorisle
