// The level list's behaviour.
#include "screens/LevelControllers.h"

#include <string>

#include "app/ConfigModel.h"
#include "app/Translation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "screens/LevelItem.h"
#include "screens/NextLifeCountdown.h"
#include "app/ScreenLookup.h"
#include "state/GameModel.h"
#include "widgets/LifeRefresh.h"

namespace lumorisle {

void LevelControllers::Configure(const nlohmann::json& fields)
{
    BaseSceneController::Configure(fields);
    LevelSprites = ScreenLookup::SpriteList(fields, "LevelSprites");
    LevelDarkSprites = ScreenLookup::SpriteList(fields, "LevelDarkSprites");
    BgSprites = ScreenLookup::SpriteList(fields, "BgSprites");
    // Cleared so that configuring again replaces the names instead of adding to them.
    IslandNames.clear();
    // An entry that is not a string still takes a place, so the names after it stay matched to
    // their islands.
    if (auto it = fields.find("IslandNames"); it != fields.end() && it->is_array())
        for (auto& name : *it) IslandNames.push_back(name.is_string() ? name.get<std::string>() : "");
}

// Publishes this screen as Instance and collects its parts, which the refresh methods use later
// without searching again.
void LevelControllers::Awake()
{
    BaseSceneController::Awake();
    Instance = this;
    engine::GameObject* root = gameObject();
    LifeAddInfo = ScreenLookup::Find(root, "LifeAddInfo");
    LifeAddTime = ScreenLookup::FindText(root, "LifeAddTime");
    Tex_Title = ScreenLookup::FindText(root, "Tex_Title");
    Tex_Island = ScreenLookup::FindText(root, "Tex_Island");
    Ima_Bg = ScreenLookup::FindImage(root, "Ima_Bg");
    CurLifeRefresh = root->GetComponentInChildren<LifeRefresh>(true);
    // Buttons are gathered in number order, because LevelItemsRefresh numbers them by their place
    // in this list: the first becomes level 1.
    LevelItems.clear();
    for (int k = 1; k <= GameModel::LevelsPerWorld; ++k) {
        engine::GameObject* go = ScreenLookup::Find(root, "LevelItem_" + std::to_string(k));
        if (LevelItem* item = go ? go->GetComponent<LevelItem>() : nullptr) LevelItems.push_back(item);
    }
    ScreenLookup::Wire(root, "Btn_WordMap", [this] { OnWordMap(); });
    ScreenLookup::Wire(root, "Btn_LifeAdd", [this] { OnLifeAddBtnClick(); });
}

void LevelControllers::OnDestroy()
{
    // Clears the pointer only if it is still this screen's, so a newer list that has set Instance
    // in its own Awake keeps it.
    if (Instance == this) Instance = nullptr;
    BaseSceneController::OnDestroy();
}

void LevelControllers::Update()
{
    BaseSceneController::Update();
    // Refreshed every frame so that the countdown keeps running while the screen is open.
    LifeAddInfoRefresh();
}

// Fills the list for the island that IslandItem::IslandSelect stored in currentWorldNo, so that
// value must be set before the screen is shown.
void LevelControllers::OnView()
{
    BaseSceneController::OnView();
    if (CurLifeRefresh) CurLifeRefresh->SetTar();
    int world = GameModel::Instance().currentWorldNo;
    // Islands count from 1 and the list from 0, so island 2 takes BgSprites[1]. An island outside
    // the list, or one without a picture, leaves the background as it is.
    if (Ima_Bg && world >= 1 && world <= static_cast<int>(BgSprites.size()) && BgSprites[world - 1])
        Ima_Bg->SetSprite(BgSprites[world - 1]);
    ScreenLookup::SetText(Tex_Island, F_("ISLAND {0}", world));
    // An island beyond the list of names gets a numbered title instead, such as "Island 7".
    ScreenLookup::SetText(Tex_Title,
        world >= 1 && world <= static_cast<int>(IslandNames.size()) ? _(IslandNames[world - 1])
                                                                    : F_("Island {0}", world));
    // Each item reads currentWorldNo for itself, so its lock, picture and stars follow the island
    // chosen.
    LevelItemsRefresh();
    LifeAddInfoRefresh();
}

// The back key does the same as the map button.
void LevelControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    OnWordMap();
}

void LevelControllers::LevelItemsRefresh()
{
    for (int k = 0; k < static_cast<int>(LevelItems.size()); ++k) LevelItems[k]->Set(k + 1);
}

void LevelControllers::LifeAddInfoRefresh()
{
    NextLifeCountdown::Refresh(LifeAddInfo, LifeAddTime);
}

void LevelControllers::OnWordMap()
{
    NavigateTo(ConfigModel::Map);
}

void LevelControllers::OnLifeAddBtnClick()
{
    Popup(ConfigModel::LifeBuy);
}

} // namespace lumorisle
