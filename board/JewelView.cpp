// The picture of one board cell.
#include "board/JewelView.h"

#include "board/JewelAndEffectSprites.h"
#include "board/Jewel_Drag.h"
#include "board/Jewel_Press.h"
#include "board/Jewel_Release.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "widgets/FrameImage.h"
#include "widgets/Res.h"

namespace lumorisle {

// Mirrors one Jewel record onto the child objects that draw it. Bind has to come first: it looks
// up the children, which may be missing, and points the pointer relays at the same cell. Sync then
// copies position, scale and front order on each call, but passes the picture layers to Layer only
// when the cell's revision differs from the one last drawn. Data flows from the cell to the
// picture here; the cell itself is not changed.
void JewelView::Bind(Jewel* jewel)
{
    CurJewel = jewel;
    engine::GameObject* go = gameObject();
    IconBackFrame = go->Find("IconBackFrame");
    IconBack = go->Find("IconBack");
    Icon = go->Find("Icon");
    IconFront = go->Find("IconFront");
    IconFrontFrame = go->Find("IconFrontFrame");
    Tex_Limit = go->Find("Tex_Limit");
    for (engine::GameObject* o : {go, Icon}) {
        if (!o) continue;
        if (auto* p = o->GetComponent<Jewel_Press>()) p->CurJewel = jewel;
        if (auto* d = o->GetComponent<Jewel_Drag>()) d->CurJewel = jewel;
        if (auto* r = o->GetComponent<Jewel_Release>()) r->CurJewel = jewel;
    }
    // A new cell starts at revision 0, so this value makes the first Sync after binding draw the
    // layers.
    revision_ = 0xFFFFFFFFu;
}

void JewelView::Layer(engine::GameObject* go, const JewelLayer& layer, JewelAndEffectSprites* sprites, int world,
                      int map, int chipNo)
{
    if (!go) return;
    go->SetActive(layer.shown);
    if (!layer.shown) return;
    auto* image = go->GetComponent<engine::Image>();
    auto* frames = go->GetComponent<FrameImage>();
    const engine::Sprite* picture = nullptr;
    if (layer.chipPicture)
        picture = Res::ChipGet(world, map, chipNo);
    else if (layer.sprite && sprites)
        picture = sprites->Picture(layer.sprite);
    // Frames take precedence over a single picture, but only if the object has a FrameImage;
    // otherwise the picture chosen above is used.
    if (layer.frames && sprites && frames) {
        frames->Intial(sprites->Frames(layer.frames));
        if (image) image->SetEnabled(!frames->SpriteList.empty());
    } else {
        // Empties the list left by an earlier animation when the layer goes over to a single
        // picture.
        if (frames) frames->SpriteList.clear();
        if (image) {
            image->SetSprite(picture);
            if (layer.nativeSize && picture) image->SetNativeSize();
            // A layer whose art is missing shows nothing rather than a plain white square.
            image->SetEnabled(picture != nullptr);
        }
    }
    if (image) image->SetColor({1, 1, 1, layer.alpha});
}

void JewelView::Sync(const JewelAndEffectSprites* sprites, int worldNo, int mapNo, bool followMotion)
{
    if (!CurJewel) return;
    const Jewel& j = *CurJewel;
    engine::GameObject* go = gameObject();
    // Position, scale and front order are handled before the revision test because the revision
    // counts layer changes, and a cell can move without one.
    if (followMotion) go->SetLocalPosition({j.CurPosition.x, j.CurPosition.y, 0});
    if (Icon) Icon->SetLocalScale({j.CurScale, j.CurScale, 1});
    if (j.frontOrder != frontOrder_) {
        frontOrder_ = j.frontOrder;
        go->SetAsLastSibling();
    }
    if (j.revision == revision_) return;
    revision_ = j.revision;
    // Picture and Frames fill their caches on first use and so are not const.
    auto* s = const_cast<JewelAndEffectSprites*>(sprites);
    Layer(IconBackFrame, j.IconBackFrame, s, worldNo, mapNo, j.chipNo);
    Layer(IconBack, j.IconBack, s, worldNo, mapNo, j.chipNo);
    Layer(Icon, j.Icon, s, worldNo, mapNo, j.chipNo);
    Layer(IconFront, j.IconFront, s, worldNo, mapNo, j.chipNo);
    Layer(IconFrontFrame, j.IconFrontFrame, s, worldNo, mapNo, j.chipNo);
    if (Tex_Limit) {
        Tex_Limit->SetActive(j.Tex_LimitShown);
        if (auto* text = Tex_Limit->GetComponent<engine::Text>()) text->SetText(j.Tex_Limit);
    }
}

} // namespace lumorisle
