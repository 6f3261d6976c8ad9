// One attempt at a level: start, the per-frame state machine, stop checks and the end of the attempt.
#include "level/LevelAttempt.h"

#include "app/Translation.h"
#include "board/GameConfigModel.h"
#include "level/MissionEndControllers.h"
#include "level/PauseControllers.h"
#include "level/PropItem.h"
#include "level/PropItems.h"
#include "level/SaveLifeControllers.h"

namespace lumorisle {

namespace {
// Drives an attempt from GameIntial through the goal banner, play, and a win or loss, with Tick
// advancing it one frame at a time. While playing, PlayingFrame repeats a cycle of searching,
// clearing and falling until a search finds nothing, and only then judges the limits. _canMove
// closes input during that cycle. SkipQuietFrames is a shortcut past uneventful frames and relies
// on PlayingFrameIdle matching PlayingFrame, so a change to one needs the same change in the
// other. Other screens answer through static callbacks that capture this object.
constexpr float kTimerEpsilon = 1e-4f;
}

LevelAttempt::LevelAttempt(GamePlayHost* host) : host_(host) { board.SetHost(this); }

LevelAttempt::~LevelAttempt()
{
    // The callbacks are static and shared, so an attempt that never set them leaves those of
    // another attempt alone.
    if (handedOff_) {
        SaveLifeControllers::SaveAction = nullptr;
        SaveLifeControllers::UnSaveAction = nullptr;
        PauseControllers::RetryAction = nullptr;
        MissionEndControllers::RetryAction = nullptr;
        MissionEndControllers::NextAction = nullptr;
    }
}

void LevelAttempt::SetHost(GamePlayHost* host) { host_ = host; }

void LevelAttempt::Sound(const char* name)
{
    if (host_ && host_->SoundOn()) host_->PlaySound(name);
}

std::string LevelAttempt::StartTipText() const
{
    // AorB chooses the kind of limit throughout: true counts seconds, false counts moves.
    long limit = timeStepStar.MainLimit;
    return timeStepStar.AorB ? P_("Collect all pieces within {0} second", "Collect all pieces within {0} seconds", limit)
                             : P_("Collect all pieces within {0} move", "Collect all pieces within {0} moves", limit);
}

// Resets the attempt and builds its board. Retry and next both come through here, so which level
// starts depends on what the host reports at that moment. The level is checked before any state
// changes, which leaves the previous attempt as it was when the level is refused.
bool LevelAttempt::GameIntial()
{
    int world = host_ ? host_->WorldNo() : 1;
    int map = host_ ? host_->MapNo() : 1;
    // A level that is missing or was refused when the level file was read is never started.
    if (!GameConfigModel::LevelSetting) GameConfigModel::LevelDatasGet();
    const LevelData* level = GameConfigModel::LevelSetting->Get(world, map);
    if (!level || !level->IsValid()) {
        std::string error = level ? level->error
                                  : "level " + std::to_string(world) + "-" + std::to_string(map) +
                                        " is not in the level file";
        if (host_) host_->OnLevelUnavailable(error);
        return false;
    }

    if (host_) host_->OnLevelStart();
    if (host_) host_->TakeLife();
    CurGameState = GameState::Start;
    timeStepStar.IsPlaying = false;
    timeStepStar.IsGameOver = false;

    // The icons of chips still flying from the last attempt are put back; they count for nothing now.
    board.CancelAttemptTimers();
    _canMove = true;
    isMove = false;
    board.lockcount = 0;
    // Makes the first playing frame search the new board for lines before anything else.
    board.isCheckJewels = true;
    board.GameFailDelay = 0;
    isFail = false;
    board.DisppearCount = 0;
    board.isStartSetFall = board.fallfirst = board.fallsecond = board.isCollectOver = false;
    isComplete = false;
    pauseFromScreen_ = false;
    completeTipTime_ = -1;
    wordTime_ = 0;
    board.IsReseting = false;

    board.GetMissionInfo(*level, world, map);
    // GetMissionInfo has just filled the board's limit, and it is copied before Intial and before
    // StartTipText, which reads it from timeStepStar.
    timeStepStar.AorB = board.AorB;
    timeStepStar.MainLimit = board.MainLimit;
    timeStepStar.Intial();
    board.ResetSprites(1);

    PropItem::Intial();
    if (host_) host_->ResetBoosters();

    board.HintIntial();
    board.ReSetIntial();
    board.IsFlyingTime = false;

    if (host_) host_->OnStartTip(StartTipText());
    startTipTime_ = StartTipSeconds;

    board.JewelInputIntial();
    // The default position in MoveOne means no swap has been carried out yet; the guided start
    // waits for it to change.
    board.MoveOne = board.MoveTwo = Jewel::DefaultPosition;
    return true;
}

void LevelAttempt::StartGameComplete()
{
    if (host_) host_->OnStartTipHidden();
    CurGameState = GameState::Playing;
    PropItem::IsDisable = false;
}

bool LevelAttempt::SkipStartTip()
{
    if (!StartTipShowing()) return false;
    // Stops the countdown so that Tick does not call StartGameComplete a second time.
    startTipTime_ = -1;
    StartGameComplete();
    return true;
}

// Cells move before input is read, and input is handled before the state machine, so a swap made
// this frame is seen by the same frame's ProcessUpdate. The tips count down last, so a state they
// change is first acted on in the next frame.
void LevelAttempt::Tick(float dt)
{
    board.UpdateCells(dt);
    JewelInput();
    ProcessUpdate(dt);
    board.LowerSoundDelays(dt);
    if (timeStepStar.Update(dt) && host_ && host_->SoundOn()) host_->PlaySound("hurry");

    board.TickTimers(dt);
    if (wordTime_ > 0) wordTime_ -= dt;
    if (startTipTime_ > 0) {
        startTipTime_ -= dt;
        // The tolerance absorbs rounding from repeated subtraction: at 0.1 s a frame, the 3.2 s
        // banner ends on frame 32 even if a tiny remainder is left.
        if (startTipTime_ <= kTimerEpsilon) {
            startTipTime_ = -1;
            StartGameComplete();
        }
    }
    if (completeTipTime_ > 0) {
        completeTipTime_ -= dt;
        if (completeTipTime_ <= kTimerEpsilon) {
            completeTipTime_ = -1;
            CompleteTipComplete();
        }
    }
}

bool LevelAttempt::PlayingFrameIdle(bool& countsFailDelay) const
{
    // Mirrors PlayingFrame branch by branch; any branch that would act makes the frame an event.
    const Board& b = board;
    countsFailDelay = false;
    if (host_ && host_->PropDetailShown()) return false;
    bool falling = b.CheckJewelsFalling();
    bool effect = b.CheckJewelsEffect();
    if (!b.isRandom) {
        if (b.isCheckJewels) return false;
        if (effect && !b.isStartSetFall) return false;
        // While clearing or falling, a frame is quiet only if both fall stages are set and jewels
        // are still moving; otherwise PlayingFrame would start a stage or ask for the next search.
        if ((effect || b.isStartSetFall) && (!b.fallfirst || !b.fallsecond || !falling)) return false;
    }
    if (PropItems::IsToAll(PropItem::PropIdToUse) && PropItem::PropUseComfirm) return false;
    // The counterpart of AutoReSet: with no swap left on a settled board, a reshuffle would start.
    if (!b.isRandom && _canMove && !falling && !b.FindFirstMove(nullptr, nullptr, nullptr)) return false;
    if (b.isRandom && b.randomMoveCount == 0) return false;
    for (int c = 0; c < Board::Columns; ++c) {
        const Jewel& j = b.At(Board::Rows - 1, c);
        // A chip standing idle in the bottom row is ready to be collected, so the frame cannot be
        // skipped.
        if (j.kind == JewelKind::chip && j.Action == JewelAction::None) return false;
    }
    // After the last collection the frame stays quiet until all the conditions for the complete
    // tip hold together. The limits below are not looked at, as in PlayingFrame.
    if (b.isCollectOver)
        return !(_canMove && !b.isCheckJewels && !b.IsFlyingTime && !effect && !falling && !WordShowing());
    if (!_canMove || b.isCheckJewels || b.IsFlyingTime || falling) return true;
    if (b.GameFailDelay > 0) {
        // A running delay suspends the limit check but not the search for expired cell counters
        // further down.
        countsFailDelay = true;
    } else {
        const GameTimeStepStar& t = timeStepStar;
        if ((t.AorB && t.TimeLeft <= 0) || (!t.AorB && t.MoveLeft <= 0)) return false;
    }
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c)
            if (b.At(r, c).timeLimit == 0) return false;
    return true;
}

// Narrows the frame count step by step, with each check receiving what the previous one allowed,
// then applies the result. Nothing is advanced until the final count is known, so a return of 0
// leaves the clocks and pictures where they were.
int LevelAttempt::SkipQuietFrames(float dt, int most)
{
    Board& b = board;
    if (most <= 0) return 0;
    // A pending press would make JewelInput act, so it needs a real Tick.
    if (b.FirstPressPosition != Jewel::DefaultPosition || b.SecondPressPosition != Jewel::DefaultPosition)
        return 0;
    bool playing = CurGameState == GameState::Playing;
    if (!playing && CurGameState != GameState::Start) return 0;
    bool countsFailDelay = false;
    if (playing && !PlayingFrameIdle(countsFailDelay)) return 0;
    bool countsHint = playing && host_ && host_->IsAutoHint() && !b.isHint;
    // Set as ProcessUpdate would set it, before timeStepStar is asked how many frames it can pass.
    timeStepStar.IsPlaying = playing && b.LeftChipsCount > 0;

    // The clocks first (cheap), then the pictures' paths up to what the clocks allow.
    int n = ClocksQuietFrames(dt, most, startTipTime_, completeTipTime_, wordTime_, b.GameFailDelay,
                              countsFailDelay);
    if (countsHint) {
        float timer = b.HintTimer;
        for (int f = 1; f <= n; ++f) {
            // Adds frame by frame to round just as AutoHint does. From 9.95 with dt 0.02 the third
            // sum, 10.01, passes 10, so two frames remain.
            timer += dt;
            if (timer > HintSeconds) {
                n = f - 1;
                break;
            }
        }
    }
    if (n > 0) n = b.TimersQuietFrames(dt, n);
    if (n > 0) n = timeStepStar.QuietFrames(dt, n);
    if (n > 0) n = b.CellsQuietFrames(dt, n);
    if (n <= 0) return 0;

    b.MoveCellsQuietly(dt, n);
    b.LowerTimersQuietly(dt, n);
    timeStepStar.SkipFrames(dt, n);
    // Repeated subtraction instead of one product with n keeps the floats equal to those of single
    // Ticks.
    for (int f = 0; f < n; ++f) {
        b.LowerSoundDelays(dt);
        if (wordTime_ > 0) wordTime_ -= dt;
        if (startTipTime_ > 0) startTipTime_ -= dt;
        if (completeTipTime_ > 0) completeTipTime_ -= dt;
        if (countsFailDelay) b.GameFailDelay -= dt;
        if (countsHint) b.HintTimer += dt;
    }
    return n;
}

// Clocks at or below zero set no bound. The two tips use the tolerance Tick applies to them, while
// the word and the fail delay are compared with plain zero, as their users do.
int LevelAttempt::ClocksQuietFrames(float dt, int most, float startTip, float completeTip, float word,
                                    float failDelay, bool countsFailDelay)
{
    int n = most;
    if (startTip > 0) n = Board::FramesBefore(startTip, dt, n, kTimerEpsilon);
    if (completeTip > 0) n = Board::FramesBefore(completeTip, dt, n, kTimerEpsilon);
    if (word > 0) n = Board::FramesBefore(word, dt, n, 0);
    if (countsFailDelay) n = Board::FramesBefore(failDelay, dt, n, 0);
    return n;
}

// Turns presses and drags into a swap or a booster use. A first press alone selects a cell, a drag
// supplies the second cell, and with both present the board decides what the exchange does.
void LevelAttempt::JewelInput()
{
    Board& b = board;
    const Vec2 none = Jewel::DefaultPosition;
    auto reset = [&] {
        b.JewelInputIntial();
        b.JewelSelectIntial();
    };
    if (!_canMove) {
        // The second press is dropped while input is closed, but the first is left standing.
        b.SecondPressPosition = none;
        return;
    }
    if (b.FirstPressPosition != none && b.SecondPressPosition == none) {
        Vec2 first = b.FirstPressPosition;
        if (!Board::OnBoard(first)) {
            reset();
            return;
        }
        // This refusal applies only without a booster; an armed booster may be aimed at such a
        // cell.
        if (PropItem::PropIdToUse == 0 && b.CheckDot(first)) {
            reset();
            return;
        }
        Jewel& cell = b.At(first);
        // The enlarged scale doubles as the mark that this press was already taken up, so the
        // block runs once and not on each frame the press lasts.
        if (cell.CurScale != 1.1f) {
            cell.SetScale(1.1f);
            b.JewelBreathStop();
            if (PropItem::PropIdToUse != 0) {
                // Pressing a chip does not use the booster, but the press is still cleared and no
                // swap follows.
                if (cell.kind != JewelKind::chip) UsePropItem(false);
                reset();
                return;
            }
        }
        // Drags are (x, y) with y upward, places are (row, column) with rows counted downward.
        // From (4, 2), a drag of (0, 1) gives (3, 2). Other values leave the second cell unset.
        Vec2 d = b.DragDirection;
        if (d == Vec2{-1, 0})
            b.SecondPressPosition = first + Vec2{0, -1};
        else if (d == Vec2{1, 0})
            b.SecondPressPosition = first + Vec2{0, 1};
        else if (d == Vec2{0, 1})
            b.SecondPressPosition = first + Vec2{-1, 0};
        else if (d == Vec2{0, -1})
            b.SecondPressPosition = first + Vec2{1, 0};
    }
    if (b.FirstPressPosition != none && b.SecondPressPosition != none) {
        b.JewelBreathStop();
        Vec2 first = b.FirstPressPosition, second = b.SecondPressPosition;
        if (!Board::OnBoard(first) || !Board::OnBoard(second)) {
            reset();
            return;
        }
        // For cells that are not neighbours, the second becomes the new first press, so the
        // selection moves there.
        if (!Board::CheckTogether(first, second)) {
            reset();
            b.FirstPressPosition = second;
            return;
        }
        if (b.CheckDot(second)) {
            reset();
            return;
        }
        switch (b.CheckExchange(first, second)) {
        case ExchangeResult::MoveBack:
            b.MoveAndMoveBack(first, second);
            Sound("JewelChange");
            break;
        case ExchangeResult::NeedMove:
            // Input stays closed until PlayingFrame finds the board settled and opens it again.
            _canMove = false;
            isMove = true;
            // The blockers are counted before the move so that EndOfMove can tell whether the move
            // removed one.
            b.LockCountRefresh();
            b.Move(first, second);
            timeStepStar.MainCountStep += 1;
            b.AddTimeLimitTime();
            break;
        case ExchangeResult::DisppearAllColor1:
            // The kind to clear comes from the other cell of the pair; the next case is the same
            // with the roles exchanged.
            b.DisppearAllColor(b.At(second).Kind(), first, false);
            b.At(first).ShowDisppear();
            break;
        case ExchangeResult::DisppearAllColor2:
            b.DisppearAllColor(b.At(first).Kind(), second, false);
            b.At(second).ShowDisppear();
            break;
        case ExchangeResult::DisppearAll: b.DisppearAll(); break;
        default: break;
        }
        reset();
    }
}

// Called with false for a press on a cell and with true for a confirmed booster that acts on the
// whole board.
void LevelAttempt::UsePropItem(bool IsConfirm)
{
    if (UsePropItemAction) {
        UsePropItemAction(*this, IsConfirm);
        return;
    }
    // Without the booster code an armed booster is put down again, so it cannot fire every frame.
    board.JewelInputIntial();
    board.JewelSelectIntial();
    PropItem::PropIdToUse = 0;
    PropItem::PropUseComfirm = false;
}

void LevelAttempt::ProcessUpdate(float dt)
{
    switch (CurGameState) {
    case GameState::Start: timeStepStar.IsPlaying = false; break;
    case GameState::Pause:
        // Only a pause opened by Pause() ends when its screen closes. The continue offer leaves
        // the flag false and waits for Save or UnSave.
        if (pauseFromScreen_ && host_ && host_->PauseScreenClosed()) {
            pauseFromScreen_ = false;
            CurGameState = GameState::Playing;
        }
        timeStepStar.IsPlaying = false;
        break;
    case GameState::ShowItem:
        if (!host_ || !host_->PropDetailShown()) CurGameState = GameState::Playing;
        timeStepStar.IsPlaying = false;
        break;
    case GameState::GameOver:
    case GameState::Complete:
        timeStepStar.IsPlaying = false;
        // Reached on every frame after the end; EndOfAttempt guards itself against repeating.
        EndOfAttempt();
        break;
    case GameState::Playing: PlayingFrame(dt); break;
    }
}

// Settles the player's move once, however many rounds it set off, since isMove is cleared on the
// first call. With 6 blockers before the move, 6 afterwards adds a lock and 5 does not.
void LevelAttempt::EndOfMove()
{
    if (!isMove) return;
    isMove = false;
    // A move that removed no lock, ice, wood or stone lets a lock spread.
    if (board.BlockCount() == board.lockcount) board.AddCoinorLock(Dot::Lock);
}

void LevelAttempt::PlayingFrame(float dt)
{
    Board& b = board;
    // The new state takes effect in the next ProcessUpdate; the rest of this frame still runs.
    if (host_ && host_->PropDetailShown()) CurGameState = GameState::ShowItem;
    timeStepStar.IsPlaying = b.LeftChipsCount > 0;

    if (!b.isRandom) {
        if (b.isCheckJewels) {
            b.isCheckJewels = false;
            // Lets the column fall be set up afresh for the round that starts here.
            b.fallfirst = false;
            int taken = b.EliminateJewels();
            if (taken > 0) {
                // Counts the clearing rounds in a row, which ShowWord later turns into praise.
                b.DisppearCount += 1;
                if (!b.CheckJewelsEffect()) {
                    EndOfMove();
                    _canMove = true;
                }
            } else {
                EndOfMove();
                _canMove = true;
                // Must come before the count is reset on the next line, because the word is chosen
                // from it.
                ShowWord();
                b.DisppearCount = 0;
            }
        }
        bool fill = b.CheckJewelsEffect();
        // Keeps the fall stage going after the clearing effect has ended, until the jewels have
        // landed.
        if (fill) b.isStartSetFall = true;
        if (fill || b.isStartSetFall) {
            if (!b.fallfirst) b.SetJewelsFallColumn();
            if (!b.fallsecond) b.SetJewelsFallsecond();
            if (b.fallfirst && b.fallsecond && !b.CheckJewelsFalling()) {
                b.isStartSetFall = false;
                // Landed jewels may form new lines, so another search is requested for the next
                // frame.
                b.isCheckJewels = true;
            }
        }
    }

    if (PropItems::IsToAll(PropItem::PropIdToUse) && PropItem::PropUseComfirm) UsePropItem(true);

    AutoHint(dt);
    AutoReSet();
    b.AutoReSetComplete();
    b.CheckComplete();

    if (b.isCollectOver) {
        if (_canMove && !b.isCheckJewels && !b.IsFlyingTime && !b.CheckJewelsEffect() && !b.CheckJewelsFalling() &&
            !WordShowing()) {
            _canMove = false;
            b.isCollectOver = false;
            if (host_) host_->OnCompleteTip();
            completeTipTime_ = CompleteTipSeconds;
        }
        // Leaving here means that a player who has collected everything cannot lose to the limit
        // while the board settles.
        return;
    }

    // Limits are judged on a settled board, so the last move's falls can still finish the level.
    if (!_canMove || b.isCheckJewels || b.IsFlyingTime || b.CheckJewelsFalling()) return;

    bool limitCheck = true;
    if (b.GameFailDelay > 0) {
        b.GameFailDelay -= dt;
        limitCheck = false;
    }
    if (limitCheck) {
        const GameTimeStepStar& t = timeStepStar;
        if ((t.AorB && t.TimeLeft <= 0) || (!t.AorB && t.MoveLeft <= 0)) {
            OpenContinueOffer(false);
            return;
        }
    }
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c)
            if (b.At(r, c).timeLimit == 0) {
                OpenContinueOffer(true);
                return;
            }
}

void LevelAttempt::OpenContinueOffer(bool isBomb)
{
    CurGameState = GameState::Pause;
    // Stops ProcessUpdate from resuming play merely because a screen has closed.
    pauseFromScreen_ = false;
    SaveLifeControllers::IsBomb = isBomb;
    SaveLifeControllers::IsAOrB = timeStepStar.AorB;
    handedOff_ = true;
    SaveLifeControllers::SaveAction = [this] { Save(); };
    SaveLifeControllers::UnSaveAction = [this] { UnSave(); };
    if (host_) host_->OpenScreen("SaveLife", true);
}

// Accepting the offer charges ContinuePrice, credits the limit and adds 5 to the cell counters,
// whichever of the two ran out. An expired counter goes from 0 to 5 and one at 3 goes to 8; left
// at 0, it would bring the offer straight back.
void LevelAttempt::Save()
{
    if (host_) host_->SpendMoney(ContinuePrice);
    timeStepStar.LimitCredit();
    timeStepStar.TimeStepStarRefresh();
    for (Jewel& j : board.cells)
        if (j.isIntial && j.dot == Dot::TimeLimit) j.SetTimeLimit(j.timeLimit + 5);
    CurGameState = GameState::Playing;
}

void LevelAttempt::Pause()
{
    if (CurGameState == GameState::Playing) {
        handedOff_ = true;
        PauseControllers::RetryAction = [this] { RetryGame(); };
        // Tells ProcessUpdate to resume play once the host reports the pause screen closed.
        pauseFromScreen_ = true;
        CurGameState = GameState::Pause;
        if (host_) host_->OpenScreen("Pause", true);
        return;
    }
    // Outside play a pause request gets this sound and changes nothing.
    Sound("undo");
}

void LevelAttempt::EndOfAttempt()
{
    const GameTimeStepStar& t = timeStepStar;
    if (CurGameState == GameState::GameOver) {
        // isFail and isComplete make sure that the result is written and the end screen opened
        // once per attempt, until GameIntial clears them.
        if (isFail) return;
        isFail = true;
        if (host_) host_->WriteResult(false, t.StarCount, t.AorB, t.AorB ? t.MainCountTime : t.MainCountStep);
    } else {
        if (isComplete) return;
        isComplete = true;
        // A win is worth at least one star, so a count of 0 is written as 1.
        int stars = t.StarCount <= 0 ? 1 : t.StarCount;
        if (host_) host_->WriteResult(true, stars, t.AorB, t.AorB ? t.MainCountTime : t.MainCountStep);
    }
    handedOff_ = true;
    MissionEndControllers::RetryAction = [this] { RetryGame(); };
    MissionEndControllers::NextAction = [this] { NextGame(); };
    if (host_) host_->OpenScreen("MissionEnd", true);
}

void LevelAttempt::Hint()
{
    if (CurGameState != GameState::Playing || !_canMove) return;
    board.CheckNoResult();
    board.JewelBreath();
}

void LevelAttempt::AutoHint(float dt)
{
    if (!host_ || !host_->IsAutoHint() || board.isHint) return;
    board.HintTimer += dt;
    if (board.HintTimer > HintSeconds) {
        // Restarts the wait, so the next hint needs another full HintSeconds.
        board.HintTimer = 0;
        Hint();
    }
}

void LevelAttempt::AutoReSet()
{
    Board& b = board;
    // A true result from CheckNoResult stops the reshuffle here, so despite its name it stands for
    // a swap being available.
    if (b.isRandom || !_canMove || b.CheckJewelsFalling() || b.CheckNoResult()) return;
    // Set before ShowWord, which picks the reshuffle word by this flag.
    b.isRandom = true;
    ShowWord();
    b.ResetSprites(2);
}

// Picks a word from the number of rounds: 3 gives 0, 4 gives 1, 5 or more gives 2. A reshuffle
// overrides these with 3, and fewer than three rounds show nothing.
void LevelAttempt::ShowWord()
{
    int word = -1;
    if (board.DisppearCount == 3) word = 0;
    if (board.DisppearCount == 4) word = 1;
    if (board.DisppearCount >= 5) word = 2;
    if (board.isRandom) word = 3;
    if (word < 0) return;
    // The clock starts without a host too, but a host that declines the word leaves it alone.
    // While it runs, the complete tip waits.
    if (!host_ || host_->OnShowWord(word)) wordTime_ = WordSeconds;
}

// Stricter than _canMove alone, which can be true while chips or pickups are still in flight.
bool LevelAttempt::IsAtRest() const
{
    const Board& b = board;
    return CurGameState == GameState::Playing && _canMove && !b.isCheckJewels && !b.CheckJewelsFalling() &&
           !b.CheckJewelsEffect() && !b.IsFlyingTime && !b.HasChipInFlight() && !b.isRandom &&
           !b.HasPickupInFlight() && !b.isCollectOver && b.CheckJewelsStand();
}

} // namespace lumorisle
