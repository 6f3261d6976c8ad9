// The continue offer: its texts for the three ways an attempt stops, the price check and the answers.
#include "level/SaveLifeControllers.h"

#include "app/ConfigModel.h"
#include "app/MainController.h"
#include "app/Translation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "level/ScreenParts.h"
#include "state/UserModel.h"

namespace lumorisle {

void SaveLifeControllers::Awake()
{
    BaseSceneController::Awake();
    engine::GameObject* root = gameObject();
    Icon = ScreenParts::Find(root, "Icon");
    Tittle = ScreenParts::FindText(root, "Tittle");
    Content = ScreenParts::FindText(root, "Content");
    ScreenParts::Wire(root, "Btn_Save", [this] { OnSaveBtnClick(); });
    ScreenParts::Wire(root, "Btn_Close", [this] { OnCloseBtnClick(); });
}

void SaveLifeControllers::OnView()
{
    BaseSceneController::OnView();
    Intial();
}

void SaveLifeControllers::Intial()
{
    // Beside the bomb picture, our layout shows a clock or a moves sign for the other two stops.
    if (engine::GameObject* limit = gameObject()->FindDeep("Ima_Limit")) {
        limit->SetActive(!IsBomb);
        if (auto* image = limit->GetComponent<engine::Image>())
            image->SetSprite(ScreenParts::Sprite(IsAOrB ? "Textures/Icons/Clock" : "Textures/Icons/Moves"));
    }
    if (IsBomb) {
        ScreenParts::SetShown(Icon, true);
        ScreenParts::SetText(Tittle, _("THE GEM BOMB EXPLODED"));
        ScreenParts::SetText(Content, P_("+{0} MOVE", "+{0} MOVES", 5));
        return;
    }
    ScreenParts::SetShown(Icon, false);
    ScreenParts::SetText(Tittle, IsAOrB ? _("OUT OF TIME") : _("OUT OF MOVES"));
    // TRANSLATORS: extra seconds bought to keep playing.
    ScreenParts::SetText(Content, IsAOrB ? F_("+{0}s", 15) : P_("+{0} MOVE", "+{0} MOVES", 5));
}

void SaveLifeControllers::OnSaveBtnClick()
{
    // Too few coins: the store opens over the offer, which stays so the player can come back to it.
    if (UserModel::Instance().Money <= Price - 1) {
        Popup(ConfigModel::Store);
        return;
    }
    Close();
    if (SaveAction) SaveAction();
    // Coins were spent: keep the purse as it is now even if the game is closed without a save.
    if (MainController* main = Main()) main->DataSave();
}

void SaveLifeControllers::OnCloseBtnClick()
{
    Close();
    if (UnSaveAction) UnSaveAction();
}

} // namespace lumorisle
