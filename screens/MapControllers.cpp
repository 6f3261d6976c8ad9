// The world map's behaviour.
#include "screens/MapControllers.h"

#include <string>

#include "app/ConfigModel.h"
#include "app/PlayerNotice.h"
#include "app/Translation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "screens/IslandItem.h"
#include "screens/NextLifeCountdown.h"
#include "app/ScreenLookup.h"
#include "state/GameModel.h"
#include "widgets/Button_Press.h"
#include "widgets/Button_Release.h"
#include "widgets/CoinRefresh.h"
#include "widgets/LifeRefresh.h"

namespace lumorisle {

// The totem pictures are in island order, which TutemShow relies on to pick one.
void MapControllers::Configure(const nlohmann::json& fields)
{
    BaseSceneController::Configure(fields);
    TutemSprites = ScreenLookup::SpriteList(fields, "TutemSprites");
}

void MapControllers::Awake()
{
    BaseSceneController::Awake();
    // Lets an island's totem reach this screen: IslandItem::TotemSelect calls TutemShow through
    // it.
    Instance = this;
    engine::GameObject* root = gameObject();
    LifeAddInfo = ScreenLookup::Find(root, "LifeAddInfo");
    LifeAddTime = ScreenLookup::FindText(root, "LifeAddTime");
    Go_Tutem = ScreenLookup::Find(root, "Go_Tutem");
    Tex_DelveMoor = ScreenLookup::FindText(root, "Tex_DelveMoor");
    CurCoinRefresh = root->GetComponentInChildren<CoinRefresh>(true);
    CurLifeRefresh = root->GetComponentInChildren<LifeRefresh>(true);
    // The dig game is not there yet: a tap says so in a notice (a label shown only while the
    // button is held was missed by most players).
    ScreenLookup::Wire(root, "Btn_Dig", [this] { DigPress(); });
    // Emptied and filled in number order, because OnView gives each island its number from its
    // place in this list.
    IslandItems.clear();
    for (int k = 1; k <= GameModel::WorldCount; ++k) {
        engine::GameObject* go = ScreenLookup::Find(root, "IslandItem_" + std::to_string(k));
        if (IslandItem* item = go ? go->GetComponent<IslandItem>() : nullptr) IslandItems.push_back(item);
    }
    ScreenLookup::Wire(root, "Btn_Home", [this] { OnHomeBtnClick(); });
    ScreenLookup::Wire(root, "Btn_CoinAdd", [this] { OnCoinAddBtnClick(); });
    ScreenLookup::Wire(root, "Btn_LifeAdd", [this] { OnLifeAddBtnClick(); });
    // The panel is its own close button: a tap on it hides it.
    ScreenLookup::Wire(root, "Go_Tutem", [this] { TutemClose(); });
}

void MapControllers::OnDestroy()
{
    // A newer map may already have set Instance in its Awake; only this map's own pointer is
    // cleared.
    if (Instance == this) Instance = nullptr;
    BaseSceneController::OnDestroy();
}

void MapControllers::Update()
{
    BaseSceneController::Update();
    LifeAddInfoRefresh();
}

// Renews everything that can change while the player is away: coins, lives, the islands' progress
// and the countdown.
void MapControllers::OnView()
{
    BaseSceneController::OnView();
    if (CurCoinRefresh) CurCoinRefresh->SetTar();
    if (CurLifeRefresh) CurLifeRefresh->SetTar();
    // List places start at 0 and island numbers at 1, hence k + 1. Running this on every view
    // opens an island as soon as the player returns from finishing the one before.
    for (int k = 0; k < static_cast<int>(IslandItems.size()); ++k) IslandItems[k]->Intial(k + 1);
    // Done here too, so the first picture does not wait for the next Update to show the right
    // countdown.
    LifeAddInfoRefresh();
}

void MapControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    // An open totem panel takes the back key first; a second press then leaves for Home.
    if (Go_Tutem && Go_Tutem->ActiveSelf()) {
        TutemClose();
        return;
    }
    NavigateTo(ConfigModel::Home);
}

// Both labels belong to this screen; the shared countdown helper fills them, as it does for the
// level list.
void MapControllers::LifeAddInfoRefresh()
{
    NextLifeCountdown::Refresh(LifeAddInfo, LifeAddTime);
}

void MapControllers::OnHomeBtnClick()
{
    NavigateTo(ConfigModel::Home);
}

void MapControllers::OnCoinAddBtnClick()
{
    Popup(ConfigModel::Store);
}

void MapControllers::OnLifeAddBtnClick()
{
    Popup(ConfigModel::LifeBuy);
}

// Looked up under the panel at each call instead of being kept in a field; TutemShow tests the
// result for null.
engine::Image* MapControllers::TutemImage() const
{
    return ScreenLookup::FindImage(Go_Tutem, "Image_Tutem");
}

// Puts the island's totem picture in the panel before showing it, so the former one does not flash
// up. Island 3 uses TutemSprites[2].
void MapControllers::TutemShow(int inWorldNo)
{
    // A number outside the world's islands is ignored and the panel stays as it is, which also
    // keeps the index below from going under 0.
    if (inWorldNo < 1 || inWorldNo > GameModel::WorldCount) return;
    if (engine::Image* image = TutemImage(); image && inWorldNo <= static_cast<int>(TutemSprites.size()))
        image->SetSprite(TutemSprites[inWorldNo - 1]);
    ScreenLookup::SetShown(Go_Tutem, true);
}

// Shared by the tap on the panel and the back key. The picture stays set until the next TutemShow.
void MapControllers::TutemClose()
{
    ScreenLookup::SetShown(Go_Tutem, false);
}

// Runs on a tap of the dig button and only shows the notice; the map stays open.
void MapControllers::DigPress()
{
    PlayerNotice::Show(_("Delvemoor is coming soon!"));
}


} // namespace lumorisle
