// The buy dialog follows PropItem::PropIdToBuy every frame: fills itself, slides in and out.
#include "level/PropDetail.h"

#include <string>

#include "app/Translation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "level/PropItem.h"
#include "level/PropItems.h"
#include "level/ScreenParts.h"

namespace lumorisle {

// Shows a buy dialog steered by one shared value, PropItem::PropIdToBuy, where 0 means closed.
// Close and a finished Pick only set that value to 0; Update notices the change on its next run,
// refills the content and starts the slide. PropId remembers the last id seen and IsShow the last
// direction, so each change is handled once.
void PropDetail::Awake()
{
    Instance = this;
    engine::GameObject* root = gameObject();
    Go_Contianer = ScreenParts::Find(root, "Go_Contianer");
    Tex_Name = ScreenParts::FindText(root, "Tex_Name");
    Tex_Des = ScreenParts::FindText(root, "Tex_Des");
    Tex_Price = ScreenParts::FindText(root, "Tex_Price");
    Ima_Icon = ScreenParts::FindImage(root, "Ima_Icon");
    ScreenParts::Wire(root, "Btn_Close", [this] { Close(); });
    ScreenParts::Wire(root, "Btn_Pick", [this] { Pick(); });
}

void PropDetail::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

// Puts the dialog out of view at once, without a slide. Running tweens are killed before the move,
// or one still under way would carry the dialog off again.
void PropDetail::Intial()
{
    Instance = this;
    IsShow = false;
    PropItem::PropIdToBuy = 0;
    engine::Tweens::KillAll(gameObject());
    engine::Vec3 p = gameObject()->LocalPosition();
    gameObject()->SetLocalPosition({ UnShowPosition.x, p.y, p.z });
}

void PropDetail::Close()
{
    PropItem::PropIdToBuy = 0;
}

void PropDetail::Pick()
{
    PropItem* item = PropItems::Instance ? PropItems::Instance->Get(PropItem::PropIdToBuy) : nullptr;
    // A purchase that returns false leaves the dialog open; an id with no item behind it closes
    // it.
    if (!item || item->Buy()) PropItem::PropIdToBuy = 0;
}

void PropDetail::Fill()
{
    // Ids start at 1 and the tables at 0, so id 1 reads entry 0; an invalid id would index outside
    // them.
    if (!PropItems::IsValid(PropId)) return;
    ScreenParts::SetText(Tex_Name, _(PropItems::PropsName[PropId - 1]));
    ScreenParts::SetText(Tex_Des, _(PropItems::PropsDes[PropId - 1]));
    ScreenParts::SetText(Tex_Price, Translation::Number(PropItems::PropsPrice[PropId - 1]));
    if (Ima_Icon && PropItems::Instance) {
        Ima_Icon->SetSprite(PropItems::Instance->PropBigSprites[PropId - 1]);
        // The native size comes from the sprite, so it is applied only when there is one.
        if (Ima_Icon->sprite()) Ima_Icon->SetNativeSize();
    }
}

void PropDetail::Update()
{
    if (PropId != PropItem::PropIdToBuy) {
        PropId = PropItem::PropIdToBuy;
        // Going to 0 keeps the old texts, so the dialog does not change while it slides out. Going
        // from id 2 to 3 while open refills it in place, with no new slide.
        if (PropId > 0) Fill();
    }
    engine::GameObject* go = gameObject();
    engine::Vec3 p = go->LocalPosition();
    if (PropItem::PropIdToBuy != 0) {
        // The slide starts only on the change of direction; starting it every frame would keep
        // restarting it.
        if (!IsShow) {
            engine::Tweens::KillAll(go);
            engine::Tweens::Move(go, { ShowPosition.x, p.y, p.z }, SlideSeconds);
        }
        IsShow = true;
    } else {
        if (IsShow) {
            // A slide in that is still running is stopped first, so the two do not pull against
            // each other.
            engine::Tweens::KillAll(go);
            engine::Tweens::Move(go, { UnShowPosition.x, p.y, p.z }, SlideSeconds);
        }
        IsShow = false;
    }
    // The content is hidden once the dialog is all the way out.
    ScreenParts::SetShown(Go_Contianer, go->LocalPosition().x > UnShowPosition.x + 1);
}

} // namespace lumorisle
