// The world map: eight islands, the coin and life counters, the next-life countdown, the totem panel.
#pragma once

#include <vector>

#include "app/BaseSceneController.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace lumorisle {

class IslandItem;
class CoinRefresh;
class LifeRefresh;

class MapControllers : public BaseSceneController {
public:
    static inline MapControllers* Instance = nullptr;

    CoinRefresh* CurCoinRefresh = nullptr;
    LifeRefresh* CurLifeRefresh = nullptr;
    engine::GameObject* LifeAddInfo = nullptr;
    engine::Text* LifeAddTime = nullptr;
    // The island buttons in island order.
    std::vector<IslandItem*> IslandItems;
    // The totem panel.
    engine::GameObject* Go_Tutem = nullptr;
    // One big totem picture per island, in island order.
    std::vector<const engine::Sprite*> TutemSprites;
    engine::Text* Tex_DelveMoor = nullptr;

    // Screen asset field: "TutemSprites" (picture paths in island order).
    void Configure(const nlohmann::json& fields);
    void Awake() override;
    void Update() override;
    void OnView() override;
    void OnDestroy() override;
    // Closes the totem panel when it is open, else goes home.
    void OnBackKeyPressed() override;

    void LifeAddInfoRefresh();
    void OnHomeBtnClick();
    void OnCoinAddBtnClick();
    void OnLifeAddBtnClick();
    // Shows the totem panel with island inWorldNo's picture; numbers outside 1 to 8 are ignored.
    void TutemShow(int inWorldNo);
    void TutemClose();
    // The dig site is not open yet: a tap on its button says so in a notice.
    void DigPress();

private:
    engine::Image* TutemImage() const;
};

} // namespace lumorisle
