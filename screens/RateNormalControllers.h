// The rate prompt the home screen opens: rate us (great), tell us what is wrong (worse) or never again.
#pragma once

#include <string>

#include "app/BaseSceneController.h"

namespace engine {
class Text;
}

namespace lumorisle {

class RateNormalControllers : public BaseSceneController {
public:
    // Coins of the one-time reward for answering a rate prompt.
    static constexpr int RateRewardCoins = 100;

    engine::Text* Tip = nullptr;

    // The prompt's three lines; the coin offer only while the reward is still to be paid.
    static std::string TipText(bool isRated);
    // Pays the reward once per player: the first positive or negative answer. Saves when it pays.
    static void RateReward();

    void Awake() override;
    void OnView() override;
    void OnBackKeyPressed() override;

    void OnGreatBtnClick();
    void OnWorseBtnClick();
    void OnNoRemindBtnClick();
};

} // namespace lumorisle
