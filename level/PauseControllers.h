// The pause menu: music, sound and auto-hint switches, help, restart, exit and resume.
// The board reads IsPause to know when the player has closed it.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "app/BaseSceneController.h"

namespace engine {
class Button;
class Image;
struct Sprite;
} // namespace engine

namespace lumorisle {

class PauseControllers : public BaseSceneController {
public:
    // Set by the board just before it opens this screen: a new attempt at the current level.
    static inline std::function<void()> RetryAction;
    // The loaded pause screen, or nullptr.
    static inline PauseControllers* Instance = nullptr;
    // True from the menu's show until its close.
    bool IsPause = false;

    engine::Button* Btn_Music = nullptr;
    const engine::Sprite* Spr_Music = nullptr;
    const engine::Sprite* Spr_Music_Off = nullptr;
    engine::Button* Btn_Sound = nullptr;
    const engine::Sprite* Spr_Sound = nullptr;
    const engine::Sprite* Spr_Sound_Off = nullptr;
    engine::Button* Btn_AutoHint = nullptr;
    const engine::Sprite* Spr_AutoHint = nullptr;
    const engine::Sprite* Spr_AutoHint_Off = nullptr;

    // The screen asset names the six pictures ("Spr_Music": "Textures/Buttons/Music", ...).
    void Configure(const nlohmann::json& fields);
    void Awake() override;
    void OnDestroy() override;
    void OnView() override;
    void OnFocus() override { }
    void OnBackKeyPressed() override { OnResumeBtnClick(); }
    void Close() override;

    void OnMusicBtnClick();
    void OnSoundBtnClick();
    void OnAutoHintClick();
    void OnHelpBtnClick();
    void OnExitBtnClick();
    void OnRestartBtnClick();
    void OnResumeBtnClick() { Close(); }

private:
    void MusicRefresh(bool startOrStop);
    void SoundRefresh();
    void AutoHintRefresh();
    static void ShowIcon(
        engine::Button* button, const engine::Sprite* on, const engine::Sprite* off, bool isOn);
};

} // namespace lumorisle
