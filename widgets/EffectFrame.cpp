// A board effect animation.
#include "widgets/EffectFrame.h"

#include "board/JewelAndEffectSprites.h"
#include "engine/GameObject.h"
#include "widgets/FrameImage.h"

namespace lumorisle {

// Turns a special jewel or a booster number into an animation name, fetches its pictures from the
// shared sprite table and hands them to the FrameImage on the same object. Either overload returns
// false when nothing could be started.
void EffectFrame::Awake()
{
    if (!CurFrameImage) CurFrameImage = gameObject()->GetComponent<FrameImage>();
}

const char* EffectFrame::FramesOf(Buff inBuff)
{
    using S = JewelAndEffectSprites;
    switch (inBuff) {
    case Buff::Bomb: return S::Jewel_Effect_Bomb_Buff_Sprites;
    // Rows and columns share one set of pictures, so any turning has to be done by the caller.
    case Buff::RowClear:
    case Buff::ColumnClear: return S::Jewel_RCClear_Effect_Buff_Sprites;
    case Buff::SameColor: return S::Jewel_fazhang_Effect_Prop_Sprites;
    default: return nullptr;
    }
}

const char* EffectFrame::FramesOfProp(int inPropId)
{
    using S = JewelAndEffectSprites;
    switch (inPropId) {
    case 2: return S::Jewel_hammer_Prop_Sprites;
    case 3: return S::Jewel_arrow_Prop_Sprites;
    case 4: return S::Jewel_axe_Prop_Sprites;
    case 6: return S::Jewel_fazhang_Prop_Sprites;
    case 8: return S::Jewel_wheel_Prop_Sprites;
    case 9: return S::Jewel_sword_Prop_Sprites;
    default: return nullptr;
    }
}

bool EffectFrame::Play(const char* frames)
{
    if (!frames) return false;
    // Covers a call that comes before Awake has found the FrameImage.
    if (!CurFrameImage) Awake();
    // Without the image component or the sprite table there is nothing to play, and the caller
    // learns it from the result.
    if (!CurFrameImage || !JewelAndEffectSprites::Instance) return false;
    CurFrameImage->Intial(JewelAndEffectSprites::Instance->Frames(frames));
    return true;
}

bool EffectFrame::Intial(Buff inBuff) { return Play(FramesOf(inBuff)); }

bool EffectFrame::Intial(int inPropId) { return Play(FramesOfProp(inPropId)); }

} // namespace lumorisle
