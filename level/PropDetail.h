// The booster buy dialog: slides in from the left while a booster not owned is on offer.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace lumorisle {

class PropDetail : public engine::Component {
public:
    static constexpr float SlideSeconds = 1;
    static inline PropDetail* Instance = nullptr;
    // The dialog is on screen (the board stops its clock meanwhile).
    static bool Shown() { return Instance && Instance->IsShow; }

    bool IsShow = false;
    int PropId = 0; // booster shown
    engine::Vec2 ShowPosition { 0, 16 };
    engine::Vec2 UnShowPosition { -480, 16 };
    engine::GameObject* Go_Contianer = nullptr;
    engine::Text* Tex_Name = nullptr;
    engine::Text* Tex_Des = nullptr;
    engine::Text* Tex_Price = nullptr;
    engine::Image* Ima_Icon = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Start of every attempt: hidden at once, nothing on offer.
    void Intial();
    // The close button: the offer is withdrawn.
    void Close();
    // The buy button: buys the booster on offer; the dialog stays when the purse is short.
    void Pick();

private:
    void Fill();
};

} // namespace lumorisle
