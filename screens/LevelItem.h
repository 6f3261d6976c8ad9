// One level button of the level list: lock state, colours, number and best-star bar.
#pragma once

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace lumorisle {

class Button_Press;
class Button_Release;

class LevelItem : public engine::Component {
public:
    int mapNo = 0;
    bool isLock = true;
    engine::Image* Ima_Level = nullptr;
    engine::Button* btn_Level = nullptr;
    // The press and release behaviours of the button (sound and scale); off while locked.
    Button_Press* btn_Press = nullptr;
    Button_Release* btn_Release = nullptr;
    engine::Text* Tex_LV = nullptr;
    engine::Text* Tex_Level = nullptr;
    engine::Image* Ima_Star = nullptr;

    // The star bar's fill for a level's best stars (0 when never passed or locked).
    static float StarFill(int stars);
    // Whether level m of island w is locked for a player at frontier island worldNo, level mapNo.
    static bool IsLocked(int w, int m, int worldNo, int mapNo);

    void Awake() override;

    // Sets the button up for level inMapNo of the island shown in the level list.
    void Set(int inMapNo);
    // Starts the level when it is unlocked: with a life on the board, else the no-lives notice.
    void Play();
};

} // namespace lumorisle
