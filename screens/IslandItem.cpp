// Setting up one island of the world map and answering its touches.
#include "screens/IslandItem.h"

#include "app/ConfigModel.h"
#include "app/MainController.h"
#include "app/PlayerNotice.h"
#include "app/Translation.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "screens/MapControllers.h"
#include "app/ScreenLookup.h"
#include "state/GameModel.h"
#include "widgets/Button_Press.h"
#include "widgets/Button_Release.h"

namespace lumorisle {

// Finds the island's parts and connects its touches. The press and release behaviours are
// optional: without them the totem still answers a tap but shows no hint while held.
void IslandItem::Awake()
{
    engine::GameObject* root = gameObject();
    Image_Island = ScreenLookup::FindImage(root, "Image_Island");
    Go_Totem = ScreenLookup::Find(root, "Go_Totem");
    Image_Totem = ScreenLookup::FindImage(root, "Image_Totem");
    Tex_Totem = ScreenLookup::FindText(root, "Tex_Totem");
    Go_Cloud = ScreenLookup::Find(root, "Go_Cloud");
    ScreenLookup::Wire(root, "Image_Island", [this] { IslandSelect(); });
    ScreenLookup::Wire(root, "Go_Totem", [this] { TotemSelect(); });
    if (Go_Totem) {
        if (auto* press = Go_Totem->GetComponent<Button_Press>())
            press->OnPointerDownEvent.AddListener([this] { TotemPress(); });
        if (auto* release = Go_Totem->GetComponent<Button_Release>())
            release->OnPointerUpEvent.AddListener([this] { TotemRelease(); });
    }
}

// Called by the map on every view, so progress made since then shows. With game.worldNo at 3,
// islands 1 and 2 are complete, 3 is open but unfinished, and 4 onwards are locked under their
// clouds.
void IslandItem::Intial(int inWorldNo)
{
    const GameModel& game = GameModel::Instance();
    WorldNo = inWorldNo;
    IsUnLock = inWorldNo <= game.worldNo;
    IsComplete = inWorldNo < game.worldNo;
    // White leaves the totem picture in its own colours; an unfinished island's totem is darkened
    // and partly transparent.
    if (Image_Totem)
        Image_Totem->SetColor(IsComplete ? engine::Color::White()
                                         : engine::Color(120 / 255.f, 120 / 255.f, 120 / 255.f, 180 / 255.f));
    // Starts hidden, in case an earlier hold left the hint showing.
    if (Tex_Totem) ScreenLookup::SetShown(Tex_Totem->gameObject(), false);
    // A locked island still takes a tap, to say what opens it.
    if (Image_Island) Image_Island->raycastTarget = true;
    ScreenLookup::SetShown(Go_Cloud, !IsUnLock);
}

void IslandItem::TotemPress()
{
    if (!IsComplete && Tex_Totem) ScreenLookup::SetShown(Tex_Totem->gameObject(), true);
}

void IslandItem::TotemRelease()
{
    if (!IsComplete && Tex_Totem) ScreenLookup::SetShown(Tex_Totem->gameObject(), false);
}

// The counterpart of the hint: a totem answers a tap only once its island is complete. The map's
// Instance is null while no map screen exists.
void IslandItem::TotemSelect()
{
    if (IsComplete && MapControllers::Instance) MapControllers::Instance->TutemShow(WorldNo);
}

void IslandItem::IslandSelect()
{
    // The notice names the island just before this one, so a tap on locked island 4 asks for
    // island 3. Nothing is selected.
    if (!IsUnLock) {
        PlayerNotice::Show(F_("Finish island {0} to open it", WorldNo - 1));
        return;
    }
    // Set before navigating, because the level list reads currentWorldNo to choose its background,
    // title and level states.
    GameModel::Instance().currentWorldNo = WorldNo;
    if (MainController* main = MainController::Instance()) main->NavigateTo(ConfigModel::Level, false);
}

} // namespace lumorisle
