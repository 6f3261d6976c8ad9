// One attempt at a level on the compact board, for the level tool: the attempt's state machine, the
// falls, chips, reshuffles, pickups and the cells' motion, as LevelAttempt runs them on the game's Board
// for a headless player (no sound, no boosters, no automatic hints, the continue offer declined), but
// without cell objects, pictures or allocation per move. The pictures' paths are kept as where they
// started, where they go and how many frames they have gone, so still frames cost nothing; the
// equivalence test plays every shipped level on both and compares the games byte for byte.
#pragma once

#include <cstdint>
#include <vector>

#include "board/LevelData.h"
#include "level/GameState.h"
#include "level/GameTimeStepStar.h"
#include "leveltool/CompactBoard.h"

namespace lumorisle::levels {

// A level's start, parsed once for all its attempts.
struct CompactLevel {
    bool timeLevel = false;
    int limit = 0;
    bool wall = false;
    int style = 0;
    int chips = 0;
    std::int8_t chipAt[CompactBoard::Cells] = {}; // chip number from 1, 0 for none
    std::int8_t fixedAt[CompactBoard::Cells] = {}; // wood or stone kind placed by the level, 0 for none
    std::uint8_t dotAt[CompactBoard::Cells] = {}; // Lock, Frozen or TimeLimit overlay at the start
    std::int16_t limitAt[CompactBoard::Cells] = {}; // the countdown of a TimeLimit overlay

    // From a valid level.
    explicit CompactLevel(const LevelData& level);
};

class CompactAttempt : private CompactMotion {
public:
    static constexpr float Speed = 400; // every cell's picture, in board units per second

    static constexpr int kMostChips = 8;

    // Starts an attempt (the random draws of LevelAttempt::GameIntial, from engine::Random) whose
    // pictures move in frames of frameSeconds.
    CompactAttempt(const CompactLevel& level, float frameSeconds);

    CompactBoard board;
    GameTimeStepStar timeStepStar;
    GameState CurGameState = GameState::Start;
    bool isComplete = false;
    bool isFail = false;
    int totalChips = 0;
    bool chipFlying[kMostChips] = {}; // chip no - 1 was collected at the bottom row

    // A player's two presses: the swap is carried out (or refused) in the next frame.
    void Press(Point from, Point to)
    {
        firstPress_ = CompactBoard::Place(from.X, from.Y);
        secondPress_ = CompactBoard::Place(to.X, to.Y);
    }
    bool Pressed() const { return firstPress_ >= 0; }
    // As LevelAttempt::Tick, SkipQuietFrames and IsAtRest.
    void Tick(float dt);
    int SkipQuietFrames(float dt, int most);
    bool IsAtRest() const;
    // The continue offer is open (the attempt waits in Pause); declining it ends the attempt.
    bool OfferOpen() const { return CurGameState == GameState::Pause; }
    // Chips on the board (kept up to date by the falls, the refill and the bottom row: the rules that
    // clear cells pass chips by).
    int ChipsOnBoard() const { return chipsOnBoard_; }
    // Chips collected (those of chipFlying that are set).
    int ChipsCollected() const { return chipsCollected_; }
    void UnSave() { CurGameState = GameState::GameOver; }
    // The board's legal swaps (CompactBoard::LegalMoves), found again only when a cell changed since the
    // last time: the attempt asks for them to see whether the board must reshuffle, and the bot on the
    // same board then takes them from here.
    const std::vector<SwapMove>& LegalMoves();

private:
    // A picture's path: the stretch it is on (from where, to where, frames it takes and has gone, and
    // where it ends), then the waypoints still to take.
    struct Waypoint {
        Vec2 to;
        Vec2 end; // the stretch to it, found when it was added
        std::int16_t frames;

        // Field by field: a whole record put together first was written out and read back at once,
        // which the processor cannot forward.
        void Set(Vec2 waypoint, Vec2 stretchEnd, int stretchFrames)
        {
            to = waypoint;
            end = stretchEnd;
            frames = static_cast<std::int16_t>(stretchFrames);
        }
    };
    struct Motion {
        Vec2 from, tar, end;
        std::int16_t frames = 0, done = 0;
        std::int8_t waypoints = 0;
        std::int8_t head = 0; // the next waypoint's slot in the ring
        std::int8_t swapSource = -1, swapDestination = -1; // the places of a pending SwapDone
        Waypoint ring[4];

        bool Moving() const { return done < frames; }
        bool Stand() const { return waypoints == 0 && !Moving(); }
        // The waypoint `i` places after the next one.
        const Waypoint& Ahead(int i) const { return ring[(head + i) & 3]; }
    };
    enum class TimerKind : std::uint8_t { Coin, Time, Chip, Reshuffle };
    // A countdown: the seconds left once the frames `behind` are counted down from it, and the frames
    // of dt_ before the one it falls due in (the frames' countdown, one subtraction a frame, kept as
    // this count: only a frame of another length needs the seconds).
    struct Timer {
        float left;
        int frames, behind;
        TimerKind kind;
        int arg;
    };
    void AddTimer(float seconds, TimerKind kind, int arg);

    void Pickup(int type) override;
    void FlyInto(int from, int to) override;

    // Pictures. A picture at rest is where its path ends (inline: asked for every fall's start).
    Vec2 Position(int place) const
    {
        const Motion& m = motion_[place];
        return m.Moving() ? MovingPosition(m) : m.end;
    }
    Vec2 MovingPosition(const Motion& m) const;
    void SetPosition(int place, Vec2 position);
    void StartStretch(Motion& m, Vec2 from, Vec2 to);
    // The same with the stretch's frames and end found beforehand.
    void StartStretch(Motion& m, Vec2 from, Vec2 to, int frames, Vec2 end);
    void Push(Motion& m, Vec2 waypoint);
    // The same for a waypoint at grid place `to`, the path's end at grid place `from`.
    void PushGrid(Motion& m, int from, int to);
    // A landing's bounce at a place: up and back to it.
    void PushBounce(Motion& m, int place);
    void TakeWaypoint(Motion& m);
    // The stretches to the waypoints again, after the one the picture is on changed.
    void Replan(Motion& m);
    static Vec2 GridPosition(int row, int column) { return Jewel::RowColumnVectorToPosition(row, column); }

    // The board's frame and rules that take time.
    void UpdateCells(float dt);
    void UpdateCell(int object, int place, Motion& m, float dt);
    // The cell object at a place has a path, a waypoint or a completion: UpdateCells looks at it.
    void Wake(int place) { busy_ |= std::uint64_t { 1 } << object_[place]; }
    void RunCompletion(int place);
    void Land(int place);
    void Fall(int from, int to);
    void FallNew(int row, int column, int to);
    void SetJewelsFallColumn(std::uint64_t holes);
    void SetJewelsFallsecond();
    // The emptied cells (NeedFall), as a mask of places: kept up to date by the falls, and found again
    // after the board's rules that clear cells.
    std::uint64_t Holes() const { return holes_; }
    void FindHoles();
    // The same at the places `places` marks only (the others unchanged).
    void FindHoles(std::uint64_t places);
    // Brings the masks kept here up to date.
    void RefreshMasks();
    // The board's EliminateJewels on the line search's masks kept here; the holes found again.
    int EliminateJewels();
    // A cell's kind or action changed (the line search's masks are found again there).
    void Changed(int place)
    {
        changed_ |= std::uint64_t { 1 } << place;
        unchecked_ |= std::uint64_t { 1 } << place;
    }
    bool CheckJewelsEffect() const { return CheckJewelsEffect(holes_); }
    bool CheckJewelsEffect(std::uint64_t holes) const;
    bool CheckJewelsFalling() const;
    bool CheckJewelsStand() const;
    void CheckComplete();
    void Reshuffle();
    void TickTimers(float dt);
    int TimersQuietFrames(float dt, int most) const;
    // How many of the next frames (at most `most`) the cell's picture at a place spends only moving,
    // taking up waypoints and starting its bounce, none of which the rules see; landEnd: the frame after
    // them brings a falling piece to rest (not a chip in the bottom row).
    int QuietFramesOf(int place, int most, bool& landEnd) const;
    // The picture at a place falls to its grid place with nothing pending but the landing: the frames
    // of its walk up to the landing's end.
    bool GridFall(int place, const Motion& m, std::uint8_t complete, int& frames) const;
    // In the next frame at rest, the picture at a place would only start a landing's bounce.
    bool StartsBounce(int place, std::uint8_t complete) const;
    // Moves it on by `frames` such frames (and brings it to rest if the last of them is its landing's end).
    void Quietly(int place, int frames);
    // A GridFall whose landing ends within the skip, all at once: the piece at rest.
    void RestFall(int place);
    // The same up to the landing's end: the bounce over, the piece comes to rest in the next frame.
    void BounceDone(int place);
    int CellsQuietFrames(int most);
    void RandomColor(CompactCell& cell) const;
    // The board's HasLineMove, from the legal swaps (the board at
    // rest is asked in every frame until the next swap).
    bool HasLineMove();

    // The attempt's frame.
    void JewelInput();
    void PlayingFrame(float dt);
    bool PlayingFrameIdle(bool& countsFailDelay) const;
    void EndOfMove();
    void ShowWord();

    float dt_; // the frame time of the pictures' paths
    int colours_ = 1;
    Motion motion_[CompactBoard::Cells];
    std::int8_t object_[CompactBoard::Cells]; // the cell object at each place (creation order)
    std::int8_t placeOf_[CompactBoard::Cells]; // and the place of each cell object
    Timer timers_[2 * CompactBoard::Cells + 16];
    int timerCount_ = 0;
    int firstPress_ = -1, secondPress_ = -1;
    std::uint64_t busy_ = 0; // cell objects that are not at rest with nothing pending
    // By cell object, the GridFalls CellsQuietFrames found for the skip and their frames.
    std::uint64_t gridFalls_ = 0;
    int fallFrames_[CompactBoard::Cells];
    // Places changed since CheckComplete last looked at them (it looks only at the bottom row's). Not
    // next to changed_: the two updated as one 16-byte value were read back across two 8-byte writes,
    // which the processor cannot forward.
    std::uint64_t unchecked_ = ~std::uint64_t { 0 };
    int falling_ = 0; // cells whose action is Falling
    std::uint64_t holes_ = 0; // places whose action is NeedFall
    // The line search's masks, the cells the input can take and the same-colour specials, up to date
    // but at the places changed_ (and the board's touched) marks.
    CompactBoard::SearchMasks masks_ {};
    std::uint64_t open_ = 0, special_ = 0;
    std::uint64_t changed_ = ~std::uint64_t { 0 };
    CompactCell askedCells_[CompactBoard::Cells]; // the board LegalMoves last answered for
    std::vector<SwapMove> legal_;
    bool asked_ = false, hadLineMove_ = false;
    bool eventNext_ = false; // the last skip ended right before a frame that is not quiet
    int chipsOnBoard_ = 0, chipsCollected_ = 0;
    // Countdowns and locks come only with the level (falls carry them, clears end them, locks spread
    // only from a lock): without them at the start, their rules never need to look at the board.
    bool countdowns_ = false, locks_ = false;

    bool canMove_ = true, isMove_ = false;
    bool isCheckJewels_ = true, isStartSetFall_ = false, isFlyingTime_ = false, isCollectOver_ = false;
    bool isRandom_ = false, isReseting_ = false;
    int disppearCount_ = 0, lockcount_ = 0, randomMoveCount_ = 0;
    float gameFailDelay_ = 0;
    float startTipTime_ = -1, completeTipTime_ = -1, wordTime_ = 0;
};

} // namespace lumorisle::levels
