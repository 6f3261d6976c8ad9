// The pause menu's switches and its ways out: resume, help, restart and exit (both through the
// "lose this life?" question).
#include "level/PauseControllers.h"

#include "app/ConfigModel.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "level/ScreenParts.h"
#include "level/TipLiveLostControllers.h"
#include "state/GameModel.h"
#include "state/SharedModel.h"
#include "state/UserModel.h"

namespace lumorisle {

// Runs three switches whose state lives in SharedModel and GameModel, plus the ways out of the
// menu. Each switch handler flips the stored flag and redraws its icon from it, so the buttons
// hold no state of their own. OnView draws the icons and raises IsPause, and Close lowers it. Exit
// and restart close the menu, then open the same question, with YesAction telling the two apart.
void PauseControllers::Configure(const nlohmann::json& fields)
{
    BaseSceneController::Configure(fields);
    auto sprite = [&](const char* key, const char* fallback) {
        // A key absent from the asset takes the fallback path; a key holding something other than
        // a string makes value() throw.
        return ScreenParts::Sprite(fields.value(key, std::string(fallback)));
    };
    Spr_Music = sprite("Spr_Music", "Textures/Buttons/Music");
    Spr_Music_Off = sprite("Spr_Music_Off", "Textures/Buttons/Music_Off");
    Spr_Sound = sprite("Spr_Sound", "Textures/Buttons/Sound");
    Spr_Sound_Off = sprite("Spr_Sound_Off", "Textures/Buttons/Sound_Off");
    Spr_AutoHint = sprite("Spr_AutoHint", "Textures/Buttons/Hint");
    Spr_AutoHint_Off = sprite("Spr_AutoHint_Off", "Textures/Buttons/Hint_Off");
}

void PauseControllers::Awake()
{
    BaseSceneController::Awake();
    Instance = this;
    engine::GameObject* root = gameObject();
    // The three switches keep their buttons because the icons change later; the other buttons need
    // only their click handlers.
    Btn_Music = ScreenParts::Wire(root, "Btn_Music", [this] { OnMusicBtnClick(); });
    Btn_Sound = ScreenParts::Wire(root, "Btn_Sound", [this] { OnSoundBtnClick(); });
    Btn_AutoHint = ScreenParts::Wire(root, "Btn_AutoHint", [this] { OnAutoHintClick(); });
    ScreenParts::Wire(root, "Btn_Help", [this] { OnHelpBtnClick(); });
    ScreenParts::Wire(root, "Btn_Exit", [this] { OnExitBtnClick(); });
    ScreenParts::Wire(root, "Btn_Restart", [this] { OnRestartBtnClick(); });
    ScreenParts::Wire(root, "Btn_Resume", [this] { OnResumeBtnClick(); });
}

void PauseControllers::OnDestroy()
{
    // Cleared only if it still points here, so destroying an older screen does not wipe a newer
    // one's pointer.
    if (Instance == this) Instance = nullptr;
}

void PauseControllers::OnView()
{
    BaseSceneController::OnView();
    // Passing true also brings the music itself in line with the setting each time the menu is
    // shown.
    MusicRefresh(true);
    SoundRefresh();
    AutoHintRefresh();
    IsPause = true;
}

void PauseControllers::Close()
{
    BaseSceneController::Close();
    // Resume, the back key, exit and a permitted restart all come through this override, so the
    // flag drops on each of them.
    IsPause = false;
}

void PauseControllers::ShowIcon(
    engine::Button* button, const engine::Sprite* on, const engine::Sprite* off, bool isOn)
{
    if (!button) return;
    // The picture is the Image on the button's own object; without one the icon is left alone.
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->SetSprite(isOn ? on : off);
}

void PauseControllers::MusicRefresh(bool startOrStop)
{
    bool on = SharedModel::Instance().IsMusic;
    ShowIcon(Btn_Music, Spr_Music, Spr_Music_Off, on);
    if (startOrStop) ScreenParts::Music(on);
}

void PauseControllers::SoundRefresh()
{
    ShowIcon(Btn_Sound, Spr_Sound, Spr_Sound_Off, SharedModel::Instance().IsSound);
}

void PauseControllers::AutoHintRefresh()
{
    ShowIcon(Btn_AutoHint, Spr_AutoHint, Spr_AutoHint_Off, GameModel::Instance().isAutoHint);
}

void PauseControllers::OnMusicBtnClick()
{
    SharedModel::Instance().IsMusic = !SharedModel::Instance().IsMusic;
    MusicRefresh(true);
}

void PauseControllers::OnSoundBtnClick()
{
    SharedModel::Instance().IsSound = !SharedModel::Instance().IsSound;
    SoundRefresh();
}

void PauseControllers::OnAutoHintClick()
{
    GameModel::Instance().isAutoHint = !GameModel::Instance().isAutoHint;
    AutoHintRefresh();
}

void PauseControllers::OnHelpBtnClick()
{
    // The menu is not closed first, so IsPause stays true while help is open.
    Popup(ConfigModel::Help);
}

void PauseControllers::OnExitBtnClick()
{
    Close();
    // YesAction is static, so the retry action of an earlier restart could still be in it.
    TipLiveLostControllers::YesAction = nullptr;
    Popup(ConfigModel::TipLiveLost);
}

void PauseControllers::OnRestartBtnClick()
{
    // Checked before Close, so with no life left the menu stays open and paused under the notice.
    // With Life at 1 the question is still asked; no life is taken here.
    if (UserModel::Instance().Life <= 0) {
        Popup(ConfigModel::TipLive);
        return;
    }
    Close();
    // Set before the popup opens, so the question has its action from the start.
    TipLiveLostControllers::YesAction = RetryAction;
    Popup(ConfigModel::TipLiveLost);
}

} // namespace lumorisle
