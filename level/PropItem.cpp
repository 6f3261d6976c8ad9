// A booster button: its look (locked, owned, not owned, armed), arming, buying and using up.
#include "level/PropItem.h"

#include <string>

#include "app/ConfigModel.h"
#include "app/MainController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "level/PropItems.h"
#include "level/ScreenParts.h"
#include "state/GameModel.h"
#include "state/UserModel.h"
#include "widgets/Button_Press.h"
#include "widgets/Button_Release.h"

#include "app/PlayerNotice.h"
#include "app/Translation.h"

namespace lumorisle {

namespace {
// Turns taps on a booster button into writes to the static selection that the dialogs and the
// board read, and keeps the button's look in step with the stock. Select either arms an owned
// booster or puts a missing one on offer. Buy and Used change GameModel's hasItem and the button's
// IsHas together, then call Set, because Set draws from IsHas alone. PropItems numbers the buttons
// and sets their lock, so until then PropId is 0 and most steps do nothing.
constexpr float kRingFrameSeconds = 0.12f;
}

void PropItem::Awake()
{
    Btn_Prop = gameObject()->GetComponent<engine::Button>();
    if (Btn_Prop) Btn_Prop->onClick.AddListener([this] { Select(); });
    Ima_Icon = ScreenParts::FindImage(gameObject(), "Ima_Icon");
    Mon_Press = gameObject()->GetComponent<Button_Press>();
    Mon_Release = gameObject()->GetComponent<Button_Release>();
    if (engine::GameObject* ring = gameObject()->FindDeep("Ima_Selected")) {
        Ima_Selected = ring->GetComponent<engine::Image>();
        ring->SetActive(false);
        ringFrames_ = engine::Resources::LoadFrames("Textures/Props/Selected");
    }
}

void PropItem::Update()
{
    if (!Ima_Selected) return;
    // The test for 0 keeps a button without a number from matching PropIdToUse when nothing is
    // armed.
    bool armed = PropId != 0 && PropIdToUse == PropId;
    ScreenParts::SetShown(Ima_Selected->gameObject(), armed);
    if (!armed) return;
    // The ring pulses through its frames while the booster waits for the player.
    if (ringFrames_.empty()) return;
    ringTime_ += engine::Time::DeltaTime();
    // At 0.5 s, 0.5 / 0.12 gives step 4, which in a ring of three frames is frame 1. The time is
    // not reset on disarming, so the ring resumes where it stopped.
    size_t frame = static_cast<size_t>(ringTime_ / kRingFrameSeconds) % ringFrames_.size();
    Ima_Selected->SetSprite(ringFrames_[frame]);
}

void PropItem::Set()
{
    const PropItems* bar = PropItems::Instance;
    // Select has no lock test of its own: a locked booster stays out of reach because its button
    // takes no clicks.
    if (Btn_Prop) Btn_Prop->SetInteractable(!IsLock);
    if (Mon_Press) Mon_Press->SetEnabled(!IsLock);
    if (Mon_Release) Mon_Release->SetEnabled(!IsLock);
    // The range test also guards the PropId - 1 indexes below.
    if (!Ima_Icon || !bar || !PropItems::IsValid(PropId)) return;
    if (IsLock)
        Ima_Icon->SetSprite(bar->PropLock);
    else
        Ima_Icon->SetSprite(IsHas ? bar->PropSprites[PropId - 1] : bar->PropEmptySprites[PropId - 1]);
}

void PropItem::Select()
{
    if (IsDisable) return;
    if (IsHas) {
        PropIdToBuy = 0;
        PropIdToUse = PropId;
        // An aimed booster is confirmed at once, since the press on the board is its go-ahead.
        // Hammer (2) gives true; Bomb (5) gives false and waits for the prompt's confirm button.
        PropUseComfirm = !PropItems::IsToAll(PropId);
    } else {
        PropIdToBuy = PropId;
        PropIdToUse = 0;
    }
    ScreenParts::Sound("pickitem");
}

bool PropItem::Buy()
{
    if (!PropItems::IsValid(PropId)) return false;
    UserModel& user = UserModel::Instance();
    int price = PropItems::PropsPrice[PropId - 1];
    // A purse equal to the price is enough: 99 coins buy the Hammer and leave 0. When it is short,
    // coins and stock stay untouched.
    if (user.Money < price) {
        if (MainController* main = MainController::Instance()) main->NavigateTo(ConfigModel::Store, true);
        return false;
    }
    user.Money -= price;
    GameModel::Instance().hasItem[PropId - 1] = true;
    IsHas = true;
    Set();
    // Coins were spent: keep the purse and the stock together even if the game is closed without a save.
    if (MainController* main = MainController::Instance()) main->DataSave();
    return true;
}

void PropItem::OnPointerClick(const engine::PointerEvent&)
{
    // Booster k comes with island k - 1 (the first two are there from the start).
    if (IsLock && PropItems::IsValid(PropId)) PlayerNotice::Show(F_("Unlocks on island {0}", PropId - 1));
}

void PropItem::Used()
{
    if (PropItems::IsValid(PropId)) GameModel::Instance().hasItem[PropId - 1] = false;
    IsHas = false;
    Set();
    // With the id back at 0, the next Update hides the ring and the use prompt slides down.
    PropIdToUse = 0;
    PropUseComfirm = false;
}

} // namespace lumorisle
