// The home screen: the pulsing start button, the settings fan with the music and sound switches and the
// language picker, and the side links.
#pragma once

#include "app/BaseSceneController.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
struct Sprite;
} // namespace engine

namespace lumorisle {

class HomeControllers : public BaseSceneController {
public:
    // Where the settings button sits and where the music, sound and language buttons stop when fanned out.
    static constexpr engine::Vec3 BtnSettingPosition { 177, -268, 0 };
    static constexpr engine::Vec3 BtnMusicPosition { 177, -192, 0 };
    static constexpr engine::Vec3 BtnSoundPosition { 177, -123, 0 };
    static constexpr engine::Vec3 BtnLanguagePosition { 177, -54, 0 };
    // Fan speeds in canvas units per second.
    static constexpr float MusicFanSpeed = 300;
    static constexpr float SoundFanSpeed = 400;
    static constexpr float LanguageFanSpeed = 500;

    engine::GameObject* Btn_Start = nullptr;
    // +1 while the start button grows, -1 while it shrinks.
    int StartBtnScaleDirection = -1;
    bool IsSetting = false;
    engine::GameObject* Btn_Setting = nullptr;
    engine::GameObject* Btn_Music = nullptr;
    engine::GameObject* Btn_Sound = nullptr;
    engine::GameObject* Btn_Language = nullptr; // opens the language picker
    const engine::Sprite* Spr_Music = nullptr;
    const engine::Sprite* Spr_Music_Off = nullptr;
    const engine::Sprite* Spr_Sound = nullptr;
    const engine::Sprite* Spr_Sound_Off = nullptr;

    // Screen asset fields: "Spr_Music", "Spr_Music_Off", "Spr_Sound", "Spr_Sound_Off" (picture paths).
    void Configure(const nlohmann::json& fields);
    void Awake() override;
    void Update() override;
    void OnView() override;
    void OnBackKeyPressed() override;

    void StartBtnEffect();
    void SettingRefresh();
    void OnStartBtnClick();
    void OnSettingBtnClick();
    void OnMusicBtnClick();
    void OnSoundBtnClick();
    void OnLanguageBtnClick();
    void OnHelpBtnClick();
    void OnRateBtnClick();
    void OnSendEmail();
    void OnMoreGameBtnClick();

private:
    void ShowSwitches();
};

} // namespace lumorisle
