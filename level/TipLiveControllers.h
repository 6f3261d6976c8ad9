// The notice that no life is left, offering the life shop.
#pragma once

#include "app/BaseSceneController.h"

namespace lumorisle {

class TipLiveControllers : public BaseSceneController {
public:
    void Awake() override;
    void OnView() override { BaseSceneController::OnView(); }
    void OnFocus() override { }
    void OnBackKeyPressed() override { OnExitBtnClick(); }

    void OnYesBtnClick();
    void OnExitBtnClick() { Close(); }
};

} // namespace lumorisle
