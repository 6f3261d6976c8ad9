// The new-island announcement: its fanfare and its two ways on.
#include "level/NewIslandControllers.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/Translation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "level/PropItems.h"
#include "level/ScreenParts.h"
#include "state/GameModel.h"

namespace lumorisle {

void NewIslandControllers::Awake()
{
    BaseSceneController::Awake();
    ScreenParts::Wire(gameObject(), "Btn_Map", [this] { OnMapBtnClick(); });
    ScreenParts::Wire(gameObject(), "Btn_Continue", [this] { OnContinueBtnClick(); });
}

void NewIslandControllers::OnView()
{
    BaseSceneController::OnView();
    // The island just reached and the booster it brings as a gift (booster worldNo + 1).
    int world = std::clamp(GameModel::Instance().worldNo, 1, GameModel::WorldCount);
    int gift = std::min(world + 1, GameModel::PropCount);
    engine::GameObject* root = gameObject();
    if (engine::Image* island = ScreenParts::FindImage(root, "Ima_Island"))
        island->SetSprite(ScreenParts::Sprite("Textures/Map/Island_" + std::to_string(world)));
    if (engine::Image* icon = ScreenParts::FindImage(root, "Ima_Gift"))
        icon->SetSprite(ScreenParts::Sprite("Textures/Props/Prop_" + std::to_string(gift)));
    std::string name = Translation::Upper(_(PropItems::PropsName[gift - 1]));
    // TRANSLATORS: {0} is a booster's name in capitals.
    ScreenParts::SetText(ScreenParts::FindText(root, "Tex_Gift"), F_("FREE BOOSTER: {0}", name));
    ScreenParts::Sound("UnlockNewMission");
}

void NewIslandControllers::OnMapBtnClick()
{
    Close();
    // The map opens on the island just reached.
    GameModel& game = GameModel::Instance();
    if (game.currentMapNo == GameModel::LevelsPerWorld && game.currentWorldNo <= GameModel::WorldCount - 1) {
        game.currentWorldNo += 1;
        game.currentMapNo = 1;
    }
    if (MapAction) MapAction();
}

void NewIslandControllers::OnContinueBtnClick()
{
    Close();
    if (ContinueAction) ContinueAction();
}

} // namespace lumorisle
