// One fragment of a burst.
#include "widgets/Particle.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Time.h"

namespace lumorisle {

// Runs one piece through waiting, showing and dying, driven by Step once per frame. The owner
// fills in the public fields beforehand, and Step then keeps position, speed and rotation itself
// and writes them to the object.
void Particle::Awake()
{
    if (!Icon) Icon = gameObject()->GetComponent<engine::Image>();
}

void Particle::Update() { Step(engine::Time::DeltaTime()); }

void Particle::Step(float t)
{
    if (IsDestroy) return;
    engine::GameObject* go = gameObject();
    if (!Icon) Icon = go->GetComponent<engine::Image>();
    if (Delay > 0) {
        Delay -= t;
        if (Icon) Icon->SetEnabled(false);
        return;
    }
    if (Icon) {
        Icon->SetEnabled(true);
        if (Sprite) Icon->SetSprite(Sprite);
        if (FadeTime > 0) {
            engine::Color c = Icon->color();
            // With FadeTime 0.5 the piece stays opaque until 0.5 s remain; at 0.25 s its alpha is
            // 0.5.
            c.a = std::clamp(LifeTime / FadeTime, 0.0f, 1.0f);
            Icon->SetColor(c);
        }
    }
    bool dies = false;
    if (LifeTime > 0) LifeTime -= t;
    if (LifeTime <= 0) {
        LifeTime = 0;
        IsDestroy = true;
        dies = true;
    }
    engine::Vec3 speedAdd{0, G * t, 0};
    // Half the speed change gives the exact path under constant gravity: at speed 100, G -680 and
    // t 0.1 it moves (100 - 34) * 0.1 = 6.6 units, then slows to 32.
    CurPosition = CurPosition + (Speed + speedAdd * 0.5f) * t;
    Speed = Speed + speedAdd;
    go->SetLocalPosition(CurPosition);
    CurRotation = CurRotation + RotationSpeed * t;
    go->SetLocalRotation(CurRotation.z);
    if (dies) {
        go->SetActive(false);
        go->Destroy();
    }
}

std::unique_ptr<engine::Component> Particle::Clone() const
{
    // Only the settings are copied; the copy finds its own Icon.
    auto p = std::make_unique<Particle>();
    p->Delay = Delay;
    p->LifeTime = LifeTime;
    p->G = G;
    p->FadeTime = FadeTime;
    return p;
}

} // namespace lumorisle
