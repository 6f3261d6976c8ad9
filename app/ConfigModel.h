// Screen names and the app version.
#pragma once

namespace lumorisle {

// A screen's name is at once the name of its screen asset and of its root object.
struct ConfigModel {
    static constexpr const char* Home = "Home";
    static constexpr const char* Quit = "Quit";
    static constexpr const char* Rate = "Rate";
    static constexpr const char* RateNormal = "RateNormal";
    static constexpr const char* DailyBonus = "DailyBonus";
    static constexpr const char* Help = "Help";
    static constexpr const char* Store = "Store";
    static constexpr const char* Map = "Map";
    static constexpr const char* LifeBuy = "LifeBuy";
    static constexpr const char* Level = "Level";
    static constexpr const char* TipLive = "TipLive";
    static constexpr const char* GamePlay = "GamePlay";
    static constexpr const char* Pause = "Pause";
    static constexpr const char* TipLiveLost = "TipLiveLost";
    static constexpr const char* SaveLife = "SaveLife";
    static constexpr const char* MissionEnd = "MissionEnd";
    static constexpr const char* EndOfGame = "EndOfGame";
    static constexpr const char* NewIsland = "NewIsland";
    static constexpr const char* ObstacleIntro = "ObstacleIntro"; // a new thing's card before its level
    static constexpr const char* Version = "1.0.0";
};

} // namespace lumorisle
