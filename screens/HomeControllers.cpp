// The home screen's behaviour.
#include "screens/HomeControllers.h"

#include "app/AppConfig.h"
#include "app/ConfigModel.h"
#include "screens/HomeAmbience.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "payments/DepositInfoUI.h"
#include "app/ScreenLookup.h"
#include "screens/LanguagePickerControllers.h"
#include "screens/SystemLinks.h"
#include "state/LoginModel.h"
#include "state/SharedModel.h"
#include "widgets/MusicManager.h"

namespace lumorisle {

namespace {
// Puts a picture on a button. A missing button, picture or Image component leaves things as they
// are, so a layout may omit a switch.
void ShowSprite(engine::GameObject* go, const engine::Sprite* sprite)
{
    if (!go || !sprite) return;
    if (auto* image = go->GetComponent<engine::Image>()) image->SetSprite(sprite);
}
} // namespace

// Loads the on and off pictures that ShowSwitches and the two switch handlers choose between.
void HomeControllers::Configure(const nlohmann::json& fields)
{
    BaseSceneController::Configure(fields);
    Spr_Music = ScreenLookup::SpriteField(fields, "Spr_Music");
    Spr_Music_Off = ScreenLookup::SpriteField(fields, "Spr_Music_Off");
    Spr_Sound = ScreenLookup::SpriteField(fields, "Spr_Sound");
    Spr_Sound_Off = ScreenLookup::SpriteField(fields, "Spr_Sound_Off");
}

void HomeControllers::Awake()
{
    BaseSceneController::Awake();
    engine::GameObject* root = gameObject();
    // The check keeps a second run from adding another set of clouds and sparkles to the same
    // root.
    if (!root->GetComponent<HomeAmbience>()) root->AddComponent<HomeAmbience>();
    Btn_Start = ScreenLookup::Find(root, "Btn_Start");
    Btn_Setting = ScreenLookup::Find(root, "Btn_Setting");
    Btn_Music = ScreenLookup::Find(root, "Btn_Music");
    Btn_Sound = ScreenLookup::Find(root, "Btn_Sound");
    Btn_Language = ScreenLookup::Find(root, "Btn_Language");
    // The handlers capture this, so they act on this screen's own state when a tap comes.
    ScreenLookup::Wire(root, "Btn_Start", [this] { OnStartBtnClick(); });
    ScreenLookup::Wire(root, "Btn_Setting", [this] { OnSettingBtnClick(); });
    ScreenLookup::Wire(root, "Btn_Music", [this] { OnMusicBtnClick(); });
    ScreenLookup::Wire(root, "Btn_Sound", [this] { OnSoundBtnClick(); });
    ScreenLookup::Wire(root, "Btn_Language", [this] { OnLanguageBtnClick(); });
    ScreenLookup::Wire(root, "Btn_Help", [this] { OnHelpBtnClick(); });
    ScreenLookup::Wire(root, "Btn_Rate", [this] { OnRateBtnClick(); });
    ScreenLookup::Wire(root, "Btn_SendEmail", [this] { OnSendEmail(); });
    ScreenLookup::Wire(root, "Btn_MoreGame", [this] { OnMoreGameBtnClick(); });
}

void HomeControllers::Update()
{
    BaseSceneController::Update();
    StartBtnEffect();
}

// Brings the screen to its resting state on each view. SettingRefresh shows the buttons and sets
// the switch pictures, but also starts the folding movement, so the loop after it must stop that
// movement and put the buttons in their folded place at once.
void HomeControllers::OnView()
{
    BaseSceneController::OnView();
    // Cleared first, because SettingRefresh picks its direction from this flag.
    IsSetting = false;
    SettingRefresh();
    // The fan starts folded, whatever it was doing when the screen was left.
    for (engine::GameObject* button : { Btn_Music, Btn_Sound, Btn_Language }) {
        if (!button) continue;
        // The tween has to go before the position is set, or it would carry the button away again
        // on a later frame.
        engine::Tweens::KillAll(button);
        button->SetLocalPosition(BtnSettingPosition);
    }
    // A bonus day above zero means there is a daily bonus to offer, and its popup opens over the
    // finished screen.
    if (LoginModel::Instance().GetLoginBonusDay() > 0) Popup(ConfigModel::DailyBonus);
}

void HomeControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    Popup(ConfigModel::Quit);
}

void HomeControllers::StartBtnEffect()
{
    if (!Btn_Start) return;
    engine::Vec3 scale = Btn_Start->LocalScale();
    // A button laid out at scale 1 is above the upper limit and so begins by shrinking.
    if (scale.x > 0.96f)
        StartBtnScaleDirection = -1;
    else if (scale.x < 0.69f)
        StartBtnScaleDirection = 1;
    float step = engine::Time::DeltaTime() * static_cast<float>(StartBtnScaleDirection) * 0.4f;
    Btn_Start->SetLocalScale({ scale.x + step, scale.y + step, scale.z });
}

// Moves the three buttons to match IsSetting, so callers set the flag first. Opening starts all of
// them at the settings button; folding runs the same paths backwards.
void HomeControllers::SettingRefresh()
{
    ScreenLookup::SetShown(Btn_Music, true);
    ScreenLookup::SetShown(Btn_Sound, true);
    ScreenLookup::SetShown(Btn_Language, true);
    // Each run starts from the given end point, not from where the button is, so a tap during the
    // movement makes it jump there first. Only y changes. The farther buttons are faster: music
    // covers 76 units at 300 in about 0.25 s, language 214 at 500 in about 0.43 s.
    auto fan = [](engine::GameObject* button, engine::Vec3 from, float toY, float speed) {
        if (!button) return;
        // Without this an unfinished movement would pull the button against the new one.
        engine::Tweens::KillAll(button);
        button->SetLocalPosition(from);
        engine::Tweens::Move(button, { from.x, toY, from.z }, speed)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear);
    };
    if (IsSetting) {
        fan(Btn_Music, BtnSettingPosition, BtnMusicPosition.y, MusicFanSpeed);
        fan(Btn_Sound, BtnSettingPosition, BtnSoundPosition.y, SoundFanSpeed);
        fan(Btn_Language, BtnSettingPosition, BtnLanguagePosition.y, LanguageFanSpeed);
    } else {
        fan(Btn_Music, BtnMusicPosition, BtnSettingPosition.y, MusicFanSpeed);
        fan(Btn_Sound, BtnSoundPosition, BtnSettingPosition.y, SoundFanSpeed);
        fan(Btn_Language, BtnLanguagePosition, BtnSettingPosition.y, LanguageFanSpeed);
    }
    ShowSwitches();
}

// Reads the shared switches afresh, so a change made elsewhere shows the next time the fan is
// refreshed.
void HomeControllers::ShowSwitches()
{
    const SharedModel& shared = SharedModel::Instance();
    ShowSprite(Btn_Music, shared.IsMusic ? Spr_Music : Spr_Music_Off);
    ShowSprite(Btn_Sound, shared.IsSound ? Spr_Sound : Spr_Sound_Off);
}

void HomeControllers::OnStartBtnClick()
{
    NavigateTo(ConfigModel::Map);
}

void HomeControllers::OnSettingBtnClick()
{
    IsSetting = !IsSetting;
    SettingRefresh();
}

// Flips the shared switch and its picture before touching the player, so both stay right even
// where the early return leaves no player to start or stop.
void HomeControllers::OnMusicBtnClick()
{
    SharedModel& shared = SharedModel::Instance();
    shared.IsMusic = !shared.IsMusic;
    ShowSprite(Btn_Music, shared.IsMusic ? Spr_Music : Spr_Music_Off);
    if (!MusicManager::Instance()) return; // an app without a music player (tools, tests)
    if (shared.IsMusic)
        MusicManager::Play();
    else
        MusicManager::Stop();
}

// Only the shared flag and the picture change here; unlike music, no player is started or stopped.
void HomeControllers::OnSoundBtnClick()
{
    SharedModel& shared = SharedModel::Instance();
    shared.IsSound = !shared.IsSound;
    ShowSprite(Btn_Sound, shared.IsSound ? Spr_Sound : Spr_Sound_Off);
}

void HomeControllers::OnLanguageBtnClick()
{
    Popup(LanguagePickerControllers::Name);
}

void HomeControllers::OnHelpBtnClick()
{
    Popup(ConfigModel::Help);
}

void HomeControllers::OnRateBtnClick()
{
    Popup(ConfigModel::RateNormal);
}

void HomeControllers::OnSendEmail()
{
    DepositInfoUI::SendServiceEmail();
}

void HomeControllers::OnMoreGameBtnClick()
{
    SystemLinks::Open(AppConfig::Get().MoreGamesUrl());
}

} // namespace lumorisle
