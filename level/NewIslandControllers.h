// The announcement after the first pass of an island's last level: on to the map or to the new island.
#pragma once

#include <functional>

#include "app/BaseSceneController.h"

namespace lumorisle {

class NewIslandControllers : public BaseSceneController {
public:
    // Set by the result screen's next button just before it opens this screen.
    static inline std::function<void()> MapAction; // the result screen's way to the map
    static inline std::function<void()> ContinueAction; // the result screen's way to the new island

    void Awake() override;
    void OnView() override;
    void OnFocus() override { }
    void OnBackKeyPressed() override { Close(); }

    void OnMapBtnClick();
    void OnContinueBtnClick();
};

} // namespace lumorisle
