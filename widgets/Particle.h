// One fragment of a burst: waits, shows, falls under gravity while spinning, and goes when its life ends.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
}

namespace lumorisle {

class Particle : public engine::Component {
public:
    bool IsDestroy = false;
    const engine::Sprite* Sprite = nullptr;
    engine::Image* Icon = nullptr;
    float Delay = 0;      // seconds before it shows
    float LifeTime = 1;   // seconds it shows
    float G = -680;       // gravity, units per second squared
    float FadeTime = 0;   // > 0: the piece fades out over this many seconds before its life ends
    engine::Vec3 Speed;   // units per second
    engine::Vec3 CurPosition;
    engine::Vec3 RotationSpeed; // degrees per second (z used)
    engine::Vec3 CurRotation;

    void Awake() override;
    void Update() override;
    void Step(float dt);
    std::unique_ptr<engine::Component> Clone() const override;
};

} // namespace lumorisle
