// Level progress, stars per level, the last level's outcome, booster stock and the auto-hint switch.
#include "state/GameModel.h"

namespace lumorisle {

void GameModel::Intial()
{
    worldNo = 1;
    mapNo = 1;
    currentWorldNo = 1;
    currentMapNo = 1;
    isPass = false;
    PassLevel = 0;
    for (auto& world : unlockMission) world.fill(0);
    isAutoHint = false;
    hasItem.fill(false);
    hasItem[0] = true;
    hasItem[1] = true;
    isAllPass = false;
    HighScore = 0;
}

void GameModel::PassIntial()
{
    isPass = false;
    PassLevel = 0;
    PassAorB = false;
    PassTimeStep = 0;
}

} // namespace lumorisle
