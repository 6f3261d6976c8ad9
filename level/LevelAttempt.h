// One attempt at a level: its start, the per-frame state machine (input, settling, hints, reshuffles,
// chip collection, the win and the stop checks) and the hand-over to the pause, continue and end screens.
// Plain logic over a Board; the board screen's controller drives it once per frame and draws it, and a
// headless bot can drive it the same way.
#pragma once

#include <functional>
#include <string>

#include "board/Board.h"
#include "level/GamePlayHost.h"
#include "level/GameState.h"
#include "level/GameTimeStepStar.h"

namespace lumorisle {

class LevelAttempt : private BoardHost {
public:
    static constexpr float StartTipSeconds = 3.2f;    // 0.6 in, 2.0 shown, 0.6 out
    static constexpr float CompleteTipSeconds = 1.8f; // 0.3 grow, 1.0 shown, 0.5 shrink
    static constexpr float WordSeconds = 1.8f;
    static constexpr float HintSeconds = 10;
    static constexpr int ContinuePrice = 299;

    explicit LevelAttempt(GamePlayHost* host = nullptr);
    // Takes back the callbacks it handed to the other screens, so none is left pointing at it.
    ~LevelAttempt() override;
    LevelAttempt(const LevelAttempt&) = delete;
    LevelAttempt& operator=(const LevelAttempt&) = delete;

    void SetHost(GamePlayHost* host);
    GamePlayHost* Host() const { return host_; }

    Board board;
    GameTimeStepStar timeStepStar;
    GameState CurGameState = GameState::Start;
    bool _canMove = true;
    bool isMove = false;
    bool isComplete = false;
    bool isFail = false;

    // The booster code fills this: what a booster does on the board (pressed cell or confirmed).
    static inline std::function<void(LevelAttempt&, bool isConfirm)> UsePropItemAction;

    // Starts an attempt at the host's level. False (nothing started, no life taken) when the level is
    // missing or refused.
    bool GameIntial();
    void StartGameComplete();
    // A tap while the goal banner shows: the attempt goes on exactly as when the banner ends.
    // False when no banner is showing.
    bool SkipStartTip();
    bool StartTipShowing() const { return CurGameState == GameState::Start && startTipTime_ > 0; }
    // One frame: cell motion, input, the state machine, sound throttles, the limit widget, then the
    // animation completions that fall due.
    void Tick(float dt);
    void JewelInput();
    void ProcessUpdate(float dt);
    // Runs at once up to `most` frames of dt in which nothing would happen but pictures moving along
    // their paths and clocks counting: it stops before a frame in which a timer falls due, a picture at
    // rest has a waypoint or completion pending, a clock changes what is shown or a rule acts, and after
    // the frame in which a moving picture arrives. Returns how many frames it ran (0: the next frame
    // needs Tick); the attempt is then exactly as that many Tick(dt) calls would have left it.
    int SkipQuietFrames(float dt, int most);
    // How many of the next frames of dt (at most `most`) the attempt's clocks only count down: the goal
    // and complete tips (running while above 0), the praise word and, when it counts, the stop check's
    // delay. Shared with the level tool's compact attempts.
    static int ClocksQuietFrames(float dt, int most, float startTip, float completeTip, float word,
                                 float failDelay, bool countsFailDelay);

    void Pause();
    void RetryGame() { GameIntial(); }
    void NextGame() { GameIntial(); }
    void Save();
    void UnSave() { CurGameState = GameState::GameOver; }
    void GameFail() { CurGameState = GameState::GameOver; }
    void CompleteTipComplete() { CurGameState = GameState::Complete; }
    void UsePropItem(bool IsConfirm);

    void Hint();
    void AutoHint(float dt);
    void AutoReSet();
    void ShowWord();

    // The board waits for the player: playing, input accepted, nothing searching, falling, flying or shuffling.
    bool IsAtRest() const;
    bool WordShowing() const { return wordTime_ > 0; }
    bool PauseFromScreen() const { return pauseFromScreen_; }
    // The goal text of the start tip.
    std::string StartTipText() const;

private:
    // The board's questions go to the host; a time pickup credits this attempt's limit.
    bool SoundOn() const override { return host_ && host_->SoundOn(); }
    void PlaySound(const std::string& name) override
    {
        if (host_) host_->PlaySound(name);
    }
    void AddMoney(int coins) override
    {
        if (host_) host_->AddMoney(coins);
    }
    void CreditLimit() override { timeStepStar.LimitCredit(); }
    void OnBoardBuilt() override
    {
        if (host_) host_->OnBoardBuilt();
    }
    void OnBurst(Vec2 p, int kind, Dot dot, bool behind) override
    {
        if (host_) host_->OnBurst(p, kind, dot, behind);
    }
    void OnCreateBuffEffect(Vec2 p) override
    {
        if (host_) host_->OnCreateBuffEffect(p);
    }
    void OnBuffEffect(Buff buff, Vec2 p, float rotation) override
    {
        if (host_) host_->OnBuffEffect(buff, p, rotation);
    }
    void OnBeam(Vec2 from, Vec2 to) override
    {
        if (host_) host_->OnBeam(from, to);
    }
    void OnPickupFlight(int type, Vec2 from) override
    {
        if (host_) host_->OnPickupFlight(type, from);
    }
    void OnPickupArrived(int type) override
    {
        if (host_) host_->OnPickupArrived(type);
    }
    void OnChipFlight(int no, Vec2 from) override
    {
        if (host_) host_->OnChipFlight(no, from);
    }
    void OnChipCounted(int no) override
    {
        if (host_) host_->OnChipCounted(no);
    }
    void OnReshuffleMove(const Jewel& jewel, Vec2 target) override
    {
        if (host_) host_->OnReshuffleMove(jewel, target);
    }

    void PlayingFrame(float dt);
    // PlayingFrame would change nothing this frame but count down the stop check's delay
    // (`countsFailDelay`).
    bool PlayingFrameIdle(bool& countsFailDelay) const;
    void EndOfMove();
    void EndOfAttempt();
    void OpenContinueOffer(bool isBomb);
    void Sound(const char* name);

    GamePlayHost* host_ = nullptr;
    bool pauseFromScreen_ = false;
    bool handedOff_ = false; // this attempt set callbacks of the other screens
    float startTipTime_ = -1;
    float completeTipTime_ = -1;
    float wordTime_ = 0;
};

} // namespace lumorisle
