// The quit prompt: leave the game (after saving), stay, or look at the maker's other games.
#pragma once

#include "app/BaseSceneController.h"

namespace lumorisle {

class QuitControllers : public BaseSceneController {
public:
    void Awake() override;
    void OnBackKeyPressed() override;

    // Closes, saves every model and ends the app.
    void OnExitBtnClick();
    void OnCancelBtnClick();
    // Both close and open the app store's front page.
    void OnRecBtnClick();
    void OnTryBtnClick();
};

} // namespace lumorisle
