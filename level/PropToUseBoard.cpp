// The use prompt follows PropItem::PropIdToUse every frame: fills itself, slides up and down.
#include "level/PropToUseBoard.h"

#include "app/Translation.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "level/PropItem.h"
#include "level/PropItems.h"
#include "level/ScreenParts.h"

namespace lumorisle {

// Mirrors the static PropIdToUse: Update compares it with the booster shown, refills the panel on
// a change and slides it when arming starts or ends, so arming needs no call to this class. The
// buttons work the same way in reverse: they only write the shared selection, and the panel reacts
// in a later Update. After a confirmation it therefore stays up until the id returns to 0. Intial
// skips the slide and sets the hidden place directly.
void PropToUseBoard::Awake()
{
    Instance = this;
    engine::GameObject* root = gameObject();
    Go_Contianer = ScreenParts::Find(root, "Go_Contianer");
    Tex_Des = ScreenParts::FindText(root, "Tex_Des");
    Ima_Icon = ScreenParts::FindImage(root, "Ima_Icon");
    Tex_Tip = ScreenParts::FindText(root, "Tex_Tip");
    Btn_Confirm = ScreenParts::Wire(root, "Btn_Confirm", [this] { Comfirm(); });
    ScreenParts::Wire(root, "Btn_Close", [this] { Close(); });
}

void PropToUseBoard::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void PropToUseBoard::Intial()
{
    Instance = this;
    IsShow = false;
    PropItem::PropIdToUse = 0;
    PropItem::PropUseComfirm = false;
    // A slide still running would carry the panel away from the place set next.
    engine::Tweens::KillAll(gameObject());
    gameObject()->SetLocalPosition({ UnShowPosition.x, UnShowPosition.y, 0 });
}

void PropToUseBoard::Close()
{
    PropItem::PropIdToUse = 0;
}

void PropToUseBoard::Comfirm()
{
    // The panel can still be sliding down after a cancel; the test keeps a tap then from setting
    // the flag with nothing armed.
    if (PropItem::PropIdToUse != 0) PropItem::PropUseComfirm = true;
}

void PropToUseBoard::Fill()
{
    if (!PropItems::IsValid(PropId)) return;
    ScreenParts::SetText(Tex_Des, _(PropItems::PropsDes[PropId - 1]));
    if (Ima_Icon && PropItems::Instance) {
        Ima_Icon->SetSprite(PropItems::Instance->PropBigSprites[PropId - 1]);
        if (Ima_Icon->sprite()) Ima_Icon->SetNativeSize();
    }
    bool toAll = PropItems::IsToAll(PropId);
    // Aimed boosters need no button, because Select has already confirmed them.
    if (Btn_Confirm) ScreenParts::SetShown(Btn_Confirm->gameObject(), toAll);
    ScreenParts::SetText(
        Tex_Tip, toAll ? _("Press the CONFIRM button to use!") : _("Please press a gem on the board!"));
}

void PropToUseBoard::Update()
{
    if (PropId != PropItem::PropIdToUse) {
        PropId = PropItem::PropIdToUse;
        // On disarming, the old text and icon stay in place while the panel slides away.
        if (PropId > 0) Fill();
    }
    engine::GameObject* go = gameObject();
    engine::Vec3 p = go->LocalPosition();
    engine::GameObject* tip = Tex_Tip ? Tex_Tip->gameObject() : nullptr;
    if (PropItem::PropIdToUse != 0) {
        // IsShow holds the direction last ordered, not the position, so a slide starts once per
        // change instead of restarting each frame. Switching straight from one armed booster to
        // another only refills the panel.
        if (!IsShow) {
            engine::Tweens::KillAll(go);
            engine::Tweens::Move(go, { p.x, ShowPosition.y, p.z }, SlideSeconds);
            ScreenParts::SetShown(tip, true);
        }
        IsShow = true;
    } else {
        if (IsShow) {
            engine::Tweens::KillAll(go);
            engine::Tweens::Move(go, { p.x, UnShowPosition.y, p.z }, SlideSeconds);
            ScreenParts::SetShown(tip, false);
        }
        IsShow = false;
    }
    // The content is hidden while the prompt is down behind the bar.
    ScreenParts::SetShown(Go_Contianer, go->LocalPosition().y > UnShowPosition.y + 4);
}

} // namespace lumorisle
