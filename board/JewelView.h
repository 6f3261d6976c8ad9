// The picture of one board cell: its six layers drawn from the cell record, following its motion.
#pragma once

#include <cstdint>

#include "board/Jewel.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace lumorisle {

class FrameImage;
class JewelAndEffectSprites;

class JewelView : public engine::Component {
public:
    Jewel* CurJewel = nullptr;
    engine::GameObject* IconBackFrame = nullptr;
    engine::GameObject* IconBack = nullptr;
    engine::GameObject* Icon = nullptr;
    engine::GameObject* IconFront = nullptr;
    engine::GameObject* IconFrontFrame = nullptr;
    engine::GameObject* Tex_Limit = nullptr;

    // Finds the six layers among the object's children and binds the relays to the cell.
    void Bind(Jewel* jewel);
    // Redraws what changed in the cell record; with followMotion the object goes where the picture is.
    void Sync(const JewelAndEffectSprites* sprites, int worldNo, int mapNo, bool followMotion);
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<JewelView>(); }

private:
    void Layer(engine::GameObject* go, const JewelLayer& layer, JewelAndEffectSprites* sprites, int world, int map,
               int chipNo);
    std::uint32_t revision_ = 0xFFFFFFFFu;
    std::uint32_t frontOrder_ = 0;
};

} // namespace lumorisle
