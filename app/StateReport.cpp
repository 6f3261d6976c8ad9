// Reads the navigation and the board screen's attempt into the state report; changes nothing.
#include "app/StateReport.h"

#include "app/BaseSceneController.h"
#include "app/MainController.h"
#include "engine/GameObject.h"
#include "level/GamePlayControllers.h"
#include "level/PropItem.h"

namespace lumorisle {

// Gathers the open screens and, when a board controller exists, the values of its current attempt
// into one JSON object. The attempt, board and limits are read through const references, so the
// report takes them as they stand at the call.
nlohmann::json StateReport(const MainController* main)
{
    nlohmann::json out;
    // Made as an array from the start, so that with no screens it prints as [] and not null.
    nlohmann::json screens = nlohmann::json::array();
    if (main)
        for (BaseSceneController* s : main->CurScenes) screens.push_back(s->gameObject()->Name());
    out["screens"] = screens;
    out["current"] = main ? main->CurrentScene : "";

    GamePlayControllers* g = GamePlayControllers::Instance;
    // Without a board the report holds only "screens" and "current", so readers must expect the
    // other keys to be absent.
    if (!g) return out;
    const LevelAttempt& at = g->attempt;
    const Board& b = at.board;
    const GameTimeStepStar& t = at.timeStepStar;
    out["CurGameState"] = GameStateName(at.CurGameState);
    out["_canMove"] = at._canMove;
    out["AorB"] = t.AorB;
    out["MainLimit"] = t.MainLimit;
    out["MainCountStep"] = t.MainCountStep;
    out["MainCountTime"] = t.MainCountTime;
    out["MoveLeft"] = t.MoveLeft;
    out["TimeLeft"] = t.TimeLeft;
    out["StarCount"] = t.StarCount;
    out["TotalChipsCount"] = b.TotalChipsCount;
    out["LeftChipsCount"] = b.LeftChipsCount;
    out["PropIdToUse"] = PropItem::PropIdToUse;
    out["PropIdToBuy"] = PropItem::PropIdToBuy;
    out["PropUseComfirm"] = PropItem::PropUseComfirm;
    out["isHint"] = b.isHint;
    nlohmann::json list = nlohmann::json::array();
    // Each place becomes a pair of whole numbers, with fractions cut off: (3, 5) is written as
    // [3,5].
    for (const Vec2& p : b.breathlist) list.push_back({ static_cast<int>(p.x), static_cast<int>(p.y) });
    out["breathlist"] = list;
    return out;
}

} // namespace lumorisle
