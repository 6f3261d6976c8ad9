// What one attempt at a level asks of the app around it: the player's models, screens and pictures.
// Every call has a default for headless play (tests, bots, the level tool).
#pragma once

#include <string>

#include "board/BoardHost.h"

namespace lumorisle {

class GamePlayHost : public BoardHost {
public:
    // GameModel.currentWorldNo and currentMapNo: the level to play.
    virtual int WorldNo() const { return 1; }
    virtual int MapNo() const { return 1; }
    // UserModel.Life − 1, not below 0.
    virtual void TakeLife() {}
    // UserModel.Money − coins (the continue's price, checked by the offer screen).
    virtual void SpendMoney(int /*coins*/) {}
    // GameModel.isAutoHint.
    virtual bool IsAutoHint() const { return false; }
    // The result of the attempt into GameModel.
    virtual void WriteResult(bool /*isPass*/, int /*passLevel*/, bool /*passAorB*/, int /*passTimeStep*/) {}
    // Opens a screen by name ("Pause", "SaveLife", "MissionEnd").
    virtual void OpenScreen(const std::string& /*name*/, bool /*popup*/) {}
    // The pause screen exists and has been closed (PauseControllers.Instance and not IsPause).
    virtual bool PauseScreenClosed() const { return false; }
    // The booster buy dialog is shown (PropDetail.Instance.IsShow).
    virtual bool PropDetailShown() const { return false; }
    // The booster bar and its panels are set up for a new attempt.
    virtual void ResetBoosters() {}
    // The level cannot be played (missing or refused in the level file).
    virtual void OnLevelUnavailable(const std::string& /*error*/) {}

    // Pictures.
    // A level starts: background of the world, coin counter shown at once, goal icons and texts.
    virtual void OnLevelStart() {}
    // The start tip shows this goal text for 3.2 s.
    virtual void OnStartTip(const std::string& /*text*/) {}
    virtual void OnStartTipHidden() {}
    // Praise word (0..2) or the reshuffle word (3); false when there is no such picture.
    virtual bool OnShowWord(int /*type*/) { return true; }
    // The complete tip pops up and away (1.8 s).
    virtual void OnCompleteTip() {}
    // A booster's own strike animation (the effect frames of booster propId) at a cell's picture position.
    virtual void OnPropEffect(int /*propId*/, Vec2 /*position*/) {}
};

} // namespace lumorisle
