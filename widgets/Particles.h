// A burst of fragments: fifteen pieces of one picture set thrown up from a point; it goes when they have.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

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

    // The shape of a burst, applied to the drawn values (the draws themselves never change, so the
    // game's random sequence is the same whatever a layout asks for). The defaults give the slow
    // fountain of the result screen's stars; the board asks for a short pop that stays near its cell.
    float DelayScale = 1; // × the wait before a piece shows (0: the whole burst at once)
    float LifeScale = 1;  // × how long a piece lives
    float SpeedScale = 1; // × the throw speed
    float Gravity = -680; // units per second squared
    bool FadeOut = false; // a piece fades as its life runs out

    // Screen asset fields: "DelayScale", "LifeScale", "SpeedScale", "Gravity", "FadeOut".
    void Configure(const nlohmann::json& fields);

    // The shards of a colour, wood or stone; other kinds leave the list as it is.
    void SetSpriteList(JewelKind kind);
    // The fragments of a lock or of ice.
    void SetSpriteList(Dot dot);
    // The star of a completed level.
    void SetSpriteListComplete();
    // Emits the burst from copies of the particle template (nothing with an empty list).
    void CreateParticle(const engine::GameObject* particleTemplate);
    void Update() override;
    std::unique_ptr<engine::Component> Clone() const override;

private:
    bool emitted_ = false;
};

} // namespace lumorisle
