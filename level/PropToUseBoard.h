// The booster use prompt: slides up while a booster is armed, with the confirm button for boosters
// that act on the whole board.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace lumorisle {

class PropToUseBoard : public engine::Component {
public:
    static constexpr float SlideSeconds = 0.6f;
    static inline PropToUseBoard* Instance = nullptr;

    bool IsShow = false;
    int PropId = 0; // booster shown
    engine::Vec2 ShowPosition { 0, -274 };
    engine::Vec2 UnShowPosition { 0, -354.5f };
    engine::GameObject* Go_Contianer = nullptr;
    engine::Text* Tex_Des = nullptr;
    engine::Image* Ima_Icon = nullptr;
    engine::Button* Btn_Confirm = nullptr;
    engine::Text* Tex_Tip = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Start of every attempt: hidden at once, nothing armed.
    void Intial();
    // The cancel button: disarms; the unit is kept.
    void Close();
    // The confirm button: the armed board-wide booster may fire.
    void Comfirm();

private:
    void Fill();
};

} // namespace lumorisle
