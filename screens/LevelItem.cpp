// Setting up one level button and starting its level.
#include "screens/LevelItem.h"

#include <string>

#include "app/ConfigModel.h"
#include "app/MainController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "level/ObstacleIntroControllers.h"
#include "screens/LevelControllers.h"
#include "app/ScreenLookup.h"
#include "state/GameModel.h"
#include "state/UserModel.h"
#include "widgets/Button_Press.h"
#include "widgets/Button_Release.h"

namespace lumorisle {

// The stars are one picture uncovered by its fill amount, so the steps are fractions of its width
// or height: 0.35 for one star, 0.66 for two. Three or more fill it; zero or less empties it.
float LevelItem::StarFill(int stars)
{
    if (stars <= 0) return 0;
    if (stars == 1) return 0.35f;
    if (stars == 2) return 0.66f;
    return 1;
}

// Levels of islands before the frontier are all open. With the frontier at island 2, level 5,
// island 2 is open up to level 5 and locked from 6, while island 1 has no locked level.
bool LevelItem::IsLocked(int w, int m, int worldNo, int mapNo)
{
    return w >= worldNo && m > mapNo;
}

void LevelItem::Awake()
{
    engine::GameObject* root = gameObject();
    Ima_Level = ScreenLookup::FindImage(root, "Ima_Level");
    // Button, press and release behaviours sit on the picture's object, so without the picture all
    // three stay null and later code tests each one.
    if (Ima_Level) {
        btn_Level = Ima_Level->gameObject()->GetComponent<engine::Button>();
        btn_Press = Ima_Level->gameObject()->GetComponent<Button_Press>();
        btn_Release = Ima_Level->gameObject()->GetComponent<Button_Release>();
    }
    Tex_LV = ScreenLookup::FindText(root, "Tex_LV");
    Tex_Level = ScreenLookup::FindText(root, "Tex_Level");
    Ima_Star = ScreenLookup::FindImage(root, "Ima_Star");
    // Connected once here; Play reads mapNo and isLock at the time of the tap, so Set may give the
    // button another level without connecting it again.
    if (btn_Level) btn_Level->onClick.AddListener([this] { Play(); });
}

// Rebuilds the button's whole look from the player's progress. It has to undo a former state as
// well, since the same button serves whichever island is chosen.
void LevelItem::Set(int inMapNo)
{
    const GameModel& game = GameModel::Instance();
    int cw = game.currentWorldNo;
    mapNo = inMapNo;
    isLock = IsLocked(cw, mapNo, game.worldNo, game.mapNo);

    const std::vector<const engine::Sprite*>* sprites = nullptr;
    // The pictures belong to the enclosing level list. Outside one, sprites stays null and the
    // button keeps its picture.
    if (const auto* list = gameObject()->GetComponentInParent<LevelControllers>())
        sprites = isLock ? &list->LevelDarkSprites : &list->LevelSprites;
    if (Ima_Level) {
        // One picture per island, not per level: all buttons of island 3 use entry 2.
        if (sprites && cw >= 1 && cw <= static_cast<int>(sprites->size()))
            Ima_Level->SetSprite((*sprites)[cw - 1]);
        // A locked button lets touches pass, and its press and release behaviours are switched off
        // below to match.
        Ima_Level->raycastTarget = !isLock;
    }
    if (btn_Press) btn_Press->SetEnabled(!isLock);
    if (btn_Release) btn_Release->SetEnabled(!isLock);
    const engine::Color black = engine::Color::Black();
    if (Tex_LV) {
        Tex_LV->SetColor(
            isLock ? engine::Color::White() : engine::Color(249 / 255.f, 147 / 255.f, 17 / 255.f));
        Tex_LV->outline = true;
        Tex_LV->outlineColor = black;
    }
    if (Tex_Level) {
        Tex_Level->SetColor(isLock ? engine::Color::White() : engine::Color(1, 247 / 255.f, 165 / 255.f));
        Tex_Level->outline = true;
        Tex_Level->outlineColor = black;
        Tex_Level->SetText(std::to_string(mapNo));
    }
    // Stars are read only for an open level inside the table, whose indexes start at 0: island 2,
    // level 5 is unlockMission[1][4]. Otherwise the bar is empty.
    int stars = 0;
    if (!isLock && cw >= 1 && cw <= GameModel::WorldCount && mapNo >= 1 && mapNo <= GameModel::LevelsPerWorld)
        stars = game.unlockMission[cw - 1][mapNo - 1];
    if (Ima_Star) Ima_Star->SetFillAmount(StarFill(stars));
}

// Tests the lock again, so a direct call cannot start a locked level either. It needs at least one
// life but takes none here.
void LevelItem::Play()
{
    if (isLock) return;
    MainController* main = MainController::Instance();
    if (!main) return;
    if (UserModel::Instance().Life >= 1) {
        // Stored before the introduction opens, because the callback passes on no level number,
        // only the move to the board.
        GameModel::Instance().currentMapNo = mapNo;
        // A level with something new first shows its introduction cards, before the attempt starts.
        ObstacleIntroControllers::OpenFor(GameModel::Instance().currentWorldNo, mapNo,
                                          [main] { main->NavigateTo(ConfigModel::GamePlay, false); });
    } else {
        // Without a life the no-lives notice opens and currentMapNo keeps its former value.
        main->NavigateTo(ConfigModel::TipLive, true);
    }
}

} // namespace lumorisle
