// The level list of one island: twenty level buttons, the life counter and the next-life countdown.
#pragma once

#include <string>
#include <vector>

#include "app/BaseSceneController.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace lumorisle {

class LevelItem;
class LifeRefresh;

class LevelControllers : public BaseSceneController {
public:
    static inline LevelControllers* Instance = nullptr;

    LifeRefresh* CurLifeRefresh = nullptr;
    engine::GameObject* LifeAddInfo = nullptr;
    engine::Text* LifeAddTime = nullptr;
    // One button picture per island, for unlocked and for locked levels.
    std::vector<const engine::Sprite*> LevelSprites;
    std::vector<const engine::Sprite*> LevelDarkSprites;
    // The level buttons in level order.
    std::vector<LevelItem*> LevelItems;

    // One background per island, in island order.
    std::vector<const engine::Sprite*> BgSprites;
    // The islands' names in island order, shown as the list's title.
    std::vector<std::string> IslandNames;

    // Screen asset fields: "LevelSprites", "LevelDarkSprites", "BgSprites" (picture paths in island
    // order), "IslandNames".
    void Configure(const nlohmann::json& fields);
    void Awake() override;
    void Update() override;
    void OnView() override;
    void OnDestroy() override;
    void OnBackKeyPressed() override;

    void LevelItemsRefresh();
    void LifeAddInfoRefresh();
    void OnWordMap();
    void OnLifeAddBtnClick();

private:
    engine::Text* Tex_Title = nullptr;
    engine::Text* Tex_Island = nullptr;
    engine::Image* Ima_Bg = nullptr;
};

} // namespace lumorisle
