// One island of the world map: unlock state, cloud cover, totem and its hint.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace lumorisle {

class IslandItem : public engine::Component {
public:
    int WorldNo = 0;
    bool IsUnLock = false;
    bool IsComplete = false;
    engine::Image* Image_Island = nullptr;
    engine::GameObject* Go_Totem = nullptr;
    engine::Image* Image_Totem = nullptr;
    engine::Text* Tex_Totem = nullptr;
    engine::GameObject* Go_Cloud = nullptr;

    void Awake() override;

    // Sets the island up for island number inWorldNo from the player's progress.
    void Intial(int inWorldNo);
    // While the totem of an unfinished island is held its hint shows.
    void TotemPress();
    void TotemRelease();
    // The totem of a finished island opens the map's totem panel.
    void TotemSelect();
    // An unlocked island opens its level list.
    void IslandSelect();
};

} // namespace lumorisle
