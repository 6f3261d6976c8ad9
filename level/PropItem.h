// One booster button of the bar, and the selection shared by the bar, the dialogs and the board:
// what is armed, confirmed or on offer.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class GameObject;
struct Sprite;
} // namespace engine

namespace lumorisle {

class PropItem : public engine::Component, public engine::PointerHandler {
public:
    static inline bool IsDisable = true; // the bar ignores taps (level start until the start tip is gone)
    static inline int PropIdToBuy = 0; // booster shown in the buy dialog; 0 = none
    static inline int PropIdToUse = 0; // armed booster; 0 = none
    static inline bool PropUseComfirm = false; // the armed booster may fire

    // Start of every attempt: nothing armed, nothing on offer, the bar disabled.
    static void Intial()
    {
        IsDisable = true;
        PropIdToBuy = 0;
        PropIdToUse = 0;
        PropUseComfirm = false;
    }

    int PropId = 0; // 1 to 9
    bool IsLock = false;
    bool IsHas = false;
    engine::Button* Btn_Prop = nullptr;
    engine::Image* Ima_Icon = nullptr;
    // The press and release behaviours (sound and scale); switched off while locked.
    engine::Component* Mon_Press = nullptr;
    engine::Component* Mon_Release = nullptr;
    // The ring round the armed booster (our addition to the bar's look).
    engine::Image* Ima_Selected = nullptr;

    void Awake() override;
    void Update() override;

    // Shows the button's state: the lock, or the owned or not-owned icon.
    void Set();
    // The player taps the button: arm the booster when owned, else offer it in the buy dialog.
    void Select();
    // Buys one unit with coins; false (and the store opens) when the purse is short.
    bool Buy();
    // The board has used the booster: the unit is gone and nothing is armed.
    void Used();
    // A tap on a locked booster says where it unlocks (the button itself takes no click then).
    void OnPointerClick(const engine::PointerEvent&) override;

private:
    float ringTime_ = 0;
    std::vector<const engine::Sprite*> ringFrames_;
};

} // namespace lumorisle
