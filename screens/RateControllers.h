// The plain rate prompt, reachable by name: rate us for the one-time reward.
#pragma once

#include "app/BaseSceneController.h"

namespace lumorisle {

class RateControllers : public BaseSceneController {
public:
    void Awake() override;
    // Counts one more launch.
    void OnView() override;
    void OnBackKeyPressed() override;

    void OnRateBtnClick();
};

} // namespace lumorisle
