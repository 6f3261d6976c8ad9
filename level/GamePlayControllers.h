// The board screen's controller: drives one attempt (LevelAttempt) every frame and draws it — the cells
// and their effects, the limit widget, the goal panel, the banners and the coin counter — and connects
// it to the player's models, the sounds and the other screens.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/BaseSceneController.h"
#include "level/GamePlayHost.h"
#include "level/GuidedStart.h"
#include "level/LevelAttempt.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace platform {
class PreferenceStore;
}

namespace lumorisle {

class CoinRefresh;
class JewelAndEffectSprites;
class JewelView;
class StartTip;
class WordTip;

class GamePlayControllers : public BaseSceneController, public GamePlayHost {
public:
    static inline GamePlayControllers* Instance = nullptr;

    LevelAttempt attempt;
    GuidedStart guide; // the first level's hand and goal line, once

    // Screen parts, found by name when the screen is built.
    engine::Image* Ima_Bg = nullptr;
    std::vector<const engine::Sprite*> BgSprites; // one background per world
    engine::Text* LevelText = nullptr;
    engine::GameObject* Go_Board = nullptr; // the wall between columns 3 and 4
    engine::GameObject* Go_Game = nullptr;
    engine::GameObject* Go_GameFront = nullptr;
    engine::GameObject* Go_Front = nullptr;
    engine::GameObject* Go_GameContainer = nullptr;
    engine::GameObject* Go_GameFrontContainer = nullptr;
    engine::GameObject* GameTimeStepStar = nullptr;
    engine::Text* Tex_MoveTime = nullptr;
    engine::Text* Tex_MoveLeft = nullptr;
    engine::Text* Tex_LimitCaption = nullptr; // "Time" over the clock of a time level
    std::vector<engine::GameObject*> Stars;
    std::vector<engine::Image*> Ima_ChipsDark, Ima_ChipsLight;
    engine::Text* Text_ChipsCollect = nullptr;
    StartTip* CurStartTip = nullptr;
    WordTip* CurWordTip = nullptr;
    engine::GameObject* CurCompleteTip = nullptr;
    engine::GameObject* Btn_SkipStart = nullptr; // the whole screen takes a tap while the goal banner shows
    CoinRefresh* CurCoinRefresh = nullptr;
    engine::GameObject* JewelGoIntial = nullptr;
    engine::GameObject* ParticlesGo = nullptr;
    engine::GameObject* ParticleGo = nullptr;
    engine::GameObject* FlyGo = nullptr;
    engine::GameObject* BuffEffectGoIntial = nullptr;
    engine::GameObject* CreateBuffJewelEffectGoIntial = nullptr;
    std::array<JewelView*, 64> views{};

    // Shortcuts to the attempt, for the screens and the runner.
    GameState CurGameState() const { return attempt.CurGameState; }
    Board& board() { return attempt.board; }

    void Awake() override;
    void OnDestroy() override;
    void OnView() override;
    void OnFocus() override {}
    void OnBackKeyPressed() override;
    void Update() override;

    void GameIntial() { attempt.GameIntial(); }
    void Pause() { attempt.Pause(); }
    void RetryGame() { attempt.RetryGame(); }
    void NextGame() { attempt.NextGame(); }
    void Save() { attempt.Save(); }
    void UnSave() { attempt.UnSave(); }
    void GameFail() { attempt.GameFail(); }
    void OnSkipStartClick();

    // The cell object at a grid place (the runner presses it), or nullptr.
    engine::GameObject* CellObject(int row, int column) const;

    // GamePlayHost.
    bool SoundOn() const override;
    void PlaySound(const std::string& name) override;
    void AddMoney(int coins) override;
    void SpendMoney(int coins) override;
    int WorldNo() const override;
    int MapNo() const override;
    void TakeLife() override;
    bool IsAutoHint() const override;
    void WriteResult(bool isPass, int passLevel, bool passAorB, int passTimeStep) override;
    void OpenScreen(const std::string& name, bool popup) override;
    bool PauseScreenClosed() const override;
    bool PropDetailShown() const override;
    void ResetBoosters() override;
    void OnLevelUnavailable(const std::string& error) override;
    void OnLevelStart() override;
    void OnStartTip(const std::string& text) override;
    void OnStartTipHidden() override;
    bool OnShowWord(int type) override;
    void OnCompleteTip() override;
    void OnBoardBuilt() override;
    void OnBurst(Vec2 position, int kind, Dot dot, bool behind) override;
    void OnCreateBuffEffect(Vec2 position) override;
    void OnBuffEffect(Buff buff, Vec2 position, float rotation) override;
    void OnPropEffect(int propId, Vec2 position) override;
    void OnBeam(Vec2 from, Vec2 to) override;
    void OnPickupFlight(int type, Vec2 from) override;
    void OnPickupArrived(int type) override;
    void OnChipFlight(int no, Vec2 from) override;
    void OnChipCounted(int no) override;
    void OnReshuffleMove(const Jewel& jewel, Vec2 target) override;

private:
    void GameContainerIntial();
    void SyncView();
    void GoalIcons();
    // The pill says what it counts: "Moves" over the moves left, or "Time" over the clock.
    void LayoutLimitPill();
    // The count turns red and beats while the limit is nearly used up.
    void ShowHurry();
    JewelView* ViewOf(const Jewel& jewel) const;
    engine::Vec3 BoardToFront(Vec2 boardLocal) const;
    static void Pulse(engine::GameObject* go);
    static platform::PreferenceStore* Preferences();
    void Pop(Vec2 position, int kind);
    JewelAndEffectSprites* sprites_ = nullptr;
    engine::Vec3 moveTimeHome_, moveLeftHome_;
    int moveTimeFont_ = 20, moveLeftFont_ = 30;
    bool hurryShown_ = false;
};

} // namespace lumorisle
