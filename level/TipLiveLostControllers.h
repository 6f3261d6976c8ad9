// The question "leave and lose this attempt's life?", asked by the pause menu's exit and restart.
#pragma once

#include <functional>

#include "app/BaseSceneController.h"

namespace lumorisle {

class TipLiveLostControllers : public BaseSceneController {
public:
    // What the yes answer does: cleared by the pause exit (then yes goes to the level list), set to
    // the board's retry by the pause restart.
    static inline std::function<void()> YesAction;

    void Awake() override;
    void OnView() override { BaseSceneController::OnView(); }
    void OnFocus() override { }
    void OnBackKeyPressed() override { OnResumeBtnClick(); }

    void OnYesBtnClick();
    void OnResumeBtnClick() { Close(); }
};

} // namespace lumorisle
