// A burst of fragments: fifteen pieces of one picture set thrown up from a point; it goes when they have.
#pragma once

#include <vector>

#include "board/Jewel.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {
class GameObject;
}

namespace lumorisle {

class Particles : public engine::Component {
public:
    static constexpr int Count = 15;

    std::vector<const engine::Sprite*> SpriteList;
    std::vector<engine::GameObject*> ParticleList; // pieces ready in the layout, used first

    // The shards of a colour, wood or stone; other kinds leave the list as it is.
    void SetSpriteList(JewelKind kind);
    // The fragments of a lock or of ice.
    void SetSpriteList(Dot dot);
    // The star of a completed level.
    void SetSpriteListComplete();
    // Emits the burst from copies of the particle template (nothing with an empty list).
    void CreateParticle(const engine::GameObject* particleTemplate);
    void Update() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Particles>(); }

private:
    bool emitted_ = false;
};

} // namespace lumorisle
