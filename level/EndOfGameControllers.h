// The announcement after the last level of the last island.
#pragma once

#include "app/BaseSceneController.h"

namespace lumorisle {

class EndOfGameControllers : public BaseSceneController {
public:
    void Awake() override;
    void OnView() override { BaseSceneController::OnView(); }
    void OnFocus() override { }
    void OnBackKeyPressed() override { OnOkBtnClick(); }

    void OnOkBtnClick() { Close(); }
};

} // namespace lumorisle
