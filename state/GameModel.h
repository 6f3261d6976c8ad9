// Level progress, stars per level, the last level's outcome, booster stock and the auto-hint switch.
#pragma once

#include "state/StoredModel.h"

#include <array>

namespace lumorisle {

class GameModel : public StoredModel<GameModel> {
public:
    static constexpr const char* TypeName = "GameModel";
    static constexpr const char* StoreKey = "__GameModel";
    static constexpr int WorldCount = 8;
    static constexpr int LevelsPerWorld = 20;
    static constexpr int PropCount = 9;

    // Furthest unlocked island (1 to 8) and level within it (1 to 20).
    int worldNo = 1;
    int mapNo = 1;
    // Island and level selected for play.
    int currentWorldNo = 1;
    int currentMapNo = 1;
    // The last finished level: completed (true) or failed, and its stars (at least 1 on completion).
    bool isPass = false;
    int PassLevel = 0;
    // The last finished level's limit: time (true) or moves; and the time or moves left at its end.
    // Intial leaves these two alone.
    bool PassAorB = false;
    int PassTimeStep = 0;
    // Best stars per level, [island - 1][level - 1]; 0 = never completed.
    std::array<std::array<int, LevelsPerWorld>, WorldCount> unlockMission {};
    // Automatic hints (pause screen switch).
    bool isAutoHint = false;
    // Whether one unit of booster n is held, at index n - 1.
    std::array<bool, PropCount> hasItem {};
    // Every level of all islands completed.
    bool isAllPass = false;
    // Kept and saved; the game does not read it.
    int HighScore = 0;

    GameModel() { Intial(); }
    // Back to the defaults, except PassAorB and PassTimeStep.
    void Intial();
    // Clears the last outcome: isPass, PassLevel, PassAorB and PassTimeStep.
    void PassIntial();

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("worldNo", self.worldNo);
        visit("mapNo", self.mapNo);
        visit("currentWorldNo", self.currentWorldNo);
        visit("currentMapNo", self.currentMapNo);
        visit("isPass", self.isPass);
        visit("PassLevel", self.PassLevel);
        visit("PassAorB", self.PassAorB);
        visit("PassTimeStep", self.PassTimeStep);
        visit("unlockMission", self.unlockMission);
        visit("isAutoHint", self.isAutoHint);
        visit("hasItem", self.hasItem);
        visit("isAllPass", self.isAllPass);
        visit("HighScore", self.HighScore);
    }
};

} // namespace lumorisle
