// A board effect: plays the animation of a special jewel or of a booster once, then goes.
#pragma once

#include "board/Jewel.h"
#include "engine/Component.h"

namespace lumorisle {

class FrameImage;

class EffectFrame : public engine::Component {
public:
    FrameImage* CurFrameImage = nullptr;

    void Awake() override;
    // Bomb, row and column clears and the same-colour beam have an animation; other specials none.
    bool Intial(Buff inBuff);
    // Boosters 2, 3, 4, 6, 8 and 9 have an animation; the others none.
    bool Intial(int inPropId);
    // The animation name of a special or a booster, or nullptr.
    static const char* FramesOf(Buff inBuff);
    static const char* FramesOfProp(int inPropId);
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<EffectFrame>(); }

private:
    bool Play(const char* frames);
};

} // namespace lumorisle
