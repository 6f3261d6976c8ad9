// The result screen of a level: the complete panel (stars, coins, the returned life, progress) and the
// fail panel, with retry, next level, new island, level list, map and home.
#pragma once

#include <functional>
#include <vector>

#include "app/BaseSceneController.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace lumorisle {

class AdsController;

class MissionEndControllers : public BaseSceneController {
public:
    // Set by the board just before it opens this screen.
    static inline std::function<void()> RetryAction; // a new attempt at the current level
    static inline std::function<void()> NextAction; // a new attempt at the level now current
    static inline MissionEndControllers* Instance = nullptr;

    static constexpr int CoinsPerStar = 5;

    engine::GameObject* CompleteGo = nullptr;
    engine::GameObject* FailGo = nullptr;
    engine::Text* Tex_CompleteTitle = nullptr; // written for both outcomes
    engine::Text* Tex_FailTitle = nullptr; // the fail panel's headline, picked from how close the player was
    engine::Text* FailHint = nullptr; // how many pieces came down
    std::vector<engine::GameObject*> StarList;
    engine::Text* Tex_TimeStep = nullptr;
    engine::Text* Tex_CurTimeStep = nullptr;
    engine::Text* Tex_CurRewards = nullptr;
    engine::GameObject* ParticlesGo = nullptr; // template of a particle burst
    engine::GameObject* ParticleGo = nullptr; // template of one particle
    bool isRepeat = false; // the level had been passed before this win
    int moneyGet = 0; // coins won
    AdsController* adsController = nullptr; // the ads component, looked up when an interstitial is due

    void Awake() override;
    void OnDestroy() override;
    void OnView() override;
    void OnFocus() override { }
    void OnBackKeyPressed() override { OnToLevel(); }

    void CompleteIntial();
    void FailIntial();
    // The fail headline for an attempt that brought down `collected` of `total` pieces: praise for
    // one piece short, encouragement from half way, otherwise what ran out (a countdown cell, the
    // time or the moves).
    static std::string FailHeadline(int collected, int total, bool timeLevel, bool countdown);

    void OnCompleteExitBtnClick() { OnToLevel(); }
    void OnCompleteRetryBtnClick();
    void OnCompleteNextBtnClick();
    void OnFailHomeBtnClick();
    void OnFailExitBtnClick();
    void OnFailRetryBtnClick();
    void OnToLevel();
    void OnToMap();
    void OnToNewIslandNext();

private:
    void StarAnimation(int stars);
    void ShowAds();
    void Burst(engine::GameObject* star);
};

} // namespace lumorisle
